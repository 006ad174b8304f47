/*
 * Builds the settings page as one scrolling column of groups. Small functions each make one group
 * and bind its controls to observed values of the state, so there is no step for loading or
 * saving. Rows that apply only in some situations are built as well and are shown or hidden by
 * conditions on the state. The callbacks keep a reference to the state, which therefore has to
 * outlive the page.
 */
#include "screens/settings/SettingsView.h"

#include "platform/Product.h"
#include "screens/settings/AboutParts.h"
#include "screens/settings/CalDAVAccountsSection.h"
#include "screens/settings/CloudAccountSection.h"
#include "screens/settings/LookCards.h"
#include "screens/settings/SettingRows.h"
#include "state/AppState.h"
#include "ui/kit/Kit.h"

namespace penvar {

namespace {

constexpr int columnWidth = 720;
/// Between two groups. Under a row it comes on top of the distance that rows keep.
constexpr int groupGap = 32;
constexpr SegmentedStyle compact{.compact = true};

// For content that brings its own plates, such as the look cards and the about box. Unlike a row
// group it adds no distance below itself.
View cardGroup(Caption title, View cards)
{
    return section(sectionLabel(std::move(title)), {cards});
}

View rowGroup(Caption title, const Views& rows)
{
    // The extra 10 below makes the distance to the next group 32 + 10 = 42, where a card group
    // leaves 32.
    return section(sectionLabel(std::move(title)), rows).padding({0, 0, 0, rowGap});
}

View lookGroup(AppState& state)
{
    // Read each time a row's visibility is worked out, so changing the skin swaps the rows in
    // place without rebuilding the page.
    const auto isNeon = [&state] { return state.skin() == Skin::neon; };
    const Caption accentTitle{"Akzentfarbe", "Accent Color"};
    // The two accent rows have opposite conditions, so just one of them shows: the choice for the
    // neon skin, or a swatch of the theme's primary colour for any other. The glow row goes with
    // the choice. Density has no condition and shows for every skin.
    return rowGroup("Look",
        {settingRow(accentTitle, {"Primärfarbe für Verläufe und Glow", "Primary color for gradients and glow"},
             Segmented(state.accent,
                 {{Accent::magenta, "Magenta"}, {Accent::cyan, "Cyan"}, {Accent::violett, "Violett"}}, compact))
                .visible(isNeon),
            settingRow({"Neon-Glow", "Neon Glow"}, {"Leuchten um Akzent-Elemente", "Glow around accent elements"},
                NeonToggle(state.glow).name("glow"))
                .visible(isNeon),
            settingRow(accentTitle, {"Folgt dem System-Akzent", "Follows the system accent"},
                shape(34, 16, {.radius = 5, .fill = &Theme::primary}))
                .visible(std::not_fn(isNeon)),
            settingRow({"Dichte", "Density"}, {"Abstände in Listen und Navigation", "Spacing in lists and navigation"},
                Segmented(state.density,
                    {{Density::comfortable, {"Komfortabel", "Comfortable"}},
                        {Density::compact, {"Kompakt", "Compact"}}},
                    compact))});
}

// The names of the two languages are plain strings in their own language, not translated captions,
// so users can find theirs whatever the page is set to.
View languageGroup(AppState& state)
{
    const Caption title{"Sprache", "Language"};
    return rowGroup(title,
        {settingRow(title, {"Deutsch, Englisch oder System", "German, English or System"},
            Segmented(state.language,
                {{AppLanguage::system, "System"}, {AppLanguage::de, "Deutsch"}, {AppLanguage::en, "English"}},
                compact))});
}

View editorGroup(AppState& state)
{
    // The view and the status bar are bound to the state. The switch between them is given a
    // constant and an empty action, so clicking it stores nothing.
    return rowGroup("Editor",
        {settingRow({"Standardansicht", "Default View"},
             {"Quelle · Vorschau nebeneinander", "Source · preview side by side"},
             Segmented(state.editorMode,
                 {{EditorMode::source, {"Quelle", "Source"}}, {EditorMode::split, "Split"},
                     {EditorMode::preview, {"Vorschau", "Preview"}}},
                 compact)),
            // Saving is always automatic. The switch only says so.
            settingRow({"Autospeichern", "Autosave"}, {"Lokal, nach jeder Änderung", "Local, after every change"},
                NeonToggle(true, [] {}).name("autosave")),
            settingRow({"Zeile & Spalte", "Line & Column"},
                {"Statusleiste unten im Editor", "Status bar at the bottom of the editor"},
                NeonToggle(state.showEditorStatus).name("showEditorStatus"))});
}

View confirmationGroup(AppState& state)
{
    // Both rows share the explanation but have a flag each, so asking can be turned off for notes
    // and kept for notebooks.
    const Caption explanation{"Vor dem Löschen nachfragen", "Ask before deleting"};
    return rowGroup({"Bestätigungen", "Confirmations"},
        {settingRow({"Notiz löschen", "Delete note"}, explanation,
             NeonToggle(state.confirmDeleteNote).name("confirmDeleteNote")),
            settingRow({"Notizbuch löschen", "Delete notebook"}, explanation,
                NeonToggle(state.confirmDeleteNotebook).name("confirmDeleteNotebook"))});
}

View decoyGroup(AppState& state)
{
    // The group is always built, but shows only while the secret is revealed and the user is the
    // owner. Either condition turning false hides it again. The button sets only `bossMode`; which
    // screen that means is the choice stored by the row above it.
    return rowGroup({"Boss-Key (versteckt)", "Boss key (hidden)"},
        {settingRow({"Tarnbildschirm", "Decoy screen"},
             {"Was Strg+Umschalt+B anzeigt — Tabelle oder LCARS", "What Ctrl+Shift+B shows — spreadsheet or LCARS"},
             Segmented(state.bossStyle,
                 {{BossStyle::spreadsheet, {"Tabelle", "Spreadsheet"}}, {BossStyle::lcars, "LCARS"}}, compact)),
            settingRow({"Vorschau", "Preview"}, {"Sofort anzeigen (Esc schließt)", "Show it now (Esc closes)"},
                button(label({"Anzeigen", "Show"}).font(Fonts::mono, 11).color(&Theme::cyan),
                    [&state] { state.bossMode = true; }))})
        .name("decoySection")
        .visible([&state] { return state.settingsSecretRevealed() && state.isOwner(); });
}

View aboutBox()
{
    // Both placeholders are filled by a single `arg` call. Two calls in a row would let a "%" with
    // a digit in the first text be taken for the second placeholder.
    return settingBox(column({.spacing = 12},
                          row({.spacing = 12}, LogoMark(36),
                              column({.spacing = 2},
                                  label(QString("%1 %2").arg(Product::name, Product::version))
                                      .font(Fonts::display, 15, QFont::ExtraBold),
                                  label("Local-First · Linux").font(Fonts::mono, 11).color(&Theme::textMute))),
                          label({"Deine Notizen bleiben lokal als Markdown. Native App im Ultrabeam-Look.",
                                    "Your notes stay local as Markdown. Native app in the Ultrabeam look."})
                              .font(Fonts::text, 13.5)
                              .color(&Theme::textDim)
                              .lineSpacing(4)
                              .wrap(),
                          textLink(Product::makerLine, 11, Product::homePage)),
        {20, 18});
}

} // namespace

SettingsView::SettingsView(AppState& state)
{
    // The order here is the order on the page. The account sections are widgets of their own that
    // get the state directly, and they stand in the same column as the groups built above.
    View groups =
        column({.spacing = groupGap, .align = Align::fill}, cardGroup({"Stil", "Style"}, styleCards(state.skin)),
            cardGroup({"Erscheinungsbild", "Appearance"}, themeCards(state.appearance)), lookGroup(state),
            languageGroup(state), editorGroup(state), confirmationGroup(state), new CloudAccountSection(state),
            new CalDAVAccountsSection(state), decoyGroup(state), cardGroup({"Über", "About"}, aboutBox()));
    // The groups fill the width up to `columnWidth` and are centred beyond it. In a view 600 wide,
    // the padding of 40 on either side leaves them 520; in one 1200 wide they stop at 720, with
    // 240 free on either side.
    scrolling(column({.padding = {40, 34}, .align = Align::center}, groups.fillWidth().maxWidth(columnWidth)))
        .name("settingsPage")
        .attachTo(this);
}

} // namespace penvar
