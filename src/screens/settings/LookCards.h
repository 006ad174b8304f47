#pragma once

#include "ui/kit/View.h"

namespace penvar {

/// One card for each skin, with a miniature of it.
View styleCards(Observed<Skin>& skin);

/// One card for light and one for dark, each beside the current accent.
View themeCards(Observed<Appearance>& appearance);

} // namespace penvar
