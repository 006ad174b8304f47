#pragma once

#include "ui/kit/View.h"

namespace penvar {

class AppState;
class AttachmentActions;

/// A chip for each attachment of the open note, in a row that scrolls sideways. Without attachments it is hidden.
View attachmentStrip(AppState& state, AttachmentActions& actions);

} // namespace penvar
