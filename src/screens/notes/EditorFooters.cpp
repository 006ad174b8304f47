/*
 * Builds the strips under the source pane and the preview: a divider, then a row with the pane's
 * own control on the left and the font stepper pushed to the right. The side passed down to the
 * shared helpers decides which font size is stepped and which theme the colours come from, so the
 * two strips can differ in theme. Colours and changing texts are handed over as functions that
 * read the state when called, while the buttons write straight back to AppState.
 */
#include "screens/notes/EditorFooters.h"

#include "screens/notes/FontSizes.h"
#include "state/AppState.h"
#include "ui/editor/SourceEditor.h"
#include "ui/kit/Kit.h"

namespace penvar {

namespace {

/// The colours of one side of the split.
struct Look {
    const AppState& state;
    FontSide side;

    Paint operator()(QColor Theme::*color) const
    {
        // The function carries its own copy of this Look, since a Look is a local of the builder
        // and gone by the time a colour is asked for. The state is still held by reference and has
        // to outlive the view.
        return [*this, color] { return side == FontSide::editor ? theme().*color : state.previewTheme().*color; };
    }
};

View fontStepper(AppState& state, FontSide side)
{
    const Look look{state, side};
    const QString name = side == FontSide::editor ? "editorFont" : "previewFont";
    // Captures by reference are fine here, as it is called only while the row is being built. The
    // click handler inside outlives that, so it copies side and adjust.
    const auto stepButton = [&](const QString& title, FontAdjust adjust) {
        return button(label(title)
                          .font(Fonts::text, 14, QFont::DemiBold)
                          .color(onHover(look(&Theme::text), look(&Theme::textDim))),
            [&state, side, adjust] { adjustFont(state, side, adjust); })
            .plate({.radius = 6, .fill = onHover(look(&Theme::surface2))})
            .size(26, 22);
    };
    return row({.spacing = 2}, stepButton("A−", FontAdjust::decrease).name(name + "Smaller"),
        label([&state, side] { return QString("%1px").arg(std::trunc(fontSize(state, side))); })
            .font(Fonts::mono, 12)
            .color(look(&Theme::textDim))
            .align(Qt::AlignHCenter)
            .minWidth(36),
        stepButton("A+", FontAdjust::increase).name(name + "Larger"))
        .keepWidth();
}

View footer(AppState& state, FontSide side, View leading)
{
    const Look look{state, side};
    return column({.spacing = 0}, divider(Qt::Horizontal, look(&Theme::border)),
        row({.spacing = 4, .padding = {16, 6, 16, 7}}, leading, spacer(), fontStepper(state, side)))
        .background(look(&Theme::bg));
}

View editorStatusBar(const CaretModel& caret, Bound<int> footerWidth)
{
    constexpr int widthForWords = 300;
    const auto position = [&caret, footerWidth] {
        const QString pattern =
            footerWidth() < widthForWords ? "%1:%2" : loc("Zeile %1  ·  Spalte %2", "Ln %1  ·  Col %2");
        return pattern.arg(caret.line()).arg(caret.col());
    };
    return label(position).font(Fonts::mono, 11).color(&Theme::textMute).fillWidth().name("caretPosition");
}

View previewAppearanceToggle(AppState& state)
{
    const Look look{state, FontSide::preview};
    const auto segment = [&](Appearance appearance, QChar glyph, Caption help) {
        const auto selected = [&state, appearance] { return state.previewAppearance() == appearance; };
        return checkButton(MIcon(glyph, 13, when(selected, look(&Theme::text), look(&Theme::textMute))), selected,
            [&state, appearance] { state.previewAppearance = appearance; })
            .plate({.radius = 5, .fill = when(selected, look(&Theme::surface3))})
            .size(26, 18)
            .help(std::move(help));
    };
    return row({.spacing = 2, .padding = 2},
        segment(Appearance::light, MI::sunGlyph, {"Heller Hintergrund", "Light background"}),
        segment(Appearance::dark, MI::moonGlyph, {"Dunkler Hintergrund", "Dark background"}))
        .plate({.radius = 7, .fill = look(&Theme::surface), .stroke = look(&Theme::border)});
}

} // namespace

View sourceFooter(AppState& state, const CaretModel& caret)
{
    // The caret label needs the width of the footer that it is itself a part of. So an empty
    // widget comes first, the label is bound to its width, and the footer is then laid into it.
    auto* host = new QWidget;
    // The setting hides the caret's position alone; the font stepper stays.
    footer(state, FontSide::editor, editorStatusBar(caret, widthOf(host)).visible(state.showEditorStatus))
        .attachTo(host);
    return host;
}

View previewFooter(AppState& state)
{
    return footer(state, FontSide::preview, previewAppearanceToggle(state));
}

} // namespace penvar
