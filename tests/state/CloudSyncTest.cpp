#include "support/CloudFixture.h"
#include "support/ScriptedServer.h"

#include <gmock/gmock.h>

namespace penvar {
namespace {

using testing::IsEmpty;

class CloudSyncing : public CloudFixture {
protected:
    /// Edits a first-run note and task on `a`, and deletes another note, all before `b` exists.
    void editFirstRunRows()
    {
        // Changes are stamped with the device's clock, so moving it first dates all three of these
        // a day after `start`.
        a.now = start + day;
        a->updateNoteTitle(note, "Mine");
        a->toggleTodo("t1");
        a->deleteNote(otherNote);
    }

    void expectTheEditsOn(CloudDevice& device)
    {
        EXPECT_EQ(device.title(note), "Mine");
        EXPECT_EQ(device.title(otherNote), "<none>");
        EXPECT_TRUE(device->todos().first().done);
    }
};

TEST_F(CloudSyncing, NewestWinsAndATieGoesToTheService)
{
    a.signIn();
    b.signIn();
    // Both times are offsets from the same `start`, so equal arguments make an exact tie. A syncs
    // before B, and its second sync fetches the outcome in case B won.
    const auto conflict = [&](Timestamp timeOfA, Timestamp timeOfB) {
        a.now = start + timeOfA;
        b.now = start + timeOfB;
        a->updateNoteTitle(note, "A");
        b->updateNoteTitle(note, "B");
        EXPECT_TRUE(a.sync() && b.sync() && a.sync());
        EXPECT_EQ(a.title(note), b.title(note));
        return a.title(note);
    };
    EXPECT_EQ(conflict(20, 10), "A");
    EXPECT_EQ(conflict(30, 40), "B");
    // With 50 on both clocks, A's title is already at the service when B's arrives, so B has to
    // give way although its edit was made last in the code.
    EXPECT_EQ(conflict(50, 50), "A");
    EXPECT_EQ(account().record("note", note)["updated"].toDouble(), start + 50);
    EXPECT_EQ(account().record("note", note)["data"][u"title"], "A")
        << "an account without a vault holds plain records";
    // The edits that B lost must not stay marked as unsent, or B would offer them again at its
    // next sync.
    EXPECT_THAT(*b->db.dirtyCloudRecords(), IsEmpty());
}

TEST_F(CloudSyncing, TidyingUpOnOneDeviceDoesNotUndoTheWritingOnAnother)
{
    a.signIn();
    b.signIn();
    // Neither action touches the title. The lambdas look up the first note and the notebook when
    // they run, so the second one sees the state after the first round's syncs.
    const std::pair<QString, std::function<bool()>> tidyings[] = {
        {"reordered", [&] { return b->reorderNote(otherNote, b->notes.firstID()); }},
        {"notebook deleted", [&] { return b->deleteNotebook(b->notes.find(note)->notebookID); }},
    };
    a.now = b.now;
    for (const auto& [title, tidyUp] : tidyings) {
        *a.now += day;
        a->updateNoteTitle(note, title);
        // B acts one second after A's edit without having read it. If the later row won as a
        // whole, B's old title would replace A's.
        b.now = *a.now + 1;
        ASSERT_TRUE(tidyUp());
        ASSERT_TRUE(a.sync() && b.sync() && a.sync());
        EXPECT_EQ(a.title(note), title);
        EXPECT_EQ(b.title(note), title);
    }
    EXPECT_EQ(a->notes.firstID(), otherNote);
}

TEST_F(CloudSyncing, ADeletedNoteThatIsRestoredFromANotebookFileStays)
{
    a.signIn();
    // This is a copy, because the note itself is deleted before its text is compared.
    const Note lost = *a->notes.find(note);
    const QString backup = a.folder.filePath("backup.penvar");
    ASSERT_TRUE(a->exportNotebook(lost.notebookID, backup));
    // The clock is not moved again before the import, so a later time on the clock cannot be what
    // keeps the restored note.
    a.now = start + day;
    ASSERT_TRUE(a->deleteNote(note) && a.sync());

    ASSERT_TRUE(a->importNotebook(backup) && a.sync());
    // Counting by text finds the note whatever id the import gives it, and the count of 1 rules
    // out both a loss and a duplicate.
    EXPECT_EQ(std::ranges::count(a->notes.all(), lost.body, &Note::body), 1);
}

TEST_F(CloudSyncing, FirstRunRowsOfANewDeviceYieldToOlderEdits)
{
    editFirstRunRows();
    a.signIn();
    // A detour through another account does not turn them into the user's work.
    b.signIn("typo@penvar.example");
    b->logoutCloud();
    b.signIn();
    ASSERT_TRUE(a.sync());
    expectTheEditsOn(a);
    expectTheEditsOn(b);
}

TEST_F(CloudSyncing, FirstRunRowsYieldAlsoWhenTheyReachTheServiceFirst)
{
    editFirstRunRows();
    b.signIn();
    a.signIn();
    // Signing in already exchanges records: B sent its seeded rows first and A its edits second,
    // so B needs one more sync to see them.
    ASSERT_TRUE(b.sync());
    expectTheEditsOn(a);
    expectTheEditsOn(b);
}

TEST_F(CloudSyncing, AnEditBackToTheFirstRunContentCountsAsAnEdit)
{
    // The task starts open. A ticks it and B opens it again, which equals the seeded value, yet A
    // must take it as B's change and not as an untouched row.
    a->toggleTodo("t1");
    a.signIn();
    a->logoutCloud();
    b.signIn();
    b->toggleTodo("t1");
    ASSERT_TRUE(b.sync());
    a.signIn();
    EXPECT_FALSE(a->todos().first().done);
}

TEST_F(CloudSyncing, AFirstRunRowIsNotSentOverACopyThatCouldNotBeWritten)
{
    editFirstRunRows();
    a.signIn();
    // The text is the condition of a database trigger, so on B just the write that ticks "t1"
    // fails and the other rows can still be saved.
    b.failOn("UPDATE ON todos WHEN new.id='t1' AND new.done=1");
    b.signIn();
    EXPECT_EQ(b.failure(), "Some records could not be saved");
    // B still holds the open task at this point. Had it sent that row, the service would now show
    // 0.
    EXPECT_EQ(account().record("todo", "t1")["data"][u"done"], 1);
}

TEST_F(CloudSyncing, WhatDoesNotOpenUnderTheKeyIsRefusedAndNamedWhileTheRestSyncs)
{
    // Entries in braces are evaluated in order, so the call in the first one has set up the
    // encryption before the second reads the other note's envelope.
    const QList<std::pair<QString, QJsonValue>> faults{{"plain text", encryptBothAfterAPlainNote()},
        {"another record's envelope", account().record("note", otherNote)["data"]},
        {"an envelope of another version", QJsonObject{{"e2ee", 2}}}, {"no data", QJsonObject()}};
    for (const auto& [what, data] : faults) {
        SCOPED_TRACE(what.toStdString());
        forgeNote(data);
        // A valid change goes along in each round, which shows that the refused record does not
        // hold back the others in the same answer.
        a->updateNoteTitle(otherNote, "Arrives after " + what);
        a.sync();

        EXPECT_FALSE(b.sync());
        EXPECT_EQ(b.failure(), "Refused, not sealed with the account's key: “Leseliste”");
        EXPECT_EQ(b.title(note), "Leseliste");
        EXPECT_EQ(b.title(otherNote), "Arrives after " + what);
        EXPECT_EQ(b.cursor(), QString::number(account().cursor())) << "a forgery does not stop the sync";
    }
}

TEST_F(CloudSyncing, ARecordThatCannotBeWrittenIsFetchedAgain)
{
    a.signIn();
    b.signIn();
    a->updateNoteTitle(note, "Refused");
    a->toggleTodo("t1");
    ASSERT_TRUE(a.sync());

    b.failOn("UPDATE ON notes");
    EXPECT_FALSE(b.sync());
    // The task came in the same sync as the note that could not be written, and it stays saved.
    EXPECT_TRUE(b->todos().first().done);
    b.restart();
    // A has sent nothing new, so the title can reach B only if B asks for the same record once
    // more.
    EXPECT_TRUE(b.sync());
    EXPECT_EQ(b.title(note), "Refused");
}

TEST_F(CloudSyncing, TextTypedDuringARequestSurvivesItsAnswer)
{
    encryptBoth();
    a->updateNoteTitle(note, "Older");
    ASSERT_TRUE(a.sync());
    b->selectedNoteID = note;

    // B's request leaves before the text is typed, and its answer brings A's new title for the
    // very note being edited.
    auto sync = withAnswerHeld([&] { return b->syncCloud(); });
    b->updateSelectedBody("typed meanwhile");
    cloud.releaseAnswers();
    finish(std::move(sync));

    EXPECT_EQ(b->selectedNote()->body, "typed meanwhile");
    EXPECT_TRUE(b.sync() && a.sync());
    EXPECT_EQ(a->notes.find(note)->body, "typed meanwhile");
}

TEST_F(CloudSyncing, AnEditOfARowThatIsOnItsWayIsSentNextTime)
{
    encryptBoth();
    a->selectedNoteID = note;
    a->updateSelectedBody("First");
    auto sync = withAnswerHeld([&] { return a->syncCloud(); });
    a->updateSelectedBody("Second");
    EXPECT_TRUE(a->syncCloud().isReady()) << "a second sync waits for the first";
    cloud.releaseAnswers();
    finish(std::move(sync));
    // `finish` waits for the first sync, and this waits for one that may follow it, so that the
    // row is read at rest.
    a.waitForSync();

    EXPECT_EQ(a->db.loadNoteRow(note)->note.body, "Second") << "written before the answer was applied";
    EXPECT_TRUE(a.sync() && b.sync());
    EXPECT_EQ(b->notes.find(note)->body, "Second");
}

TEST_F(CloudSyncing, NeitherAnEmptyPollNorAnEchoReloadsAnything)
{
    encryptBoth();
    // Only a reload would bring this row to light.
    ASSERT_TRUE(a->db.applyCloudRecord({.kind = "todo", .id = "unseen", .data = {{"text", "x"}}}));
    a->updateNoteTitle(note, "Sent");
    ASSERT_TRUE(a.sync());

    int wakes = 0;
    QObject owner;
    // The condition adds 0 or 1, so `wakes` counts the runs of the observer that find a finished
    // sync and an open vault.
    observe(&owner, [&] { wakes += a->cloudStatus().lastSync && a->e2eeUnlocked(); });
    int requests = 0;
    cloud.tamper = [&](auto&, auto&) { ++requests; };
    a->cloudAutoSyncEnabled = true;
    a.now = start + 20;
    a->pollCloud();
    a.waitForSync();
    settle();

    EXPECT_EQ(requests, 1);
    EXPECT_EQ(wakes, 1);
    // A reload would make the list one longer than the seeded one, because "unseen" was written
    // straight to the database.
    EXPECT_EQ(a->todos().size(), SeedData::todos().size());
}

TEST_F(CloudSyncing, AChangeSyncsByItself)
{
    a.signIn();
    a->cloudAutoSyncEnabled = true;
    a->updateNoteTitle(note, "Unprompted");
    EXPECT_TRUE(waitUntil([&] { return account().record("note", note)["data"][u"title"] == "Unprompted"; }));
}

TEST_F(CloudSyncing, AFailedRequestShowsInTheStatusAndKeepsTheChange)
{
    encryptBoth();
    a->updateNoteTitle(note, "Kept");
    // It answers whatever reaches it with success, so a redirect that was followed would show up
    // in its `requests`.
    ScriptedServer stranger([](const HttpRequest&) { return ScriptedServer::answer(200, "{}"); });
    const CloudService::Answer redirected{307, {}, "Location: " + stranger.url("/api/sync").toEncoded() + "\r\n"};
    const QString service = QUrl(cloud.url()).authority();
    const QString unreadable = "The answer of " + service + " could not be read.";
    const QList<std::pair<CloudService::Answer, QString>> answers{{{200, "<html>"}, unreadable},
        {{200, "{}"}, unreadable}, {{502, "<html>"}, "The server " + service + " reports error 502."},
        {CloudService::failure(500, "down"), "The server " + service + " reports error 500 (down)."},
        {redirected, "The server " + service + " redirected to a foreign address."}};
    for (const auto& entry : answers) {
        cloud.tamper = [&](auto&, CloudService::Answer& answer) { answer = entry.first; };
        EXPECT_FALSE(a.sync());
        EXPECT_EQ(a.failure(), entry.second);
    }
    EXPECT_TRUE(stranger.requests.isEmpty());
    inject(Fault::lostAnswer);
    EXPECT_FALSE(a.sync());
    EXPECT_EQ(a.failure(), "The answer of " + service + " broke off.");
    // Five bad answers and a lost one later, the renamed note is still the one row waiting to be
    // sent.
    EXPECT_EQ(a->db.dirtyCloudRecords()->size(), 1);
}

TEST_F(CloudSyncing, AnAnswerThatIsNotTheProtocolsAppliesNothing)
{
    a.signIn();
    const QString cursor = a.cursor();
    QJsonObject newer = account().record("note", note);
    // The forged record is a day newer than the real one, so it would win if it were merged. The
    // old title below therefore shows that the answer was turned down, not outvoted.
    newer["updated"] = newer["updated"].toDouble() + day;
    QJsonObject data = newer["data"].toObject();
    data["title"] = "Taken from a bad answer";
    newer["data"] = data;
    const QJsonArray records{newer};
    const QJsonArray resultForTheNote{QJsonObject{{"status", "ok"}, {"record", newer}}};
    const struct {
        const char* what;
        bool withAnEdit;
        QJsonObject answer;
    } cases[] = {
        {"nothing right", false, {{"cursor", "x"}, {"records", 5}, {"results", QJsonObject()}}},
        {"no cursor", false, {{"records", records}, {"results", QJsonArray()}}},
        {"a cursor with a fraction", false, {{"cursor", 7.5}, {"records", records}, {"results", QJsonArray()}}},
        {"a cursor below 0", false, {{"cursor", -7}, {"records", records}, {"results", QJsonArray()}}},
        {"a record that is no object", false, {{"cursor", 7}, {"records", QJsonArray{5}}, {"results", QJsonArray()}}},
        {"no results", false, {{"cursor", 7}, {"records", records}}},
        {"a result for nothing sent", false, {{"cursor", 7}, {"records", records}, {"results", resultForTheNote}}},
        {"a result for another record", true, {{"cursor", 7}, {"records", records}, {"results", resultForTheNote}}},
        {"a result missing", true, {{"cursor", 7}, {"records", records}, {"results", QJsonArray()}}},
    };
    for (const auto& row : cases) {
        if (row.withAnEdit)
            a->toggleTodo("t1");
        cloud.tamper = [&](const CloudService::Request& request, CloudService::Answer& answer) {
            // A sync looks first, with no records, and then sends. In the cases with an edit the
            // look gets its true answer and the send gets the false one.
            const bool sends = !QJsonDocument::fromJson(request.body)["records"].toArray().isEmpty();
            if (request.path == "/api/sync" && sends == row.withAnEdit)
                answer = {200, QJsonDocument(row.answer).toJson()};
        };
        EXPECT_FALSE(a.sync()) << row.what;
        EXPECT_EQ(a.failure(), "The answer of " + QUrl(cloud.url()).authority() + " could not be read.") << row.what;
        EXPECT_EQ(a.title(note), "Leseliste") << row.what;
        EXPECT_EQ(a.cursor(), cursor) << row.what;
    }
    // Both cases with an edit toggle the same task, so one row is waiting and not two.
    EXPECT_EQ(a->db.dirtyCloudRecords()->size(), 1);
    cloud.tamper = {};
    EXPECT_TRUE(a.sync());
}

TEST_F(CloudSyncing, ANotebookThatArrivesWithoutANameIsNamedAllgemein)
{
    a.signIn();
    b.signIn();
    // As an earlier version could leave it, or another client send it.
    const Notebook nameless{"nb-leer", " \n\t", "22e6ff", 4};
    // The row goes straight into the database, past `addNotebook`, so that a name of nothing but
    // white space can get out to the service.
    ASSERT_TRUE(b->db.upsertNotebook(nameless));
    ASSERT_TRUE(b.sync() && a.sync());
    EXPECT_EQ(a->notebook(nameless.id)->name, "Allgemein");
}

} // namespace
} // namespace penvar
