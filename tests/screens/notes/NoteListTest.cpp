#include "NotesFixture.h"

#include "platform/Dates.h"
#include "screens/notes/DateLabel.h"
#include "screens/notes/NoteDrag.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Label.h"

#include <QMimeData>
#include <QScrollBar>

namespace penvar {
namespace {

struct NoteCards : NotesFixture {
    /// What the card carries when it is dragged.
    static std::unique_ptr<QMimeData> dragged(const QString& id)
    {
        return std::unique_ptr<QMimeData>(NoteDrag::payload(id));
    }

    static std::unique_ptr<QMimeData> text(const QString& words)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(words);
        return data;
    }

    /// Gives the action that the drop was taken as.
    static Qt::DropAction drop(const QMimeData& payload, QWidget* target, QPoint position)
    {
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(position, offered, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDragMoveEvent move(position, offered, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(position, offered, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        settle();
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    static Qt::DropAction dropOnList(const QMimeData& payload, QPoint position)
    {
        return drop(payload, list()->viewport(), position);
    }

    /// Of three different heights.
    void addManyNotes()
    {
        fillWithNotes(app->db, 600, 60);
        app->reloadContentFromDB();
        for (const QString& id : app->notes.ids()) {
            Note edited = note(id);
            edited.hidePreview = id.endsWith('3') || id.endsWith('4');
            edited.body.prepend(id.endsWith('7') ? QString("lang ").repeated(40) : QString());
            ASSERT_TRUE(app->db.upsertNote(edited, app->notes.row(id)->position));
        }
        app->reloadContentFromDB();
        settle();
    }

    static void scrollTo(int position)
    {
        list()->verticalScrollBar()->setValue(position);
        settle();
    }

    static bool isWhollyInView(const QString& id) { return list()->viewport()->rect().contains(list()->cardRect(id)); }
};

TEST_F(NoteCards, TheListFollowsTheSelectedNotebook)
{
    EXPECT_EQ(list()->idsInView(), ids);
    const QString notebookID = note(ids[0]).notebookID;
    app->renameNotebook(notebookID, "Straße");
    app->selectedNotebookID = notebookID;
    EXPECT_EQ(list()->idsInView(), app->notes.ids(notebookID));
    EXPECT_EQ(Ui::find<Label>("listTitle")->text(), "STRASSE");
    EXPECT_EQ(Ui::find<Label>("listCount")->text(), "3");

    chooseFromCardMenu(ids[0], "In Notizbuch verschieben");
    Ui::click("Straße");
    EXPECT_EQ(note(ids[0]).notebookID, notebookID) << "its own notebook cannot be chosen";
    Ui::click(app->notebooks().last().name);
    EXPECT_EQ(note(ids[0]).notebookID, app->notebooks().last().id);
    EXPECT_EQ(list()->idsInView().size(), 2);
}

TEST_F(NoteCards, MouseAndKeyboardOpenNotes)
{
    app->cmdOpen = true;
    clickCard(ids[2]);
    EXPECT_EQ(editor()->text(), note(ids[2]).body);
    EXPECT_FALSE(app->cmdOpen());

    for (const auto& [key, index] :
        {std::pair(Qt::Key_Down, 3), {Qt::Key_End, 4}, {Qt::Key_Down, 4}, {Qt::Key_Home, 0}, {Qt::Key_Up, 0}}) {
        Ui::press(key);
        EXPECT_EQ(app->selectedNoteID(), ids[index]);
    }
    Ui::press(Qt::Key_Return);
    EXPECT_TRUE(editor()->hasFocus());

    list()->setFocus();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {}, {});
    QApplication::sendEvent(list(), &menuKey);
    Ui::click("Duplizieren");
    EXPECT_EQ(app->selectedNote()->title, note(ids[0]).title + " Kopie");
}

TEST_F(NoteCards, ADroppedCardMovesInFrontOfItsTarget)
{
    dropOnList(*dragged(ids[3]), list()->cardRect(ids[1]).center());
    const QStringList reordered{ids[0], ids[3], ids[1], ids[2], ids[4]};
    EXPECT_EQ(list()->idsInView(), reordered);

    dropOnList(*dragged(ids[0]), list()->cardRect(ids[0]).center());
    dropOnList(*dragged(ids[0]), list()->viewport()->rect().bottomLeft());
    EXPECT_EQ(dropOnList(*text(ids[0]), list()->cardRect(ids[1]).center()), Qt::IgnoreAction);
    EXPECT_EQ(list()->idsInView(), reordered);
}

TEST_F(NoteCards, ACardDroppedOnTheEditorChangesNoNoteAndLeavesItsUndo)
{
    const Note before = note(ids[0]);
    editor()->setFocus();
    Ui::type("x");
    const auto card = dragged(ids[1]);
    QWidget* title = Ui::find("noteTitle");
    for (QWidget* target : {editor()->viewport(), title, Ui::find("preview")})
        EXPECT_EQ(drop(*card, target, target->rect().center()), Qt::IgnoreAction) << target->objectName().toStdString();
    EXPECT_EQ(note(ids[0]).title, before.title);
    EXPECT_EQ(note(ids[0]).body, "x" + before.body);

    editor()->setFocus();
    Ui::press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(note(ids[0]).body, before.body);

    // Text from elsewhere is copied in, and nothing tells its source to take it away.
    EXPECT_EQ(drop(*text("Wort"), editor()->viewport(), {4, 4}), Qt::CopyAction);
    EXPECT_EQ(note(ids[0]).body, "Wort" + before.body);
}

TEST_F(NoteCards, CardsOfUnknownHeightScrollWithoutAJumpAndReachBothEnds)
{
    addManyNotes();
    QScrollBar* bar = list()->verticalScrollBar();
    scrollTo(bar->maximum());
    EXPECT_TRUE(isWhollyInView(app->notes.ids().last()));

    for (int step = 0; step < 30; ++step) {
        const QString id = list()->idsInView().first();
        const QRect before = list()->cardRect(id);
        scrollTo(bar->value() - 250);
        ASSERT_EQ(list()->cardRect(id), before.translated(0, 250));
        ASSERT_LE(list()->cardRect(list()->idsInView().first()).top(), 3);
    }
    scrollTo(0);
    EXPECT_EQ(list()->cardRect(app->notes.firstID()).top(), 8);
}

TEST_F(NoteCards, TheListKeepsItsPlaceUntilAnotherNoteIsChosen)
{
    addManyNotes();
    scrollTo(20'000);
    const QString id = list()->idsInView().first();
    const QRect place = list()->cardRect(id);

    ASSERT_TRUE(app->db.upsertNote({.id = "synced", .notebookID = note(id).notebookID}, -1));
    app->reloadContentFromDB();
    EXPECT_EQ(list()->cardRect(id), place);
    app->deleteNote(app->selectedNoteID());
    EXPECT_EQ(list()->cardRect(id), place);
    app->reorderNote(list()->idsInView()[3], list()->idsInView()[1]);
    EXPECT_EQ(list()->cardRect(id), place);

    app->showNote("note-557");
    EXPECT_TRUE(isWhollyInView("note-557"));
    window = Ui::show(new NotesView(app.state()), {1100, 760});
    EXPECT_TRUE(isWhollyInView("note-557"));
    app->createNote();
    EXPECT_TRUE(isWhollyInView(app->selectedNoteID()));
}

TEST_F(NoteCards, AKeyRepaintsItsOwnCardAtMost)
{
    app.now = systemTime();
    clickCard(ids[1]);
    editor()->setFocus();
    settle();
    QRegion painted;
    QObject listener;
    onEvent(&listener, list()->viewport(), {QEvent::Paint},
        [&](QEvent& event) { painted += static_cast<QPaintEvent&>(event).region(); });

    Ui::type("x");
    EXPECT_EQ(std::exchange(painted, {}), QRegion(list()->cardRect(ids[1])));
    Ui::press(Qt::Key_End, Qt::ControlModifier);
    Ui::type("x");
    EXPECT_TRUE(painted.isEmpty());

    const int below = list()->cardRect(ids[2]).top();
    chooseFromCardMenu(ids[1], "Nur Titel anzeigen");
    EXPECT_LT(list()->cardRect(ids[2]).top(), below);
    chooseFromActions("In der Liste zeigen");
    EXPECT_EQ(list()->cardRect(ids[2]).top(), below);
}

TEST_F(NoteCards, AToDoNoteShowsItsProgress)
{
    app->createNote(NoteType::todo);
    for (const auto& [body, summary, symbol] :
        {std::tuple("nothing", "0/0 erledigt", "checklist"), {"- [x] a\n- [ ] b", "1/2 erledigt", "checklist"},
            {"- [x] a\n- [x] b", "2/2 erledigt", "checkmark.square.fill"}}) {
        app->updateSelectedBody(body);
        const auto content = NoteCard::Content::of(app.state(), app->selectedNoteID());
        EXPECT_EQ(content.summary, summary);
        EXPECT_EQ(content.summarySymbol, symbol);
    }
}

TEST(DateLabel, IsTheMoreExactTheNearerTheDayIs)
{
    const QDate thursday(2026, 3, 12);
    for (const auto& [daysAgo, german, english] : {std::tuple(0, "Heute · 09:05", "Today · 09:05"),
             {1, "Gestern", "Yesterday"}, {3, "Mo. · 09:05", "Mon · 09:05"}, {4, "08. März", "March 8"}}) {
        const Timestamp time = Dates::at(thursday.addDays(-daysAgo), {9, 5});
        LocState::effective = Loc::de;
        EXPECT_EQ(DateLabel::string(time, thursday), german);
        LocState::effective = Loc::en;
        EXPECT_EQ(DateLabel::string(time, thursday), english);
    }
}

} // namespace
} // namespace penvar
