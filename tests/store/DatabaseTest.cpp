/*
 * Checks the store at the level of rows: what is written comes back, each local change is marked
 * for the next sync, and records from the service arrive without that mark. Local writes go
 * through the upsert, delete and order methods, while applyCloudRecord plays the part of the
 * service; several tests alternate the two on one row to see which times, marks and contents win.
 * Other tests open files that are older, damaged, foreign, locked or full, and check that a
 * failure is reported and leaves no partial write.
 */
#include "store/Database.h"

#include "platform/Files.h"
#include "platform/TemporaryFolder.h"

namespace penvar {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using Table = Database::Table;

// Members are initialised in the order of declaration, so the folder must come before the paths
// taken from it, and the time before the store whose clock reads it. The clock refers to the
// member, so a test that changes it changes the store's time.
struct DatabaseTest : testing::Test {
    RecordMeta noteMeta(const QString& id = "n") { return db.localRecordMeta("note", id).value(); }

    TemporaryFolder folder;
    QString otherPath = folder.filePath("other");
    Timestamp now = 1000;
    Database db{folder.filePath("store"), Database::Mode::store, [this] { return now; }};
    Note note{"n", "Title", "nb", {"a", "b"}, 10, 20, "Body", true, NoteType::todo};
};

TEST_F(DatabaseTest, EveryRecordComesBackAsItWasWritten)
{
    // The zero character would cut off text handled as a C string, the quote would end an SQL
    // literal, and the emoji needs two UTF-16 units.
    note.body = QString("before") + QChar(0) + "after'); DROP TABLE notes; -- 😀";
    const Notebook notebook{"nb", "Name", "ff2d78", 3};
    const Todo todo{"t", "Text", true, TodoGroup::uebermorgen, "Do", Priority::mittel, "tag", true};
    const PlannerEvent entry{"e", 4, "09:00", "Title", "22e6ff"};
    // Five billion bytes do not fit into 32 bits.
    const Attachment attachment{"a", "n", "file.pdf", "application/pdf", 5'000'000'000, 30};
    const DAVAccount account{"dav", "Label", "https://host", "user", "/principal", "/home", 2};
    const CalEvent event{
        "id", "cal", "uid", "href", "etag", "Sum", 1, 2, true, "loc", "notes", "rule", "raw", false, true, 3};
    ASSERT_TRUE(db.upsertNotebook(notebook) && db.upsertNote(note, 0) && db.upsertTodo(todo, 0)
        && db.upsertEvent(entry, 0) && db.upsertAttachment(attachment) && db.upsertDAVAccount(account)
        && db.upsertDAVEvent(event));
    EXPECT_EQ(db.loadDAVAccounts(), QList{account});
    EXPECT_EQ(db.loadDAVEvents(), QList{event});

    // The content must also survive the way to another device.
    Database other(otherPath);
    const QList<CloudRecord> records = db.dirtyCloudRecords().value();
    QStringList kinds;
    for (const CloudRecord& record : records) {
        kinds.append(record.kind);
        ASSERT_TRUE(other.applyCloudRecord(record));
    }
    // Notebooks come before the notes that refer to them, and notes before their attachments.
    // Calendar accounts and events were written too but are not among the records to send.
    EXPECT_THAT(kinds, ElementsAre("notebook", "note", "todo", "event", "attachment"));
    for (Database* each : {&db, &other}) {
        EXPECT_EQ(each->loadNotebooks(), QList{notebook});
        EXPECT_EQ(each->loadNotes(), QList{note});
        EXPECT_EQ(each->loadTodos(), QList{todo});
        EXPECT_EQ(each->loadEvents(), QList{entry});
        EXPECT_EQ(each->loadAttachments("n"), QList{attachment});
    }
    EXPECT_THAT(other.dirtyCloudRecords().value(), IsEmpty());
    ASSERT_TRUE(other.markAllContentDirty());
    // Marking the rows must change nothing but the mark. Equal records show that neither their
    // times nor their contents were altered on the way.
    EXPECT_EQ(other.dirtyCloudRecords(), records);
}

TEST_F(DatabaseTest, EveryLocalChangeMovesTheRowForwardEvenWhenTheClockIsBehind)
{
    // Each change is paired with the time it proposes. Reassigning notes proposes none, so it is
    // expected to move a row by the smallest step only.
    const std::pair<std::function<bool()>, Timestamp> changes[] = {
        {[&] { return db.upsertNote(note, 0); }, now},
        {[&] { return db.softDelete(Table::notes, "n"); }, now},
        {[&] { return db.reassignNotes("nb", "other"); }, 0},
        {[&] { return db.setNoteOrder({"n"}); }, now},
    };
    for (const auto& [change, proposed] : changes) {
        for (const Timestamp stored : {5000.0, 5.0}) {
            // The record replaces the row even when its time is lower, which resets the row for
            // each round, and it puts the note back into the notebook that reassignNotes looks
            // for.
            ASSERT_TRUE(db.applyCloudRecord({"note", "n", stored, false, {{"notebook_id", "nb"}}}));
            note.updated = now;
            ASSERT_TRUE(change());
            const RecordMeta meta = noteMeta();
            // With the clock at 1000, a row stored at 5000 moves to 5000.001 and one stored at 5
            // moves to 1000. Without the small step, a change made under a slow clock would look
            // older than the row it replaces.
            EXPECT_EQ(meta.updated, std::max(proposed, stored + 0.001));
            EXPECT_TRUE(meta.dirty);
        }
    }
    ASSERT_TRUE(db.upsertNote({.id = "undated"}, 0));
    EXPECT_EQ(noteMeta("undated").updated, 0.001);
}

TEST_F(DatabaseTest, SavingKeepsPlaceAndCreationTimeAndRevivesATombstone)
{
    // Two notes share position 2, so their creation times, 5 and 10, decide the order between
    // them.
    ASSERT_TRUE(db.upsertNote(note, 2) && db.upsertNote({.id = "older", .created = 5}, 2)
        && db.upsertNote({.id = "first", .created = 99}, -1) && db.softDelete(Table::notes, "n"));
    EXPECT_EQ(db.loadNotes()->size(), 2);
    // The deleted note still occupies its ID, so a new note must not be given it.
    EXPECT_EQ(db.freeID(Table::notes, "n"), "n1");

    note.created = 1;
    // Neither the position -5 nor the creation time 1 may be adopted, since either would put the
    // note ahead of "older". The revived row keeps position 2 and time 10.
    ASSERT_TRUE(db.upsertNote(note, -5));
    EXPECT_THAT(
        *db.loadNotes(), ElementsAre(Field(&Note::id, "first"), Field(&Note::id, "older"), Field(&Note::created, 10)));
}

TEST_F(DatabaseTest, AFreeIDCountsUpTheNumberAtItsEnd)
{
    ASSERT_TRUE(db.upsertNote({.id = "notiz-98"}, 0) && db.upsertNote({.id = "notiz-99"}, 0));
    EXPECT_EQ(db.freeID(Table::notes, "notiz-97"), "notiz-97");
    // 98 and 99 are taken, so the search goes on to 100. The ending is counted as a number, which
    // lets it gain a digit.
    EXPECT_EQ(db.freeID(Table::notes, "notiz-98"), "notiz-100");
}

TEST_F(DatabaseTest, RecordsWithStrangeValuesOrKindsDoNoHarm)
{
    // Values of the wrong type or spelling fall back one by one while the rest of the record is
    // kept: the text becomes empty, the priority the lowest, and the position 2.7 is cut to 2.
    ASSERT_TRUE(db.applyCloudRecord(
        {"todo", "t", 1, false, {{"done", true}, {"position", 2.7}, {"text", 5}, {"prio", "HOCH"}}}));
    ASSERT_TRUE(db.applyCloudRecord({"note", "n", 1, false, {{"position", 1e300}}}));
    // An unknown kind is reported as applied although nothing is stored, so it cannot hold up the
    // records that follow.
    ASSERT_TRUE(db.applyCloudRecord({"meta; --", "t", 1, true, {}}));
    EXPECT_EQ(
        db.loadTodos(), (QList{Todo{.id = "t", .done = true, .group = TodoGroup::ohne, .prio = Priority::niedrig}}));
    EXPECT_EQ(db.scalarInt("SELECT position FROM todos").value(), 2);
    EXPECT_EQ(db.loadNotes(), QList{(Note{.id = "n", .updated = 1})});
}

TEST_F(DatabaseTest, ANotebookRecordWithoutANameIsGivenOne)
{
    const QJsonValue names[] = {QJsonValue::Undefined, "", "   ", "\n", "\r\n\t\u2028", 5};
    for (const QJsonValue& name : names) {
        ASSERT_TRUE(db.applyCloudRecord({"notebook", "nb", 1, false, {{"name", name}, {"color", "22e6ff"}}}));
        EXPECT_EQ(db.loadNotebooks(), QList{(Notebook{"nb", "Allgemein", "22e6ff"})}) << name.toString().toStdString();
    }
    // Blanks only matter for deciding whether there is a name at all. A name with other characters
    // in it is stored with its surrounding blanks.
    ASSERT_TRUE(db.applyCloudRecord({"notebook", "nb", 1, false, {{"name", " Reisen\n"}}}));
    EXPECT_EQ(db.loadNotebooks()->value(0).name, " Reisen\n");
}

TEST_F(DatabaseTest, ATombstoneStaysUntilItIsSynced)
{
    // The purge must pass over this row, because the service has not yet heard of the deletion and
    // would otherwise never learn of it.
    ASSERT_TRUE(db.upsertNote(note, 0) && db.softDelete(Table::notes, "n") && db.purgeSyncedTombstones());
    const CloudRecord tombstone = db.dirtyCloudRecords()->at(0);
    EXPECT_TRUE(tombstone.deleted);
    EXPECT_EQ(tombstone.data["body"], "Body");
    // Applying the tombstone stands for the service having it, after which it no longer waits to
    // be sent.
    ASSERT_TRUE(db.applyCloudRecord(tombstone));
    EXPECT_EQ(db.rowCount(Table::notes), 0);
}

TEST_F(DatabaseTest, RemovingAnAccountTakesOnlyItsOwnCalendarsAndEvents)
{
    // An event names only its calendar, so the account's events have to be found through its
    // calendars: e1 belongs to c1, and c1 to a1.
    ASSERT_TRUE(db.exec("INSERT INTO dav_calendars(id,account_id) VALUES('c1','a1'),('c2','a2')")
        && db.upsertDAVAccount({.id = "a1"}) && db.upsertDAVEvent({.id = "e1", .calendarID = "c1"})
        && db.upsertDAVEvent({.id = "e2", .calendarID = "c2"}) && db.deleteDAVAccount("a1"));
    EXPECT_THAT(*db.loadDAVAccounts(), IsEmpty());
    EXPECT_THAT(*db.loadDAVCalendars(), ElementsAre(Field(&DAVCalendar::id, "c2")));
    EXPECT_THAT(*db.loadDAVEvents(), ElementsAre(Field(&CalEvent::id, "e2")));
}

TEST_F(DatabaseTest, AnOlderFileGainsWhatItLacksAndItsRowsReadAsClean)
{
    // The table has no column for the dirty mark, the hidden flag or the type, and most values are
    // null. All of them must read as defaults, and no row may be sent merely because the mark was
    // missing.
    ASSERT_TRUE(Connection(otherPath, Connection::Access::readWriteCreate)
                    .exec("CREATE TABLE notes(id TEXT PRIMARY KEY, title, notebook_id, tags, body, created, updated,"
                          " position, deleted); INSERT INTO notes(id,title,deleted) VALUES('old','Old',0)"));
    Database older(otherPath);
    EXPECT_EQ(older.loadNotes(), QList{(Note{.id = "old", .title = "Old"})});
    EXPECT_THAT(older.dirtyCloudRecords().value(), IsEmpty());
}

TEST_F(DatabaseTest, AnOlderVersionFromElsewhereFillsOnlyWhatThisDeviceLeftAlone)
{
    // An older file, with one row as the service holds it and one changed here before the file was updated.
    ASSERT_TRUE(
        Connection(otherPath, Connection::Access::readWriteCreate)
            .exec("CREATE TABLE notes(id TEXT PRIMARY KEY, title, notebook_id, tags, body, created, updated,"
                  " position, deleted, dirty); INSERT INTO notes VALUES('synced','Synced','nb','','old',1,5,0,0,0),"
                  " ('unsent','Unsent','nb','','mine',1,5,0,0,1)"));
    Database store(otherPath, Database::Mode::store, [this] { return now; });
    // The record differs from the stored row in its body, and from the moved row in its notebook
    // as well.
    const auto elsewhere = [](const QString& id, const QString& title) {
        return CloudRecord{"note", id, 6, false,
            {{"title", title}, {"notebook_id", "nb"}, {"tags", ""}, {"body", "theirs"}, {"created", 1}, {"position", 0},
                {"hidden", 0}, {"type", "markdown"}}};
    };
    NoteRow moved = store.loadNoteRow("synced").value();
    // Only the notebook differs from what the service holds, so the title and the body still count
    // as unchanged here.
    moved.note.notebookID = "other";
    ASSERT_TRUE(store.upsertNote(moved.note, 0));
    const RecordMeta movedMeta = store.localRecordMeta("note", "synced").value();

    EXPECT_TRUE(store.takeOlderIntoUnchanged(elsewhere("synced", "Synced")).value());
    const Note merged = store.loadNoteRow("synced")->note;
    EXPECT_EQ(std::pair(merged.notebookID, merged.body), std::pair(QString("other"), QString("theirs")));
    EXPECT_EQ(store.localRecordMeta("note", "synced"), movedMeta) << "still dirty, at its own time";
    // The body was taken over by the first call, so a second one finds nothing to fill in and
    // reports that.
    EXPECT_FALSE(store.takeOlderIntoUnchanged(elsewhere("synced", "Synced")).value());

    // Whatever this device has not told apart is its own whole: a row changed before the update, a row made here.
    ASSERT_TRUE(store.upsertNote({.id = "new", .title = "New", .notebookID = "nb", .body = "mine"}, 1));
    for (const char* id : {"unsent", "new"}) {
        EXPECT_FALSE(store.takeOlderIntoUnchanged(elsewhere(id, "Theirs")).value());
        EXPECT_EQ(store.loadNoteRow(id)->note.body, "mine");
    }
    // Once the row is as the service holds it, the next change is told apart again.
    ASSERT_TRUE(store.setRecordMeta("note", "synced", {.updated = 7}));
    Note renamed = store.loadNoteRow("synced")->note;
    renamed.title = "Renamed";
    ASSERT_TRUE(store.upsertNote(renamed, 0));
    EXPECT_TRUE(store.takeOlderIntoUnchanged(elsewhere("synced", "Synced")).value());
    // Clearing the mark made the row's content the new base for comparison. The notebook "other"
    // is now part of that base, so the record's "nb" replaces it, while the title changed since
    // then stays.
    const Note both = store.loadNoteRow("synced")->note;
    EXPECT_EQ(std::pair(both.title, both.notebookID), std::pair(QString("Renamed"), QString("nb")));
}

TEST_F(DatabaseTest, ADamagedOrForeignFileIsLoggedAndLeftAsItIs)
{
    ASSERT_TRUE(Files::write(folder.filePath("damaged"), QByteArray(5000, 'x')));
    ASSERT_TRUE(
        Connection(folder.filePath("foreign"), Connection::Access::readWriteCreate).exec("CREATE TABLE theirs(x)"));
    for (const char* name : {"damaged", "foreign"}) {
        const auto before = Files::read(folder.filePath(name));
        // The message is written while the store is being opened, so the capture has to start
        // before the constructor runs.
        testing::internal::CaptureStdout();
        Database unusable(folder.filePath(name));
        EXPECT_FALSE(unusable.upsertNote(note, 0));
        EXPECT_FALSE(unusable.loadNotes());
        // The failed flag tells a record that could not be read from one that is not there. The
        // intact store at the end of the test has no settings either, yet reports no failure.
        EXPECT_TRUE(unusable.meta("settings").failed);
        EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("[db] open failed: "));
        EXPECT_EQ(Files::read(folder.filePath(name)), before);
    }
    EXPECT_FALSE(db.meta("settings").failed);
}

TEST_F(DatabaseTest, WritesToALockedOrReadOnlyFileFailAndReadsGoOn)
{
    ASSERT_TRUE(db.upsertNote(note, 0));
    Database readOnly(db.path(), Database::Mode::readOnly);
    Connection rival(db.path(), Connection::Access::readWriteCreate);
    // This takes SQLite's write lock but still lets others read. The first store therefore fails
    // to write because of the lock, the second because of its mode.
    ASSERT_TRUE(rival.exec("BEGIN IMMEDIATE"));
    for (Database* each : {&db, &readOnly}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(each->applyCloudRecord({.kind = "note", .id = "n"}));
        EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("[db] step failed: "));
        EXPECT_EQ(each->loadNotes(), QList{note});
    }
    ASSERT_TRUE(rival.exec("COMMIT"));
    // The refused write must not leave the connection unusable: once the lock is gone, the same
    // store writes again.
    EXPECT_TRUE(db.softDelete(Table::notes, "n"));
}

