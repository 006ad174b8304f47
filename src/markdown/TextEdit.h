#pragma once

#include "platform/Text.h"

namespace penvar {

/// One change of a text: `range` gives way to `replacement`, and then `selection` is selected.
struct TextEdit {
    TextRange range;
    QString replacement;
    TextRange selection;
};

} // namespace penvar
