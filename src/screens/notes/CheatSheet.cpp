#include "screens/notes/CheatSheet.h"

#include "state/AppState.h"
#include "ui/kit/Kit.h"

#include <QLabel>

namespace penvar {

namespace {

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
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setCursor(Qt::IBeamCursor);
    text->setWordWrap(true);
    observe(text, [text, syntax = std::move(syntax)] {
        text->setFont(Fonts::mono(11.5));
        text->setText(syntax());
    });
    return View(text).minWidth(1).fillWidth();
}

} // namespace

CheatSheet::CheatSheet(AppState& state)
{
    setObjectName("cheatSheet");
    // In a narrow pane the labels and then the margins give way to the examples.
    const Bound<int> width = widthOf(this);
    const auto sides = [width] { return Insets(width() < 330 ? 16 : 32, 0); };
    const auto labelWidth = [width] { return width() < 360 ? 88 : 118; };

    Views groups;
    for (const CheatGroup& group : cheatGroups()) {
        Views rows;
        for (const CheatItem& item : group.items) {
            rows.push_back(row({.spacing = 12, .align = Align::start},
                label(item.label).font(Fonts::text, 12).color(&Theme::textDim).width(labelWidth),
                example(item.syntax)));
        }
        groups.push_back(
            label(group.title).font(Fonts::display, 11, QFont::DemiBold).tracking(0.6).upper().color(&Theme::cyan));
        groups.push_back(column({.spacing = 7}, rows));
    }

    const View header = row({.padding = {0, 10, 0, 4}},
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
