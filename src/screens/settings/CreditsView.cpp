/*
 * Shows the typefaces in a window of fixed size, with a heading that stays in place above a
 * scrolling list. The constructor turns each entry of a constant table into a card with fontCard
 * and places the cards in the table's order. A further typeface needs just another entry.
 */
#include "screens/settings/CreditsView.h"

#include "screens/settings/AboutParts.h"
#include "ui/kit/Kit.h"

namespace penvar {

namespace {

// The members point to string literals, which live as long as the program, so the table can be
// constexpr. Entries are filled by position, so the order of the members must match the order of
// the texts in the table.
struct Credit {
    const char* name;
    const char* author;
    const char* license;
    const char* url;
};

constexpr auto openFontLicense = "SIL Open Font License 1.1";

constexpr Credit fonts[]{
    {"Orbitron", "The Orbitron Project Authors", openFontLicense, "https://fonts.google.com/specimen/Orbitron"},
    {"Chakra Petch", "The Chakra Petch Project Authors", openFontLicense,
        "https://fonts.google.com/specimen/Chakra+Petch"},
    {"JetBrains Mono", "The JetBrains Mono Project Authors", openFontLicense, "https://www.jetbrains.com/lp/mono/"},
    {"Antonio", "The Antonio Project Authors", openFontLicense, "https://fonts.google.com/specimen/Antonio"},
    {"Material Icons", "Google", "Apache License 2.0", "https://fonts.google.com/icons"},
};

// The author is stored without the sign: "The Antonio Project Authors" is shown as "© The Antonio
// Project Authors". The link consists of a symbol alone, so the address also serves as its
// accessible name.
View fontCard(const Credit& credit)
{
    return column({.spacing = 4, .padding = {14, 11}},
        row(label(credit.name).font(Fonts::text, 14, QFont::Bold), spacer(),
            link(Sym("arrow.up.right.square", 12, &Theme::cyan), credit.url).accessibleName(credit.url)),
        label(QString("© %1").arg(credit.author)).font(Fonts::mono, 11).color(&Theme::textDim),
        label(credit.license).font(Fonts::mono, 10).color(&Theme::textMute))
        .plate(card(10));
}

} // namespace

CreditsView::CreditsView()
{
    Views cards;
    // The list starts empty, so the cards must be appended through an inserter. Writing from
    // cards.begin() would run past its end.
    std::ranges::transform(fonts, std::back_inserter(cards), fontCard);
    column({.spacing = 0, .align = Align::fill},
        row({.spacing = 10, .padding = {22, 16}}, Sym("heart.fill", 15, &Theme::primary),
            label({"Danksagungen", "Credits"}).font(Fonts::display, 16, QFont::ExtraBold)),
        divider(),
        scrolling(column({.spacing = 12, .padding = {22, 26, 22, 22}, .align = Align::fill},
            label({"SCHRIFTARTEN", "TYPEFACES"}).font(Fonts::mono, 10).tracking(1.4).color(&Theme::textMute),
            column({.spacing = 12, .align = Align::fill}, cards), divider().padding({0, 6, 0, 8}),
            centered(MadeWithLoveChip()))))
        .background(&Theme::canvas)
        .attachTo(this);
    // The size does not grow with the table. Cards that do not fit are reached by scrolling.
    setFixedSize(430, 470);
}

} // namespace penvar
