#pragma once

#include "ui/editor/LongLines.h"

#include <QFont>

namespace penvar {

/// The characters that Qt draws as coloured pictures in `font`, or in the font that it takes for a character that
/// `font` lacks. Each is asked once.
LongLines::IsPicture picturesOf(const QFont& font);

} // namespace penvar
