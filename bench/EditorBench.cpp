#include "Figure.h"

#include "app/MainWindow.h"
#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/editor/MarkdownView.h"
#include "ui/editor/SourceEditor.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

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

    std::unique_ptr<QWidget> window;
    SourceEditor* editor = nullptr;
    MarkdownView* preview = nullptr;
};

const Figure bareKey(
    "editor/a key in a bare QPlainTextEdit of 1 MB", {},
    [](benchmark::State& state) {
        auto* editor = new QPlainTextEdit(sampleBody(0, megabyte));
        const auto window = Ui::show(editor, windowSize);
        typeKeys(state, editor);
    },
    400);

const Figure largeKey(
    "editor/a key in a note of 1 MB", {.milliseconds = 4},
    [](benchmark::State& state) { typeKeys(state, OpenNote(1, megabyte).editor); }, 400);

const Figure smallKey(
    "editor/a key in a note of 2 KB among 10,000", {.milliseconds = 4},
    [](benchmark::State& state) { typeKeys(state, OpenNote(10'000, 2048).editor); }, 400);

void openNotes(benchmark::State& state, const QString& lineEnd)
{
    OpenNote open(2, 2048);
    const QStringList ids = open->filteredNoteIDs();
    for (int index = 0; index < ids.size(); ++index) {
        open->selectedNoteID = ids[index];
        open->updateSelectedBody(sampleBody(index, megabyte).replace('\n', lineEnd));
    }
    open->flushNotePersist();
    paint();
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
    explicit LargeNote(bool isOneLine)
        : TestState(Start::notLoaded)
    {
        fillWithNotes(state().db, 1, 0);
        Note note = state().db.loadNotes()->constFirst();
        note.body = sampleBody(0, 50 * megabyte);
        if (isOneLine)
            note.body.replace(u'\n', u' ');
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
    typeKeys(state, editor, "the quick brown fox jumps over the lazy dog ");
}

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

} // namespace
} // namespace penvar
