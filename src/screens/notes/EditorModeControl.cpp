/*
 * Builds the three-part switch whose segments read and write the mode in AppState, so that several
 * switches on screen agree without knowing of each other. The outer segments set their mode. The
 * middle one is two buttons on one plate: its face turns the split on and off, and its chevron
 * opens a menu that picks the second pane and turns the split on as well. The companion is stored
 * apart from the mode, so it is kept while the split is off.
 */
#include "screens/notes/EditorModeControl.h"

#include "state/AppState.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Popover.h"

namespace penvar {

namespace {

constexpr char16_t codeGlyph = 0xE86F;

// Without a default case the compiler can warn when a companion is added and has no symbol here. A
// value outside the enum would reach Q_UNREACHABLE(), which is undefined behaviour.
QString symbolOf(SplitCompanion companion)
{
    switch (companion) {
    case SplitCompanion::preview: return "doc.text";
    case SplitCompanion::tasks: return "checkmark.square";
    case SplitCompanion::planner: return "calendar.day.timeline.left";
    case SplitCompanion::calendar: return "calendar";
    }
    Q_UNREACHABLE();
}

Bound<bool> isIn(AppState& state, EditorMode mode)
{
    return [&state, mode] { return state.editorMode() == mode; };
}

// The active segment has the full text colour; the others are dimmed until the pointer is over
// them.
Paint inkOf(const Bound<bool>& active)
{
    return when(active, &Theme::text, onHover(&Theme::text, &Theme::textDim));
}

Plate plateOf(const Bound<bool>& active)
{
    return {.radius = 7, .fill = when(active, &Theme::surface3)};
}

View segmentTitle(Caption title, const Bound<bool>& active)
{
    return label(std::move(title)).font(Fonts::mono, 11).tracking(0.5).color(inkOf(active)).keepWidth();
}

View plainSegment(AppState& state, EditorMode mode, ModeLabels labels, const Caption& title, QChar glyph)
{
    const Bound<bool> active = isIn(state, mode);
    const bool titled = labels == ModeLabels::titles;
    // Clicking the segment that is already active stores the same mode again, so unlike the split
    // segment it does not switch off.
    View segment = checkButton(titled ? segmentTitle(title, active) : MIcon(glyph, 15, inkOf(active)), active,
        [&state, mode] { state.editorMode = mode; });
    segment.padding(titled ? 12 : 8, 5).plate(plateOf(active)).name("mode " + rawValue(mode));
    // A segment that shows only a glyph gets its title as help instead.
    return titled ? segment : segment.help(title);
}

View companionRow(AppState& state, SplitCompanion companion)
{
    // A fixed value, which is enough because the menu is built anew at each opening. Outside split
    // mode no row is ticked, even though a companion is still stored.
    const bool selected = state.editorMode() == EditorMode::split && state.splitCompanion() == companion;
    const View content = row({.spacing = 11, .padding = {10, 8}},
        Sym(symbolOf(companion), 12, selected ? &Theme::primary : &Theme::textDim).width(18),
        label(localized(companion)).fillWidth(), Sym("checkmark", 10, &Theme::primary).visible(selected));
    const auto choose = [&state, companion] {
        Popover::dismiss();
        // The companion is set before the mode, so the split is not turned on while the previous
        // companion is still in place.
        state.splitCompanion = companion;
        state.editorMode = EditorMode::split;
    };
    return checkButton(content, selected, choose).plate({.radius = 7, .fill = onHover(&Theme::surface2)});
}

View companionMenu(AppState& state)
{
    Views rows;
    for (const SplitCompanion companion : allCases<SplitCompanion>())
        rows.push_back(companionRow(state, companion));
    return column({.spacing = 1, .padding = 6}, rows).background(&Theme::surface).width(190);
}

View splitSegment(AppState& state, ModeLabels labels)
{
    const Bound<bool> active = isIn(state, EditorMode::split);
    // A function, so that the face is renamed when another companion is chosen. The symbol beside
    // it follows in the same way, and is what remains of the face when the title is hidden.
    const Caption title = [&state] { return localized(state.splitCompanion()); };
    const View face = row({.spacing = 5}, Sym([&state] { return symbolOf(state.splitCompanion()); }, 10, inkOf(active)),
        segmentTitle(title, active).visible(labels == ModeLabels::titles));
    // Turning the split off leads to the source, wherever the user came from: two clicks starting
    // in preview go to split and then to source.
    const auto toggle = [&state, active] { state.editorMode = active() ? EditorMode::source : EditorMode::split; };

    // The plate belongs to the row, so face and chevron light up as one segment.
    return row({.spacing = 0}, checkButton(face, active, toggle).padding({11, 5, 7, 5}).name("mode split"),
        shape(1, 13, {.fill = faded(when(active, &Theme::text, &Theme::textDim), 0.22)}),
        popoverButton(Sym("chevron.down", 10, inkOf(active)), [&state] { return companionMenu(state); })
            .padding(5, 6)
            .accessibleName({"Zweite Ansicht wählen", "Choose the second pane"})
            .name("companionMenu"))
        .plate(plateOf(active));
}

} // namespace

View editorModeControl(AppState& state, ModeLabels labels)
{
    return row({.spacing = 3, .padding = 3, .align = Align::fill},
        plainSegment(state, EditorMode::source, labels, {"Quelle", "Source"}, codeGlyph), splitSegment(state, labels),
        plainSegment(state, EditorMode::preview, labels, {"Vorschau", "Preview"}, MI::glyph("eye")))
        .plate(card(9))
        .keepWidth();
}

} // namespace penvar