TEST_F(DatabaseTest, ABatchThatRunsOutOfSpaceLeavesNothingBehind)
{
    // At SQLite's usual 4096 bytes a page, forty pages hold about 160 KB, far less than the
    // million characters written below.
    ASSERT_TRUE(db.exec("PRAGMA max_page_count=40"));
    EXPECT_FALSE(db.transaction([&] {
        // Even a batch that carries on after the failure must not get its later rows in.
        std::ignore = db.upsertNote(note, 0);
        const bool fitted = db.upsertNote({.id = "big", .body = QString(1'000'000, u'x')}, 1);
        // SQLite may roll back a transaction by itself when space runs out, and a later insert
        // would then be committed on its own. This write is attempted before the earlier result is
        // looked at, to show that it does not get in.
        return db.upsertNote({.id = "after"}, 2) && fitted;
    }));
    EXPECT_EQ(db.rowCount(Table::notes), 0);
    // A small write succeeds again, so no broken transaction was left open.
    EXPECT_TRUE(db.upsertNote(note, 0));
}

TEST_F(DatabaseTest, AFailedInnerTransactionTakesBackOnlyItsOwnWrites)
{
    EXPECT_TRUE(db.transaction([&] {
        // The inner batch writes its row and then reports failure, while the outer one reports
        // success. SQLite does not nest BEGIN, so the inner batch needs a way of its own to undo
        // just its part.
        return db.upsertNote(note, 0) && !db.transaction([&] { return db.upsertNote({.id = "inner"}, 1) && false; });
    }));
    EXPECT_EQ(db.loadNotes(), QList{note});
}

} // namespace
} // namespace penvar
