/*
 * Times the editor and its preview inside the real main window: keys, opening, refreshing,
 * scrolling, and notes of up to 50 MB. OpenNote and LargeNote write their notes into the store
 * first, then load the state and show the window, and the figures drive the widgets found in it.
 * Most figures time a plain loop that ends each pass with a paint. The paced typing is different:
 * it is measured once for each shape of note, and several rows then report parts of that one
 * result.
 */
#include "Figure.h"

#include "app/MainWindow.h"
#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/editor/MarkdownView.h"
#include "ui/editor/SourceEditor.h"

#include <QEventLoop>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <map>

namespace penvar {
namespace {

constexpr qsizetype megabyte = 1 << 20;
constexpr QSize windowSize(1240, 820);

/// One turn delivers the observers' updates, the next the paint that they ask for.
void paint()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Sends one key per iteration and waits for its paint, starting the text again when it runs out.
// The default text has 82 characters and ends in a carriage return, which QTest sends as the
// Return key, so 400 keys start four new lines. Callers that must stay on one line pass a text
// without it.
void typeKeys(benchmark::State& state, QWidget* editor,
    const QByteArray& text = "the quick brown fox jumps over the lazy dog and on into the next line of the note\r")
{
    qsizetype index = 0;
    for (auto _ : state) {
        QTest::keyClick(editor, text[index++ % text.size()]);
        paint();
    }
}

/// The window in split mode, in the middle of its first note.
struct OpenNote : TestState {
    // The notes must be in the store before the state loads, and the state must be loaded before
    // the window is built on it. The caret goes to the middle of the text and the preview to the
    // middle of its range, so that edits and scrolling have content on both sides. The last paint
    // keeps this set-up out of the first timed pass.
    OpenNote(int count, qsizetype size)
        : TestState(Start::notLoaded)
    {
        fillWithNotes(state().db, count, size);
        state().loadOrSeed();
        window = Ui::show(new MainWindow(state()), windowSize);
        editor = Ui::find<SourceEditor>("sourceEditor");
        preview = Ui::find<MarkdownView>("preview");
        editor->setFocus();
        editor->select({size / 2, 0});
        preview->verticalScrollBar()->setValue(preview->verticalScrollBar()->maximum() / 2);
        paint();
    }

