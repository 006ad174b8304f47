/*
 * Puts the editor together from a source pane, a second pane and the cheat sheet, and hands them
 * to one split view. The panes get functions that read the state, so they follow it without being
 * passed new values. What the user changes in the split comes back through `commit`, which stores
 * and saves it.
 */
#include "screens/notes/EditorBody.h"

#include "screens/calendar/CalendarView.h"
#include "screens/notes/CheatSheet.h"
#include "screens/notes/EditorFooters.h"
#include "screens/notes/FindBar.h"
#include "screens/planner/PlannerView.h"
#include "screens/tasks/TasksView.h"
#include "state/AppState.h"
#include "ui/editor/EditorSplitView.h"
#include "ui/editor/MarkdownView.h"
#include "ui/editor/SourceEditor.h"
#include "ui/kit/Dynamic.h"
#include "ui/kit/EventHook.h"

namespace penvar {

namespace {

/// The editor can take the keyboard only once it is on screen, and the new note may be what brings it there.
void answerWritingRequests(AppState& state, SourceEditor* editor)
{
    // Runs when a request or another note comes and when the editor is shown. Whichever of the two
    // conditions is met last, the request is answered then.
    const auto answer = [&state, editor] {
        if (!state.requestWriting() || !editor->isVisible())
            return;
        // Cleared so that a request is answered once. Otherwise the editor would take the focus
        // again each time it is shown.
        state.requestWriting = false;
        // An empty selection behind the last character, which puts the caret at the end of the
        // text.
        editor->select({editor->text().size(), 0});
        editor->takeFocus();
    };
    onChange(
        editor, [&state] { return std::pair(state.requestWriting(), state.selectedNoteID()); }, answer);
    // Untracked, so that whatever happens to be showing the editor does not come to depend on the
    // state read here.
    onEvent(editor, editor, {QEvent::Show}, [answer](QEvent&) { untracked(answer); });
}

View sourcePane(AppState& state)
{
    auto* editor = new SourceEditor(state);
    const View pane = column({.spacing = 0}, View(editor).padding({6, 0, 6, 8}), sourceFooter(state, editor->caret()));
    new FindBar(state, pane.widget(), *editor);
    answerWritingRequests(state, editor);
    return pane;
}

View previewPane(AppState& state)
{
    auto* preview = new MarkdownView({
        .markdown = [&state] { return state.previewBody(); },
        .source = [&state] { return state.selectedNoteID(); },
        .baseSize = [&state] { return state.previewFontSize(); },
        .theme = [&state] { return state.previewTheme(); },
        .caption = [] { return loc("VORSCHAU", "PREVIEW"); },
        .padding = {34, 10, 34, 44},
        .scrolls = true,
    });
    return column({.spacing = 0}, View(preview).name("preview"), previewFooter(state));
}

View secondPane(AppState& state)
{
    // Outside the split mode the second pane is the preview, whatever companion is chosen. The
    // choice stays in the state and returns with the split.
    const auto shown = [&state] {
        return state.editorMode() == EditorMode::split ? state.splitCompanion() : SplitCompanion::preview;
    };
    // A change of companion builds its view anew, so views that are not shown are not kept.
    return rebuild(shown, [&state](SplitCompanion companion) -> View {
        switch (companion) {
        case SplitCompanion::preview: return previewPane(state);
        case SplitCompanion::tasks: return new TasksView(state);
        case SplitCompanion::planner: return new PlannerView(state);
        case SplitCompanion::calendar: return new CalendarView(state);
        }
        // Each companion returns above. A new one needs a case of its own, or it would end up
        // here.
        Q_UNREACHABLE();
    });
}

} // namespace

View editorBody(AppState& state)
{
    return new EditorSplitView({
        .mode = [&state] { return state.editorMode(); },
        .cheatVisible = [&state] { return state.cheatSheetVisible(); },
        .hFraction = [&state] { return state.editorSplitFraction(); },
        .vFraction = [&state] { return state.cheatSplitFraction(); },
        .source = sourcePane(state).widget(),
        .preview = secondPane(state).widget(),
        .cheat = new CheatSheet(state),
        .commit =
            [&state](std::optional<double> hFraction, std::optional<double> vFraction) {
                // A fraction that is absent keeps its value: 0.6 and nothing changes the editor
                // split and leaves the cheat sheet's as it was. Both are set before the settings
                // are saved, so one save covers them.
                state.editorSplitFraction = hFraction.value_or(state.editorSplitFraction());
                state.cheatSplitFraction = vFraction.value_or(state.cheatSplitFraction());
                state.persistSettings();
            },
    });
}

} // namespace penvar
