/*
 * Builds the pieces that account sections are put together from: a text button, an account's
 * heading row, icon buttons and a status line. The functions keep no state of their own. Callers
 * pass in captions and actions, and the status line gets a bound status, which its lambdas read
 * for the mark and for the message.
 */
#include "screens/settings/AccountRows.h"

#include "ui/kit/Kit.h"
#include "ui/theme/Palette.h"

namespace penvar {

namespace {

View statusDot(DAVSyncStatus::State state)
{
    using enum DAVSyncStatus::State;
    constexpr int diameter = 7;
    switch (state) {
    case idle: return dot(diameter, &Theme::textMute);
    case syncing: return spinner(10);
    case ok: return dot(diameter, QColor(Palette::Neon::cyan));
    case failed: return dot(diameter, Theme::danger);
    }
    // Each state returns from its own case, so control does not get here. A state added to the
    // enumeration needs a case above, because reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

} // namespace

View linkButton(Caption title, Action action, const QString& symbol)
{
    // The list starts with the text alone, so a symbol can be put in front of it afterwards. With
    // an empty symbol the row has one part and no gap before the text.
    Views parts{label(std::move(title)).font(Fonts::mono, 11).color(&Theme::cyan)};
    if (!symbol.isEmpty())
        parts.insert(parts.begin(), Sym(symbol, 10, &Theme::cyan));
    return button(row({.spacing = 5}, parts), std::move(action)).keepWidth();
}

View accountRow(const QString& symbol, Caption title, Caption subtitle, View buttons)
{
    return row({.spacing = 12},
        centered(Sym(symbol, 16, &Theme::cyan)).plate({.radius = 8, .fill = &Theme::surface2}).size(30, 30),
        column({.spacing = 2}, label(std::move(title)).font(Fonts::text, 14, QFont::Bold),
            label(std::move(subtitle)).font(Fonts::mono, 11).color(&Theme::textMute)),
        spacer(), buttons);
}

View syncButton(Action action)
{
    return button(Sym("arrow.triangle.2.circlepath", 13, &Theme::textDim), std::move(action))
        .help({"Jetzt synchronisieren", "Sync now"});
}

View destructiveButton(const QString& symbol, Caption help, Action action)
{
    return button(Sym(symbol, 12, Theme::danger), std::move(action)).help(std::move(help));
}

View accountStatusLine(Bound<DAVSyncStatus> status)
{
    return row({.spacing = 6},
        rebuild([status] { return status().state; }, [](auto state) { return row(statusDot(state)); }),
        label([status] { return status().message(); }).font(Fonts::mono, 10).color(&Theme::textMute).wrap());
}

} // namespace penvar
