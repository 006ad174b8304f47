/*
 * Times single changes to the app state while a real window over 10,000 notes follows them. The
 * figures hand a small operation to amongManyNotes, which fills a store and shows the window
 * before the timed loop, then runs the operation and waits with settle() in each iteration.
 */
#include "Figure.h"

#include "app/MainWindow.h"
#include "support/TestState.h"
#include "support/Ui.h"

namespace penvar {
namespace {

constexpr Target instant{.milliseconds = 10};
constexpr int iterations = 20;

using Operation = std::function<void(AppState&, const QString& noteID)>;

/// Runs the operation on one note after another among 10,000, each until the real window has shown its result.
/// Commits do not wait for the disk.
Figure::Body amongManyNotes(Operation operation)
{
    return [operation](benchmark::State& state) {
        TestState app(TestState::Start::notLoaded);
        fillWithNotes(app->db, 10'000);
        // Moves what filling has left in the write-ahead log into the database file, so that no
        // timed commit has to pay for it.
        std::ignore = app->db.exec("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA synchronous=OFF");
        app->loadOrSeed();
        const auto window = Ui::show(new MainWindow(app.state()), {1240, 820});
        int index = 0;
        for (auto _ : state) {
            // Counts up from note-0, so a deletion does not meet a note that an earlier iteration
            // has removed.
            operation(app.state(), QString("note-%1").arg(index++));
            settle();
        }
    };
}

const Figure create("state/create a note among 10,000", instant,
    amongManyNotes([](AppState& state, const QString&) { state.createNote(); }), iterations);
const Figure rename("state/rename a note among 10,000", instant,
    amongManyNotes([](AppState& state, const QString& id) { state.updateNoteTitle(id, "Anders"); }), iterations);
const Figure move("state/move a note among 10,000", instant, amongManyNotes([](AppState& state, const QString& id) {
    // Looks at the present notebook first, so that the target differs from it in each case.
    state.moveNote(id, state.notes.find(id)->notebookID == "nb-archiv" ? "nb-ideen" : "nb-archiv");
}),
    iterations);
const Figure select("state/select a note among 10,000", instant,
    amongManyNotes([](AppState& state, const QString& id) { state.selectedNoteID = id; }), iterations);
const Figure remove("state/delete a note among 10,000", instant,
    amongManyNotes([](AppState& state, const QString& id) { state.deleteNote(id); }), iterations);
const Figure reorder("state/reorder 10,000 notes", {},
    amongManyNotes([](AppState& state, const QString& id) { state.reorderNote(id, "note-500"); }), 3);

} // namespace
} // namespace penvar
