/*
 * Times typing, scrolling and showing the window over stores of 100 to 100,000 notes, so that the
 * rows show whether the cost grows with the number of notes. Each function returns a body for one
 * count, and the array at the end registers them. The store is filled and loaded before the timed
 * loop.
 */
#include "Figure.h"

#include "app/RootView.h"
#include "screens/notes/NoteList.h"
#include "support/TestState.h"
#include "support/Ui.h"

#include <QScrollBar>

namespace penvar {

namespace {

/// The whole window in split mode, over notes of 2 KB.
struct NotesWindow {
    explicit NotesWindow(int count)
    {
        fillWithNotes(app->db, count);
        app->loadOrSeed();
        show();
    }

    // The new window is complete before the assignment destroys the old one. From the second call
    // on, closing the old window is part of the time.
    void show() { window = Ui::show(new RootView(app.state()), {1240, 820}); }

    // Declared before the window, so it is destroyed after it.
    TestState app{TestState::Start::notLoaded};
    std::unique_ptr<QWidget> window;
};

/// Types into the first line, so that the card changes with each key too.
Figure::Body typing(int count)
{
    return [count](benchmark::State& run) {
        const NotesWindow notes(count);
        Ui::find("sourceEditor")->setFocus();
        // exchange hands back the old value, so the keys go A, Backspace, A, Backspace. The note
        // is back at its first length after each pair and does not grow over the 300 keys.
        bool erases = false;
        for (auto _ : run)
            Ui::press(std::exchange(erases, !erases) ? Qt::Key_Backspace : Qt::Key_A);
    };
}

Figure::Body scrolling(int count)
{
    return [count](benchmark::State& run) {
        const NotesWindow notes(count);
        QScrollBar* bar = Ui::find<NoteList>("noteList")->verticalScrollBar();
        for (auto _ : run) {
            bar->triggerAction(QScrollBar::SliderPageStepAdd);
            settle();
        }
    };
}

Figure::Body showing(int count)
{
    return [count](benchmark::State& run) {
        NotesWindow notes(count);
        for (auto _ : run)
            notes.show();
    };
}

const Figure figures[] = {
    {"notes/a key in a 2 KB note among 10,000", {.milliseconds = 4}, typing(10'000), 300},
    {"notes/a key in a 2 KB note among 100,000", {.milliseconds = 4}, typing(100'000), 300},
    {"notes/scrolling 10,000 cards by a page", {.milliseconds = 8}, scrolling(10'000), 200},
    {"notes/scrolling 100,000 cards by a page", {.milliseconds = 8}, scrolling(100'000), 200},
    {"notes/showing the window over 100 notes", {}, showing(100), 10},
    {"notes/showing the window over 100,000 notes", {}, showing(100'000), 10},
};

} // namespace

} // namespace penvar
