#include "NotesFixture.h"

#include "ui/editor/MarkdownView.h"
#include "ui/kit/Label.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace penvar {
namespace {

using EditorPane = NotesFixture;

constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

TEST_F(EditorPane, RenamingEditsTheTitleOfThatNoteAlone)
{
    const QString first = note(ids[0]).title;
    chooseFromCardMenu(ids[1], "Umbenennen");
    Ui::type(first);
    EXPECT_EQ(note(ids[1]).title, first);

    // The field's text stays the same, but its history is the other note's.
    app->showNote(ids[0]);
    Ui::press(Qt::Key_Z, ctrl);
    EXPECT_EQ(note(ids[0]).title, first);

    const QString third = note(ids[2]).title;
    auto* field = Ui::find<QLineEdit>("noteTitle");
    app->showNote(ids[2]);
    QKeyEvent hastyKey(QEvent::KeyPress, Qt::Key_X, {}, "x");
    QApplication::sendEvent(field, &hastyKey);
    EXPECT_EQ(note(ids[2]).title, "x" + third);
}

TEST_F(EditorPane, ANewNoteCanBeWrittenAtOnce)
{
    clickCard(ids[1]);
    app->createNote();
    settle();
    Ui::type("Milch");
    EXPECT_EQ(app->selectedNote()->body, "# Neue Notiz\n\nMilch");
    EXPECT_EQ(Ui::find<Label>("caretPosition")->text(), "Zeile 3  ·  Spalte 6");
}

TEST_F(EditorPane, TheCaptionMovesTheNote)
{
    const Notebook target = app->notebooks().last();
    Ui::click("noteCaption");
    Ui::click(target.name);
    EXPECT_EQ(note(ids[0]).notebookID, target.id);
    EXPECT_TRUE(Ui::find("noteCaption")->accessibleName().startsWith(target.name.toUpper() + " · AKTUALISIERT "));
}

TEST_F(EditorPane, DeletingAsksUntilTheUserHasConfirmedWithDontAskAgain)
{
    for (const char* answer : {"cancel", "delete"}) {
        EXPECT_EQ(app->notes.ids(), ids);
        chooseFromActions("Notiz löschen");
        Ui::click("dontAskAgain");
        Ui::click(answer);
    }
    EXPECT_EQ(app->notes.ids(), ids.mid(1));

    for (const QString& id : ids.mid(1))
        chooseFromCardMenu(id, "Löschen");
    EXPECT_TRUE(Ui::sees("Keine Notiz ausgewählt"));
    EXPECT_FALSE(app->showFindBar());

    app->createNote();
    EXPECT_TRUE(editor()->isFocused());
}

TEST_F(EditorPane, TheModeSwitchArrangesThePanes)
{
    const auto shown = [] {
        QStringList names{
            "markdownToolbar", "sourceEditor", "preview", "tasksView", "plannerView", "calendarView", "cheatSheet"};
        names.removeIf(std::not_fn(Ui::sees));
        return names.join(' ');
    };
    const std::pair<QStringList, QString> steps[] = {
        {{"mode split"}, "markdownToolbar sourceEditor"},
        {{"mode preview"}, "preview cheatSheet"},
        {{"companionMenu", "Aufgaben"}, "markdownToolbar sourceEditor tasksView cheatSheet"},
        {{"Spickzettel ausblenden", "companionMenu", "Planer"}, "markdownToolbar sourceEditor plannerView"},
        {{"companionMenu", "Kalender"}, "markdownToolbar sourceEditor calendarView"},
        {{"mode preview", "noteActions", "Hilfe & Syntax"}, "preview cheatSheet"},
        {{"mode split"}, "markdownToolbar sourceEditor calendarView cheatSheet"},
        {{"mode source"}, "markdownToolbar sourceEditor"},
    };
    for (const auto& [clicks, panes] : steps) {
        for (const QString& name : clicks)
            Ui::click(name);
        EXPECT_EQ(shown(), panes);
    }
}

TEST_F(EditorPane, AnotherNotesPreviewStartsAtItsTop)
{
    app->updateSelectedBody(sampleBody(0, 8000));
    clickCard(ids[1]);
    app->updateSelectedBody(sampleBody(1, 8000));
    clickCard(ids[0]);
    QScrollBar* bar = Ui::find<QAbstractScrollArea>("preview")->verticalScrollBar();
    bar->setValue(500);
    ASSERT_GT(bar->value(), 0);
    clickCard(ids[1]);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(EditorPane, ThePreviewShowsNothingOfAnotherNoteWhileALargeOneIsParsed)
{
    // Large enough to be parsed aside. Each begins with a heading of its own.
    app->updateSelectedBody(sampleBody(0, 5 << 20));
    clickCard(ids[1]);
    app->updateSelectedBody(sampleBody(1, 5 << 20));
    auto* preview = Ui::find<MarkdownView>("preview");
    const auto isReady = [&] { return app->previewBody.peek() == app->selectedNote()->body && preview->isUpToDate(); };

    // Each note's preview once it is parsed.
    std::map<QString, QImage> parsed;
    // From a small note to a large one and back, between two large ones, and away from one while it is parsed.
    const std::pair<QString, bool> switches[] = {{ids[2], true}, {ids[0], true}, {ids[1], true}, {ids[0], false},
        {ids[1], true}, {ids[0], false}, {ids[2], true}};
    for (int step = 0; const auto& [id, waitsForIt] : switches) {
        clickCard(id);
        int showingAnother = 0;
        const auto look = [&] {
            const QImage shown = preview->viewport()->grab().toImage();
            showingAnother += std::ranges::count_if(
                parsed, [&](const auto& entry) { return entry.first != id && entry.second == shown; });
            return shown;
        };
        look();
        if (waitsForIt) {
            ASSERT_TRUE(waitUntil([&] {
                look();
                return isReady();
            })) << step;
            parsed[id] = look();
        }
        EXPECT_EQ(showingAnother, 0) << step++;
    }
}

TEST_F(EditorPane, FontKeysSizeTheSideInUseWithinItsLimits)
{
    const auto sizes = [&] { return std::pair<int, int>(app->editorFontSize(), app->previewFontSize()); };
    editor()->setFocus();
    Ui::press(Qt::Key_Plus, ctrl | Qt::ShiftModifier);
    Ui::press(Qt::Key_Equal, ctrl);
    Ui::press(Qt::Key_Plus, ctrl | Qt::AltModifier);
    EXPECT_EQ(sizes(), std::pair(16, 16));

    Ui::find("noteTitle")->setFocus();
    for (int press = 0; press < 8; ++press)
        Ui::press(Qt::Key_Minus, ctrl);
    EXPECT_EQ(sizes(), std::pair(16, 11));
    app->editorMode = EditorMode::source;
    Ui::press(Qt::Key_0, ctrl);
    EXPECT_EQ(sizes(), std::pair(14, 11));

    app->editorFontSize = 40;
    Ui::click("editorFontSmaller");
    EXPECT_EQ(sizes().first, 39);
    Ui::click("editorFontLarger");
    EXPECT_EQ(sizes().first, 24);
    app->selectedNoteID = QString();
    Ui::press(Qt::Key_0, ctrl);
    EXPECT_EQ(sizes().first, 24);
}

TEST_F(EditorPane, TheFindBarStepsThroughTheMatchesAndHandsTheKeyboardBack)
{
    const auto status = [] { return Ui::find<Label>("findStatus")->text(); };
    app->updateSelectedBody("Ohr, ohr und OHR");
    settle();
    ASSERT_TRUE(app->showFindBar());
    settle();
    Ui::type("ohr");
    EXPECT_EQ(status(), "1/3");
    Ui::press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(editor()->selection(), (TextRange{13, 3}));
    EXPECT_GT(Ui::find("findBar")->y(), editor()->cursorRect().bottom()) << "the bar leaves the match in sight";
    Ui::press(Qt::Key_Return);
    Ui::click("Nächster Treffer");
    EXPECT_EQ(status(), "2/3");

    Ui::press(Qt::Key_Escape);
    EXPECT_FALSE(Ui::sees("findBar"));
    Ui::type("Auge");
    EXPECT_EQ(note(ids[0]).body, "Ohr, Auge und OHR");

    ASSERT_TRUE(app->showFindBar());
    clickCard(ids[3]);
    EXPECT_EQ(status(), "0 Treffer");
    editor()->setFocus();
    Ui::press(Qt::Key_Escape);
    EXPECT_FALSE(app->findVisible());
}

TEST_F(EditorPane, DraggedWidthsAreStored)
{
    for (const char* name : {"noteListResizer", "sourceDivider"}) {
        QWidget* handle = Ui::find(name);
        QTest::mousePress(handle, Qt::LeftButton, {}, {4, 100});
        QTest::mouseMove(handle, {-56, 100});
        QTest::mouseRelease(handle, Qt::LeftButton);
    }
    window.reset();
    app.restart();
    EXPECT_EQ(app->noteListWidth(), 240);
    EXPECT_NEAR(app->editorSplitFraction(), 0.43, 0.01);
}

TEST_F(EditorPane, EveryControlFitsTheNarrowestPane)
{
    app->autoHideNoteList = true;
    settle();
    window->resize(450, 480);
    ASSERT_TRUE(app->showFindBar());
    EXPECT_FALSE(Ui::sees("noteList"));
    EXPECT_EQ(window->width(), 450);
    EXPECT_GT(Ui::find("noteTitle")->width(), 300);
    for (const char* name : {"mode preview", "noteActions", "markdownToolbar", "editorFontLarger", "Schließen"}) {
        const QWidget* control = Ui::find(name);
        EXPECT_GE(control->width(), control->sizeHint().width()) << name;
        EXPECT_EQ(control->visibleRegion(), QRegion(control->rect())) << name;
    }
}

} // namespace
} // namespace penvar
