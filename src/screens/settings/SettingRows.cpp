/*
 * Builds the captions, boxes and rows of the settings groups, each function on top of the simpler
 * ones.
 */
#include "screens/settings/SettingRows.h"

namespace penvar {

LabelView sectionLabel(Caption title)
{
    return label(std::move(title)).font(Fonts::mono, 11).tracking(1.4).upper().color(&Theme::textMute);
}

View section(View header, const Views& boxes)
{
    // Two columns, because the header keeps a distance of 14 while the boxes keep `rowGap` among
    // themselves.
    return column(
        {.spacing = 14, .align = Align::fill}, header, column({.spacing = rowGap, .align = Align::fill}, boxes));
}

View settingBox(View content, Insets padding)
{
    return content.padding(padding).plate(card(12)).fillWidth();
}

View settingRow(Caption title, Caption subtitle, View control)
{
    // A name that the control already has wins over the title.
    if (control.widget()->accessibleName().isEmpty())
        control.accessibleName(title);
    return settingBox(row(column({.spacing = 2}, label(title).font(Fonts::text, 14, QFont::DemiBold).wrap(),
                              label(std::move(subtitle)).font(Fonts::mono, 11).color(&Theme::textMute).wrap()),
                          spacer(), control.keepWidth()),
        {18, 15});
}

} // namespace penvar
