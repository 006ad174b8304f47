/*
 * Clicks, types and drops into a real Sidebar window and checks both what it shows and what ends
 * up in the app state or its database. The fixture builds the state first, copies its first two
 * notebooks and then shows the sidebar on that state, so a test can compare a notebook with how it
 * began. The helpers find rows by object name, menu entries by their text and tags by their place
 * in the painted list. A test that writes straight to the database reloads the state before it
 * looks at the sidebar.
 */
#include "screens/sidebar/Sidebar.h"
#include "screens/notes/NoteDrag.h"

#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/PaintedItems.h"

#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>

namespace penvar {
namespace {

struct SidebarTest : testing::Test {
    // Section headers and calendar toggles are left out by their names, because they stand for
    // folding and visibility. What remains checked are the rows that mark the current place.
    QStringList highlighted() const
    {
        QStringList names;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            const QString name = button->objectName();
            if (button->isChecked() && !name.endsWith("Header") && !name.startsWith("toggle"))
                names << name;
        }
        return names;
    }

    // One calendar has no display name and the other is read-only, which the rename test needs. A
    // failed ASSERT leaves this helper but not the calling test.
    void addCalendars()
    {
        ASSERT_TRUE(app->db.upsertDAVCalendar({.id = "own", .colorHex = "#FF2D78"}));
        ASSERT_TRUE(app->db.upsertDAVCalendar({.id = "shared", .displayName = "Team", .readOnly = true}));
        app->reloadDAV();
    }

    // The tests rely on what this fill yields: the tag thema0 sits on two notes, note-0 and
    // note-500, and more than a hundred tags follow it in the sidebar.
    void addManyNotes()
    {
        fillWithNotes(app->db, 1000, 80);
        app->reloadContentFromDB();
    }

    // The entry is looked up by its visible text, so it has to be given in the language that is
    // set at that moment.
    void choose(const QString& row, const QString& entry)
    {
        Ui::rightClick(Ui::find(row));
        Ui::click(entry);
    }

    // The tags are painted by one widget and have no child widgets to find. The click goes to the
    // middle of the rectangle at the tag's index in sidebarTags, so the tag must be in that list.
    void clickTag(const QString& tag)
    {
        auto* chips = Ui::find<PaintedItems>("tags");
        Ui::click(chips, chips->itemRect(app->sidebarTags().indexOf(tag)).center());
    }