    // Owns the widgets that the two pointers below refer to. As a member it is destroyed before
    // the TestState base, so the window never outlives the state it shows.
    std::unique_ptr<QWidget> window;
    SourceEditor* editor = nullptr;
    MarkdownView* preview = nullptr;
};

// A floor for the keys: the same amount of text in a plain Qt widget, without the application
// around it.
const Figure bareKey(
    "editor/a key in a bare QPlainTextEdit of 1 MB", {},
    [](benchmark::State& state) {
        auto* editor = new QPlainTextEdit(sampleBody(0, megabyte));
        const auto window = Ui::show(editor, windowSize);
        typeKeys(state, editor);
    },
    400);

// The temporary OpenNote lives until the end of the full expression, so its window stays open for
// all of typeKeys.
const Figure largeKey(
    "editor/a key in a note of 1 MB", {.milliseconds = 4},
    [](benchmark::State& state) { typeKeys(state, OpenNote(1, megabyte).editor); }, 400);

const Figure smallKey(
    "editor/a key in a note of 2 KB among 10,000", {.milliseconds = 4},
    [](benchmark::State& state) { typeKeys(state, OpenNote(10'000, 2048).editor); }, 400);

// Switches between two notes of 1 MB whose lines end as given. The notes start small and get their
// large bodies through the state, one selection at a time.
void openNotes(benchmark::State& state, const QString& lineEnd)
{
    OpenNote open(2, 2048);
    const QStringList ids = open->filteredNoteIDs();
    for (int index = 0; index < ids.size(); ++index) {
        open->selectedNoteID = ids[index];
        open->updateSelectedBody(sampleBody(index, megabyte).replace('\n', lineEnd));
    }
    // Writes the new bodies now, so that no pending save falls into the timed loop.
    open->flushNotePersist();
    paint();
    // The set-up leaves the last note selected. Starting again at index 0 makes the first timed
    // pass a real change of note too.
    qsizetype index = 0;
    for (auto _ : state) {
        open->selectedNoteID = ids[index++ % ids.size()];
        paint();
    }
}

const Figure opening(
    "editor/open a note of 1 MB with its preview", {.milliseconds = 200},
    [](benchmark::State& state) { openNotes(state, "\n"); }, 4);

const Figure openingCrLf(
    "editor/open a note of 1 MB with CR LF line ends", {.milliseconds = 200},
    [](benchmark::State& state) { openNotes(state, "\r\n"); }, 4);

const Figure refresh(
    "editor/refresh the preview of 1 MB after an edit", {.milliseconds = 30},
    [](benchmark::State& state) {
        OpenNote open(1, megabyte);
        QString body = open->previewBody();
        for (auto _ : state) {
            // insert changes body in place and returns it, so the text is one character longer in
            // each pass and the preview never gets the same text twice. The assignment goes
            // straight to previewBody, which leaves the editor out of the figure.
            open->previewBody = body.insert(megabyte / 2, u'x');
            paint();
        }
    },
    10);

void scrollPages(benchmark::State& state, QAbstractScrollArea* view)
{
    for (auto _ : state) {
        view->verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepAdd);
        paint();
    }
}

const Figure previewPage(
    "editor/scroll the preview of 1 MB by a page", {.milliseconds = 8},
    [](benchmark::State& state) { scrollPages(state, OpenNote(1, megabyte).preview); }, 100);

const Figure sourcePage(
    "editor/scroll the source of 1 MB by a page", {.milliseconds = 8},
    [](benchmark::State& state) { scrollPages(state, OpenNote(1, megabyte).editor); }, 100);

/// The window over a store that holds one note of 50 MB, in the sample's lines or in one line of the same words.
struct LargeNote : TestState {
    // Replacing each line end by a space keeps the length, so both shapes hold equally much text
    // and differ only in their lines.
    explicit LargeNote(bool isOneLine, qsizetype size = 50 * megabyte)
        : LargeNote(isOneLine ? sampleBody(0, size).replace(u'\n', u' ') : sampleBody(0, size))
    {
    }

    explicit LargeNote(const QString& body)
        : TestState(Start::notLoaded)
    {
        // Creates an empty note first and then stores it again with the large body. Nothing is
        // loaded yet: start() does that, so a figure can time it apart from the making of the
        // store.
        fillWithNotes(state().db, 1, 0);
        Note note = state().db.loadNotes()->constFirst();
        note.body = body;
        if (!state().db.upsertNote(note, 0))
            throw std::runtime_error("the note is not stored");
    }

    void start()
    {
        state().loadOrSeed();
        window = Ui::show(new MainWindow(state()), windowSize);
        paint();
    }

    std::unique_ptr<QWidget> window;
};

void startWithLargeNote(benchmark::State& state, bool isOneLine)
{
    // Only start() is timed. Building the 50 MB store and closing the window happen while the
    // clock is paused, and each pass gets a new store and a new window.
    for (auto _ : state) {
        state.PauseTiming();
        auto note = std::make_unique<LargeNote>(isOneLine);
        state.ResumeTiming();
        note->start();
        state.PauseTiming();
        note.reset();
        state.ResumeTiming();
    }
}

void typeAtTheEndOfLargeNote(benchmark::State& state, bool isOneLine)
{
    LargeNote note(isOneLine);
    note.start();
    auto* editor = Ui::find<SourceEditor>("sourceEditor");
    editor->setFocus();
    Ui::press(Qt::Key_End, Qt::ControlModifier);
    // This text has no carriage return, so the note in one line stays in one line while it is
    // typed into.
    typeKeys(state, editor, "the quick brown fox jumps over the lazy dog ");
}

// These names are shared because a target finds its floor by the exact name. They stand above the
// figures since objects in one source file are initialized from top to bottom.
const std::string startInLines = "editor/start with a note of 50 MB in lines";
const std::string keyInLines = "editor/a key at the end of a note of 50 MB in lines";

const Figure largeStart(
    startInLines, {}, [](benchmark::State& state) { startWithLargeNote(state, false); }, 1);

const Figure longLineStart(
    "editor/start with a note of 50 MB in one line", {.times = 2, .of = startInLines},
    [](benchmark::State& state) { startWithLargeNote(state, true); }, 1);

const Figure largeEndKey(
    keyInLines, {}, [](benchmark::State& state) { typeAtTheEndOfLargeNote(state, false); }, 20);

const Figure longLineEndKey(
    "editor/a key at the end of a line of 50 MB", {.times = 2, .of = keyInLines},
    [](benchmark::State& state) { typeAtTheEndOfLargeNote(state, true); }, 20);

/// One line of 8,000 units, below the length at which a line is broken, made of characters of several units each.
void typeInALineOf(benchmark::State& state, const QString& character, bool atTheEnd)
{
    // An emoji takes two UTF-16 units and a flag four, which gives 4,000 and 2,000 characters.
    // Equal length in units is what lets the flag rows use the emoji rows as their floor with a
    // factor of 1.
    LargeNote note(character.repeated(8000 / character.size()));
    note.start();
    auto* editor = Ui::find<SourceEditor>("sourceEditor");
    editor->setFocus();
    Ui::press(atTheEnd ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
    typeKeys(state, editor, "the quick brown fox ");
}

const std::string keyAfterEmoji = "editor/a key at the end of a line of 4,000 😀";
const std::string keyBeforeEmoji = "editor/a key at the start of a line of 4,000 😀";

const Figure emojiEndKey(
    keyAfterEmoji, {.milliseconds = 100}, [](benchmark::State& state) { typeInALineOf(state, "😀", true); }, 20);

const Figure emojiStartKey(
    keyBeforeEmoji, {.milliseconds = 100}, [](benchmark::State& state) { typeInALineOf(state, "😀", false); }, 20);

const Figure flagEndKey(
    "editor/a key at the end of a line of 2,000 🇩🇪", {.times = 1, .of = keyAfterEmoji},
    [](benchmark::State& state) { typeInALineOf(state, "🇩🇪", true); }, 20);

const Figure flagStartKey(
    "editor/a key at the start of a line of 2,000 🇩🇪", {.times = 1, .of = keyBeforeEmoji},
    [](benchmark::State& state) { typeInALineOf(state, "🇩🇪", false); }, 20);

/// Typing at five keys a second at the end of a note of 30 MB, with the preview beside it, while the timers of the
/// preview and of saving run as they would. A key waits from when it is due until it has been drawn, which is longer
/// when the program is busy with something else as it comes.
class PacedTyping {
public:
    struct Waits {
        std::vector<double> keys;
        double previewAfterLastKey = 0;
    };

    // Measures a shape when it is first asked for and then answers from the map. The three rows of
    // a shape, with all their repetitions, thus describe the same typing, and a long run is not
    // repeated for each of them. References into a std::map stay valid when the other shape is
    // added.
    static const Waits& of(bool isOneLine)
    {
        static std::map<bool, Waits> measured;
        if (!measured.contains(isOneLine))
            measured[isOneLine] = measure(isOneLine);
        return measured[isOneLine];
    }

private:
    static Waits measure(bool isOneLine)
    {
        constexpr int keys = 30;
        constexpr int millisecondsApart = 200;
        LargeNote note(isOneLine, 30 * megabyte);
        note.start();
        auto* editor = Ui::find<SourceEditor>("sourceEditor");
        editor->setFocus();
        Ui::press(Qt::Key_End, Qt::ControlModifier);
        // Lets work that was delayed at the start run out before the clock begins.
        runFor(3000);

        if (!Ui::find<MarkdownView>("preview")->isVisible())
            throw std::runtime_error("the preview is not shown");

        Waits waits;
        QElapsedTimer clock;
        clock.start();
        const QByteArray text = "the quick brown fox ";
        QString typed;
        for (int key = 0; key < keys; ++key) {
            // Due times are fixed from the start: key 3 is due at 600 ms whatever happened before.
            // If the loop gets back only at 650 ms and the key is drawn at 662 ms, its wait is 62
            // ms. Counting from the key press instead would hide the 50 ms during which the
            // program was busy.
            const qint64 due = qint64(key) * millisecondsApart;
            runFor(std::max<qint64>(0, due - clock.elapsed()));
            typed += QChar(text[key % text.size()]);
            QTest::keyClick(editor, text[key % text.size()]);
            paint();
            waits.keys.push_back(double(clock.elapsed() - due));
        }
        const qint64 lastKey = clock.elapsed();
        const auto* preview = Ui::find<MarkdownView>("preview");
        // Two conditions, because the preview's text can be current before the view has caught up
        // with it. After 30 seconds the wait is given up, and the figure then shows at least
        // 30,000 ms.
        while ((note->previewBody.peek() != note->selectedNote()->body || !preview->isUpToDate())
            && clock.elapsed() - lastKey < 30'000)
            runFor(10);
        paint();
        waits.previewAfterLastKey = double(clock.elapsed() - lastKey);
        // Proves that the keys reached the note: after a forced save, the stored body must end in
        // the 30 characters typed.
        note->flushNotePersist();
        if (!note->db.loadNotes()->constFirst().body.endsWith(typed))
            throw std::runtime_error("the typed text is not in the store");
        return waits;
    }

    /// Runs the event loop, timers included, for so long, or for as long as what it runs takes.
    static void runFor(qint64 milliseconds)
    {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(milliseconds), &loop, &QEventLoop::quit);
        loop.exec();
    }
};

void pacedTypingFigures(const std::string& shape, bool isOneLine)
{
    const std::string name = "editor/typing 5 keys a second at the end of a note of 30 MB " + shape;
    const auto row = [&](const std::string& what, double milliseconds, auto figure) {
        // The object is dropped at once, since its constructor has done the registering. The body
        // runs much later, so it holds isOneLine and figure by value. What it reports is the
        // counter, not the time of its loop.
        Figure(
            name + ": " + what, {.milliseconds = milliseconds},
            [isOneLine, figure](benchmark::State& state) {
                for (auto _ : state)
                    state.counters["value"] = figure(PacedTyping::of(isOneLine));
                state.SetLabel("ms");
            },
            1);
    };
    // A target of 0 ms counts as none, so this row is shown without a verdict. With 30 keys the
    // element at index 15 is taken, the upper of the two middle ones. nth_element reorders, hence
    // the copy.
    row("median key wait", 0, [](const PacedTyping::Waits& waits) {
        std::vector<double> keys = waits.keys;
        std::ranges::nth_element(keys, keys.begin() + keys.size() / 2);
        return keys[keys.size() / 2];
    });
    row("longest key wait", 300, [](const PacedTyping::Waits& waits) { return std::ranges::max(waits.keys); });
    row("preview after the last key", 2000, [](const PacedTyping::Waits& waits) { return waits.previewAfterLastKey; });
}

// The value is not the point: initializing it calls the function for both shapes before main runs,
// as the Figure constants do for theirs.
const bool pacedTyping = (pacedTypingFigures("in lines", false), pacedTypingFigures("in one line", true), true);

} // namespace
} // namespace penvar
