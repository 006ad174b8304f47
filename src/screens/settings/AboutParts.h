#pragma once

#include "ui/kit/View.h"

// What the About box, the About window and the credits share.

namespace penvar {

/// Opens the address in the browser, and shows it as its tooltip.
View link(View content, const QString& address);

/// A link that is an underlined line of text.
View textLink(Caption text, qreal size, const QString& address);

/// "Made with", a beating heart, and "in Europe".
struct MadeWithLoveChip : View {
    MadeWithLoveChip();
};

} // namespace penvar
