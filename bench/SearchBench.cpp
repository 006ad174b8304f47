#include "Figure.h"

#include "app/MainWindow.h"
#include "support/TestState.h"
#include "support/Ui.h"

namespace penvar {

namespace {

constexpr int iterations = 60;

/// The whole window over 10,000 notes, with the palette open.
struct OpenPalette {
    explicit OpenPalette(const QString& query)
    {
        fillWithNotes(app->db, 10'000);
        app->loadOrSeed();
        window = Ui::show(new MainWindow(app.state()), {1240, 820});
        Ui::press(Qt::Key_K, Qt::ControlModifier);
        Ui::type(query);
    }

    TestState app{TestState::Start::notLoaded};
    std::unique_ptr<QWidget> window;
};

/// Takes the word's last letter away and types it again, one key in each iteration.
Figure::Body retyping(const QString& word)
{
    return [word](benchmark::State& run) {
        OpenPalette palette(word);
        for (auto _ : run) {
            if (palette.app->query() == word)
                Ui::press(Qt::Key_Backspace);
            else
                Ui::type(word.right(1));
        }
    };
}

const Figure commonWord("search/a key, all 10,000 notes match", {.milliseconds = 30}, retyping("absatz"), iterations);
const Figure rareWord("search/a key, a few notes match", {.milliseconds = 30}, retyping("thema499"), iterations);
// Made of frequent letters, so that many places in the notes begin to look like it.
const Figure missingWord("search/a key, no note matches", {.milliseconds = 30}, retyping("ernten"), iterations);

const Figure arrowKey(
    "search/an arrow key among 10,000 notes", {.milliseconds = 8},
    [](benchmark::State& run) {
        OpenPalette palette("notiz");
        for (auto _ : run)
            Ui::press(Qt::Key_Down);
    },
    iterations);

} // namespace

} // namespace penvar
