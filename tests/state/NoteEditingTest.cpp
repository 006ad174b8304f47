/*
 * Follows an edit from typing to the store. updateSelectedBody() changes the cached note at once,
 * while store, preview and tags come after a pause, or the save comes sooner when the note is left
 * or a flush is asked for. The tests compare the cache in app->notes with rows read from app->db,
 * and cover edits the store refuses, rows that vanish meanwhile and bodies large enough for a
 * background write.
 */
#include "support/TestState.h"
#include "support/Wait.h"

namespace penvar {
namespace {

using testing::ElementsAre;

struct NoteEditing : testing::Test {
    // Reads past the cache. The row must exist for value(), so tests of a deleted note ask
    // loadNoteRow() itself.
    QString storedBody(const QString& id) { return app->db.loadNoteRow(id).value().note.body; }

    TestState app;
    // Declared after app, from which it is read. It keeps naming the note selected at the start
    // when the selection moves on.
    const QString first = app->selectedNoteID();
};

TEST_F(NoteEditing, AnEditShowsAtOnceAndReachesStorePreviewAndTagsAfterAPause)
{
    app->updateSelectedBody("New #alpha");
    EXPECT_EQ(app->notes.excerpt(first), "New #alpha");
    EXPECT_NE(storedBody(first), "New #alpha");
    EXPECT_NE(app->previewBody(), "New #alpha");

    EXPECT_TRUE(waitUntil([&] { return app->previewBody() == "New #alpha" && app->sidebarTags().contains("alpha"); }));
    EXPECT_EQ(storedBody(first), "New #alpha");
    EXPECT_THAT(app->notes.idsTagged("alpha"), ElementsAre(first));
}

TEST_F(NoteEditing, TypingWithoutAPauseIsSavedAllTheSame)
{
    QString typed = "x";
    EXPECT_TRUE(waitUntil([&] {
        // Each poll types another key, so no pause ever comes. A delay that began anew with every
        // key would put off the save for good.
        app->updateSelectedBody(typed += 'x');
        return storedBody(first).startsWith("xx");
    }));
}

TEST_F(NoteEditing, ANoteDatedAheadOfThisClockShowsTheTimeThatTheStoreGivesItsEdit)
{
    app.now = 1'800'000'000;
    Note ahead = app->notes.row(first).value().note;
    ahead.updated = *app.now + 3600;
    ASSERT_TRUE(app->db.upsertNote(ahead, 0));
    app->reloadContentFromDB();

    app->updateSelectedBody("Written here");
    ASSERT_TRUE(app->flushNotePersist());
    const Timestamp shown = app->notes.row(first).value().note.updated;
    // The row is dated 1'800'003'600, an hour ahead. An edit stamped with this clock would look
    // older than the text it replaces, so its time has to go beyond that, and the cache must show
    // the same time as the store.
    EXPECT_GT(shown, *app.now + 3600);
    EXPECT_EQ(shown, app->db.loadNoteRow(first).value().note.updated);
}

TEST_F(NoteEditing, LeavingTheNoteSavesItAndItsTagStillArrives)
{
    app->updateSelectedBody("#alpha");
    app->selectedNoteID = "leseliste";
    // Read without waiting: the change of selection itself has saved the edit.
    EXPECT_EQ(storedBody(first), "#alpha");
    EXPECT_TRUE(app->previewBody().startsWith("# Leseliste"));
    EXPECT_TRUE(waitUntil([&] { return app->sidebarTags().contains("alpha"); }));
    // The late tag update belongs to the note that was left and must not bring its text back into
    // the preview.
    EXPECT_TRUE(app->previewBody().startsWith("# Leseliste"));
}

TEST_F(NoteEditing, EditsThatTheStoreRefusesStayPendingAndAreReportedOnce)
{
    app.setStoreWritable(false);
    app->updateSelectedBody("one");
    app->selectedNoteID = "leseliste";
    EXPECT_EQ(app->alerts().size(), 1);
    // With the alert gone, any further report of the same trouble would show up in the check
    // below.
    app->dismissAlert();
    app->updateSelectedBody("two");
    app->updateNoteTitle("roadmap-q3", "three");
    // The reload reads the old rows, over which the pending edits have to be laid again.
    app->reloadContentFromDB();
    EXPECT_FALSE(app->prepareToQuit());
    EXPECT_TRUE(app->alerts().isEmpty());
    EXPECT_EQ(app->notes.find(first)->body, "one");

    app.setStoreWritable(true);
    EXPECT_TRUE(app->prepareToQuit());
    app.restart();
    EXPECT_EQ(storedBody(first), "one");
    EXPECT_EQ(storedBody("leseliste"), "two");
    EXPECT_EQ(app->notes.find("roadmap-q3")->title, "three");
}

TEST_F(NoteEditing, APendingEditOutlivesTheRemovalOfItsRowButNotItsOwnDeletion)
{
    app->updateSelectedBody("precious");
    // Takes the row away as a deletion from another device would, while the edit is still unsaved.
    ASSERT_TRUE(app->db.applyCloudRecord({.kind = "note", .id = first, .deleted = true}));
    app.setStoreWritable(false);
    app->reloadContentFromDB();
    EXPECT_EQ(app->selectedNote()->body, "precious");

    app.setStoreWritable(true);
    app->updateSelectedBody("last words");
    ASSERT_TRUE(app->deleteNote(first));
    // Deleting the note here drops its pending edit too; otherwise this flush would write the row
    // back.
    EXPECT_TRUE(app->flushNotePersist());
    EXPECT_FALSE(app->db.loadNoteRow(first));
    EXPECT_EQ(app->selectedNoteID(), "roadmap-q3");
}

TEST_F(NoteEditing, TypingAndReloadingWakeOnlyThoseWhoReadTheNote)
{
    QObject owner;
    int listUpdates = 0;
    int noteUpdates = 0;
    QStringList edited;
    observe(&owner, [&] {
        ++listUpdates;
        app->filteredNoteIDs();
        app->notes.count("nb-arbeit");
        app->notes.excerpt("leseliste");
        app->sidebarTags();
        app->notebooks();
    });
    observe(&owner, [&] { noteUpdates += app->selectedNote() != nullptr; });
    app->notes.onEdited(&owner, [&](const QString& id) { edited.append(id); });

    app.now = systemTime() + 1'000'000;
    app->updateSelectedBody("typed");
    app->reloadContentFromDB();
    flushObservers();
    // The first run counts, so 1 means that the list was not woken, and the 2 below that the edit
    // and the reload together woke the note's reader once.
    EXPECT_EQ(listUpdates, 1);
    EXPECT_EQ(noteUpdates, 2);
    EXPECT_THAT(edited, ElementsAre(first));

    app->moveNote("ideen-dump", "nb-arbeit");
    flushObservers();
    EXPECT_EQ(listUpdates, 2);
}

TEST_F(NoteEditing, ALargeNoteIsWrittenWhileTypingGoesOnAndStoredAsTypedBeforeWhatFollows)
{
    // The condition never holds, so this waits out the full length while timers and background
    // writes go on.
    const auto pause = [](std::chrono::milliseconds length) { std::ignore = waitUntil([] { return false; }, length); };
    // Large enough to be written in the background, and each key after the save delay, so that it may fall into a
    // write.
    QString typed(3 << 20, u'x');
    for (const char key : {'a', 'b', 'c'}) {
        app->updateSelectedBody(typed += QChar(key));
        pause(std::chrono::milliseconds(450));
    }
    EXPECT_TRUE(waitUntil([&] { return storedBody(first) == typed; }));

    // A write under way ends before anything that follows it, which it cannot undo.
    app->updateSelectedBody(typed += 'd');
    pause(std::chrono::milliseconds(420));
    app->updateSelectedBody(typed += 'e');
    ASSERT_TRUE(app->deleteNote(first));
    // Time enough for a write begun before the deletion to end; it must neither restore the row
    // nor raise an alert.
    pause(std::chrono::seconds(3));
    EXPECT_FALSE(app->db.loadNoteRow(first));
    EXPECT_TRUE(app->alerts().isEmpty());
}

} // namespace
} // namespace penvar