    // Members are built in this order and destroyed in reverse: the notebooks are read from app,
    // and the window is gone before the state it shows.
    TestState app;
    const Notebook first = app->notebooks()[0];
    const Notebook second = app->notebooks()[1];
    std::unique_ptr<QWidget> window = Ui::show(new Sidebar(app.state()), {250, 760});
};

TEST_F(SidebarTest, ExactlyTheClickedRowIsCurrent)
{
    addCalendars();
    // Two rows lead to the notes view and two to the calendar view, so a highlight derived from
    // the view alone would mark the wrong row or both.
    const std::pair<QString, AppView> steps[] = {{"navTasks", AppView::tasks}, {second.id, AppView::notes},
        {"own", AppView::calendar}, {"navPlanner", AppView::planner}, {"navCalendar", AppView::calendar},
        {"navNotes", AppView::notes}};
    for (const auto& [row, view] : steps) {
        Ui::click(row);
        EXPECT_EQ(app->view(), view);
        EXPECT_EQ(highlighted(), QStringList{row});
    }
}

TEST_F(SidebarTest, SectionsFoldOneByOne)
{
    Ui::click("notebooksHeader");
    EXPECT_FALSE(Ui::sees(first.id) || Ui::sees("addNotebook"));
    EXPECT_TRUE(Ui::sees("tags"));
    // The tags fold while the notebooks are still folded, and then the notebooks open again. Each
    // section has to keep its own state through the other's change.
    Ui::click("tagsHeader");
    Ui::click("notebooksHeader");
    EXPECT_TRUE(Ui::sees(first.id));
    EXPECT_FALSE(Ui::sees("tags"));
}

TEST_F(SidebarTest, AddsANotebookUnlessItsNameIsBlank)
{
    const qsizetype before = app->notebooks().size();
    // The line feed at the end confirms the dialog. Both names close it, but the blank one adds
    // nothing and the other is trimmed to "Reisen", so the count rises by one.
    for (const char* name : {"  \n", " Reisen \n"}) {
        Ui::click("addNotebook");
        Ui::type(name);
        EXPECT_FALSE(ModalWindow::current());
    }
    EXPECT_EQ(app->notebooks().size(), before + 1);
    EXPECT_TRUE(Ui::sees("Reisen"));
}

TEST_F(SidebarTest, DeletingANotebookSaysThatItsNotesMove)
{
    const qsizetype notes = app->notes.size();
    choose(first.id, "Löschen");
    EXPECT_TRUE(Ui::sees("„Arbeit“ wird gelöscht. Die Notizen darin werden in ein anderes Notizbuch verschoben."));
    // The question is still open here and has to change its text with the language. From here on
    // the menu entries are the English ones.
    app->language = AppLanguage::en;
    EXPECT_TRUE(Ui::sees("“Arbeit” will be deleted. Its notes will be moved to another notebook."));
    // A ticked box counts only together with a confirmed deletion. After cancelling, the question
    // must still be asked the next time.
    Ui::click("dontAskAgain");
    Ui::click("cancel");
    EXPECT_TRUE(app->confirmDeleteNotebook() && app->notebook(first.id));

    choose(first.id, "Delete");
    Ui::click("dontAskAgain");
    Ui::click("delete");
    EXPECT_FALSE(Ui::sees(first.id));

    // The tick was confirmed with the previous deletion, so this one goes through without a
    // dialog. The note count stays the same because the notes move.
    choose(second.id, "Delete");
    EXPECT_FALSE(ModalWindow::current() || Ui::sees(second.id));
    EXPECT_EQ(app->notes.size(), notes);
}

TEST_F(SidebarTest, TheEditSheetSavesNoNameOfWhiteSpaceAndLineBreaks)
{
    choose(first.id, "Bearbeiten …");
    // A line edit takes a pasted line feed as it is, and shows it as a space.
    for (const QString blank : {" \u2028 ", "\n\t"}) {
        Ui::enter("name", "");
        QGuiApplication::clipboard()->setText(blank);
        Ui::press(Qt::Key_V, Qt::ControlModifier);
        // The field was emptied before the paste, and an empty name disables saving too. Without
        // this check a paste that failed would let the test pass for the wrong reason.
        ASSERT_EQ(Ui::find<QLineEdit>("name")->text(), blank);
        EXPECT_FALSE(Ui::find("save")->isEnabled());
    }
    Ui::click("cancel");
    EXPECT_EQ(app->notebook(first.id), first);
}

TEST_F(SidebarTest, TheHexFieldTakesSixDigitsAndNothingElse)
{
    choose(first.id, "Bearbeiten …");
    // Pairs of what is typed and what the field shows after Return. Outer spaces and # signs are
    // dropped and letters become lower case. From the third pair on the input is invalid, through
    // an inner space, five or seven digits, a g or nothing, and the last accepted 0a0b0c comes
    // back.
    const std::pair<QString, QString> entries[] = {{"#AABBCC", "aabbcc"}, {" ##0a0b0c# ", "0a0b0c"},
        {"ff 2d78", "0a0b0c"}, {"ff2d7", "0a0b0c"}, {"ff2d789", "0a0b0c"}, {"fg2d78", "0a0b0c"}, {"", "0a0b0c"}};
    for (const auto& [typed, shown] : entries) {
        Ui::enter("hex", typed + "\n");
        EXPECT_EQ(Ui::find<QLineEdit>("hex")->text(), shown);
    }
    Ui::click("cancel");
    EXPECT_EQ(app->notebook(first.id), first);
}

TEST_F(SidebarTest, ThePickerWritesTheHexFieldAndRemembersItsHue)
{
    choose(first.id, "Bearbeiten …");
    const auto* hex = Ui::find<QLineEdit>("hex");
    Ui::click("color");
    Ui::click("34c759");
    EXPECT_EQ(hex->text(), "34c759");

    QWidget* shade = Ui::find("shade");
    Ui::click(shade, shade->rect().bottomLeft());
    EXPECT_EQ(hex->text(), "000000");
    // The hex field holds black, which has no hue, so the picker must keep the hue by itself. The
    // middle of the bar is 180 degrees, and the top right corner of the shade then shows it at
    // full strength.
    Ui::click("hue");
    Ui::click(shade, shade->rect().topRight());
    EXPECT_NEAR(Color::fromHex(hex->text()).hue(), 180, 2);
}

TEST_F(SidebarTest, TheEditSheetSavesWhatWasTypedOrKeepsIt)
{
    choose(first.id, "Bearbeiten …");
    Ui::enter("name", "  ");
    EXPECT_FALSE(Ui::find("save")->isEnabled());
    Ui::enter("name", "Büro");
    Ui::enter("hex", "123ABC");

    // A write that fails raises an alert and leaves the sheet open with its text, so the second
    // click on save can store it.
    app.setStoreWritable(false);
    Ui::click("save");
    EXPECT_FALSE(app->alerts().isEmpty());
    app.setStoreWritable(true);
    Ui::click("save");
    EXPECT_FALSE(ModalWindow::current());
    EXPECT_EQ(app->db.loadNotebooks()->first(), (Notebook{first.id, "Büro", "123abc", first.position}));

    // Another device deletes the notebook while its sheet is open.
    choose(first.id, "Bearbeiten …");
    Ui::enter("name", "Büro 2");
    ASSERT_TRUE(app->db.softDelete(Database::Table::notebooks, first.id));
    app->reloadContentFromDB();
    Ui::click("save");
    ASSERT_TRUE(ModalWindow::current());
    EXPECT_EQ(Ui::find<QLineEdit>("name")->text(), "Büro 2");
    EXPECT_TRUE(
        Ui::sees("Das Notizbuch wurde inzwischen auf einem anderen Gerät gelöscht. Der Name ist nicht gesichert."));
}

TEST_F(SidebarTest, ADroppedCardMovesItsNoteAndDroppedTextIsRefused)
{
    const auto drop = [&](QMimeData* data) {
        const std::unique_ptr<QMimeData> owned(data);
        const Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction;
        // Shift normally asks for a move and both actions are offered, yet the row is expected to
        // answer with a copy.
        QDragEnterEvent enter({5, 5}, offered, data, Qt::LeftButton, Qt::ShiftModifier);
        QDropEvent event({5, 5}, offered, data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(Ui::find(second.id), &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QApplication::sendEvent(Ui::find(second.id), &event);
        return event.dropAction();
    };
    const QString id = app->notes.ids(first.id).first();
    auto* words = new QMimeData;
    // The text is the id of an existing note, so the refusal can only come from the kind of data
    // and not from an unknown id.
    words->setText(id);
    EXPECT_EQ(drop(words), Qt::IgnoreAction);
    EXPECT_EQ(app->notes.find(id)->notebookID, first.id);
    EXPECT_EQ(drop(NoteDrag::payload(id)), Qt::CopyAction);
    EXPECT_EQ(app->notes.find(id)->notebookID, second.id);
}

TEST_F(SidebarTest, CalendarsAreHiddenShownAndRenamed)
{
    addCalendars();
    Ui::click("toggle own");
    EXPECT_FALSE(app->calendar("own")->enabled);
    EXPECT_EQ(app->view(), AppView::notes);
    choose("own", "Einblenden");
    EXPECT_TRUE(app->calendar("own")->enabled);

    choose("own", "Umbenennen …");
    EXPECT_EQ(Ui::find<QLineEdit>("text")->text(), "Kalender");
    Ui::enter("text", "Privat\n");
    EXPECT_TRUE(Ui::sees("Privat"));

    Ui::rightClick(Ui::find("shared"));
    EXPECT_TRUE(Ui::sees("Ausblenden"));
    EXPECT_FALSE(Ui::sees("Umbenennen …"));
}

TEST_F(SidebarTest, ATagListsItsNotesAndOpensOne)
{
    addManyNotes();
    // A different notebook and view are set first, because opening the tagged note has to switch
    // the view and clear the notebook selection.
    app->selectedNotebookID = second.id;
    app->view = AppView::tasks;
    clickTag("thema0");
    EXPECT_TRUE(Ui::sees("· 2"));
    auto* rows = Ui::find<PaintedItems>("taggedNotes");
    Ui::click(rows, rows->itemRect(1).center());

    EXPECT_EQ(app->selectedNoteID(), "note-500");
    EXPECT_EQ(app->view(), AppView::notes);
    EXPECT_FALSE(app->selectedNotebookID() || QApplication::activePopupWidget());
}

TEST_F(SidebarTest, TagResultsFollowTheNotesAndGoWithTheirTag)
{
    addManyNotes();
    clickTag("thema0");
    app->deleteNote("note-0");
    EXPECT_TRUE(Ui::sees("· 1"));
    app->deleteNote("note-500");
    settle();
    EXPECT_FALSE(QApplication::activePopupWidget());

    // Losing its last note closes an open list, as above. A list opened for a tag that has no
    // notes stays open and says so.
    app->sidebarTags = QStringList{"unused"};
    clickTag("unused");
    EXPECT_TRUE(Ui::sees("Keine Notizen"));
}

TEST_F(SidebarTest, TheKeyboardReachesTagsAndTheirNotes)
{
    addManyNotes();
    Ui::find("tagsHeader")->setFocus();
    Ui::press(Qt::Key_Tab);
    const auto* chips = Ui::find<PaintedItems>("tags");
    EXPECT_TRUE(chips->visibleRegion().contains(chips->itemRect(0)));
    // Tab lands on the first tag, index 0, and Right moves on by one, so the index of thema0 is
    // the number of presses needed.
    for (qsizetype step = app->sidebarTags().indexOf("thema0"); step > 0; --step)
        Ui::press(Qt::Key_Right);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return})
        Ui::press(key);
    EXPECT_EQ(app->selectedNoteID(), "note-0");

    for (int step = 0; step < 100; ++step)
        Ui::press(Qt::Key_Down);
    EXPECT_TRUE(chips->visibleRegion().contains(chips->itemRect(app->sidebarTags().indexOf("thema0") + 100)));
}

TEST_F(SidebarTest, TypingLeavesItAloneAndAReloadKeepsItsPlace)
{
    addManyNotes();
    QScrollBar* position = Ui::find<QScrollArea>("sidebarScroll")->verticalScrollBar();
    position->setValue(100);
    settle();

    int disturbances = 0;
    QObject spy;
    // The filter sits on the application, so a repaint, new layout or new child of any widget
    // counts. The settle before it lets the work caused by scrolling finish uncounted.
    onEvent(&spy, qApp, {QEvent::Paint, QEvent::LayoutRequest, QEvent::ChildAdded}, [&](QEvent&) { ++disturbances; });
    app->updateSelectedBody(app->selectedNote()->body + " more words");
    app->flushNotePersist();
    app->recomputeSidebarTags();
    settle();
    EXPECT_EQ(disturbances, 0);

    // The notebook's name and the tags both change before the reload, so the sidebar has to update
    // its rows without losing the scroll position.
    ASSERT_TRUE(app->db.upsertNotebook({first.id, "Renamed elsewhere", first.colorHex}));
    app->updateSelectedBody("#fresh");
    app->flushNotePersist();
    app->reloadContentFromDB();
    EXPECT_TRUE(Ui::sees("Renamed elsewhere"));
    EXPECT_EQ(position->value(), 100);
}

} // namespace
} // namespace penvar
