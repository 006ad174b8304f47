/*
 * Lays out the groups of Markdown examples as rows of a label and its syntax, under a header with
 * a close button. The margins and the width of the labels are passed on as functions of the
 * sheet's width, so the layout follows a resize, a new language or a new font without being built
 * again. Closing only clears `cheatSheetVisible` in the state.
 */
#include "screens/notes/CheatSheet.h"

#include "state/AppState.h"
#include "ui/kit/Kit.h"

#include <QLabel>

namespace penvar {

namespace {

// A caption holds a German and an English text, or a single one that serves both, as most of the
// syntax does.
struct CheatItem {
    Caption label;
    Caption syntax;
};

struct CheatGroup {
    Caption title;
    std::vector<CheatItem> items;
};

std::vector<CheatGroup> cheatGroups()
{
    return {
        {{"Grundlagen", "Basics"},
            {
                {{"Überschrift", "Heading"}, "# H1   ## H2   ### H3"},
                {{"Fett", "Bold"}, "**Text**"},
                {{"Kursiv", "Italic"}, "*Text*   _Text_"},
                {{"Zitat", "Blockquote"}, "> Zitat"},
                {{"Aufzählung", "Bulleted list"}, "- Punkt"},
                {{"Nummeriert", "Numbered list"}, "1. Punkt"},
                {{"Code (inline)", "Inline code"}, "`Code`"},
                {"Link", "[Titel](https://…)"},
                {{"Zeilenumbruch", "Line break"}, {"Zeile\\  ⏎  oder  <br>", "Line\\  ⏎  or  <br>"}},
                {{"Trennlinie", "Horizontal rule"}, "---"},
            }},
        {{"Erweitert", "Extended"},
            {
                {{"Verschachtelt", "Nested list"}, "- A\n  - B\n    - C"},
                {{"Tabelle", "Table"}, "| A | B |\n| --- | --- |\n| 1 | 2 |"},
                {{"Codeblock", "Code block"}, "```\nCode\n```"},
                {{"Aufgabenliste", "Task list"}, "- [ ] offen\n- [x] erledigt"},
            }},
    };
}

View example(Caption syntax)
{
    auto* text = new QLabel;
    // Left to detect the format itself, the label could take an example such as `<br>` for markup
    // instead of showing it.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setCursor(Qt::IBeamCursor);
    text->setWordWrap(true);
    // The font and the text are set inside the observer, so that both follow the skin and the
    // language.
    observe(text, [text, syntax = std::move(syntax)] {
        text->setFont(Fonts::mono(11.5));
        text->setText(syntax());
    });
    // The small minimum lets the text become narrower than its longest line, so that it wraps
    // instead of widening the pane.
    return View(text).minWidth(1).fillWidth();
}

/// The widest line of all the examples, in the current language and skin.
int widestExample(const std::vector<CheatGroup>& groups)
{
    // Must be the font that `example` sets, or the measured width would not fit the text shown.
    const QFontMetrics metrics(Fonts::mono(11.5));
    int widest = 0;
    for (const CheatGroup& group : groups) {
        for (const CheatItem& item : group.items) {
            // An example of several lines needs only the width of its longest. For the table that
            // is a single line and not the sum of three.
            for (const QString& line : item.syntax().split('\n'))
                widest = std::max(widest, metrics.horizontalAdvance(line));
        }
    }
    return widest;
}

constexpr int labelWidth = 118;
constexpr int narrowLabelWidth = 88;
constexpr int labelGap = 12;
constexpr int sideMargin = 32;
constexpr int narrowSideMargin = 16;

} // namespace

CheatSheet::CheatSheet(AppState& state)
{
    setObjectName("cheatSheet");
    // The label column keeps its width as long as every example fits beside it on one line. In a pane too narrow for
    // that, the margins give way first, and only then the labels.
    const Bound<int> width = widthOf(this);
    // With a widest example of 200, the wide margins and labels need 2 × 32 + 118 + 12 + 200 =
    // 394. From 362 to 393 the margins are 16, and below 362 the labels shrink to 88 as well.
    const auto fits = [width](int margin, int labels) {
        return width() >= 2 * margin + labels + labelGap + widestExample(cheatGroups());
    };
    const auto sides = [fits] { return Insets(fits(sideMargin, labelWidth) ? sideMargin : narrowSideMargin, 0); };
    const auto labels = [fits] { return fits(narrowSideMargin, labelWidth) ? labelWidth : narrowLabelWidth; };

    Views groups;
    for (const CheatGroup& group : cheatGroups()) {
        Views rows;
        for (const CheatItem& item : group.items) {
            // Aligned at the start, so that the label stands beside the first line of an example
            // with several.
            rows.push_back(row({.spacing = labelGap, .align = Align::start},
                label(item.label).font(Fonts::text, 12).color(&Theme::textDim).width(labels), example(item.syntax)));
        }
        // The title and its rows are separate entries of the outer column, whose spacing of 12
        // therefore also lies between them.
        groups.push_back(
            label(group.title).font(Fonts::display, 11, QFont::DemiBold).tracking(0.6).upper().color(&Theme::cyan));
        groups.push_back(column({.spacing = 7}, rows));
    }

    // The header stays outside the scrolling part, so the close button can be reached from any
    // position. It shares `sides` with the groups, which keeps their edges in line.
    const View header = row({.padding = {0, 12, 0, 6}},
        label({"MARKDOWN-SPICKZETTEL", "MARKDOWN CHEAT SHEET"})
            .font(Fonts::mono, 10)
            .tracking(1.2)
            .color(&Theme::textMute)
            .fillWidth(),
        button(Sym("xmark", 10, onHover(&Theme::text, &Theme::textMute)), [&state] { state.cheatSheetVisible = false; })
            .padding(2)
            .help({"Spickzettel ausblenden", "Hide cheat sheet"}))
                            .padding(sides);
    column({.spacing = 0}, header, scrolling(column({.spacing = 12, .padding = {0, 2, 0, 18}}, groups).padding(sides)))
        .background(&Theme::bg)
        .attachTo(this);
}

} // namespace penvar
