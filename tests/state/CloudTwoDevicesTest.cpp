/*
 * Lets two devices of one account create, edit, move and delete things while one of them is
 * offline, locked or waiting for an answer, and checks that a few rounds of syncing bring both to
 * the right result. Clocks set by hand decide which change is later, and the order of the syncs
 * decides which one reaches the service first. Files travel on two tracks: the row goes with the
 * records, the bytes go as a blob under "/api/blob". What a device still has to upload or delete
 * there is a debt, read through `owed`. Blob work can outlast the sync that started it, which is
 * why many checks wait with `waitUntil`. Faults set on `cloud` stay until they are cleared, so
 * tests lift them before the rounds that must succeed.
 */
#include "support/CloudTwoDevices.h"

namespace penvar {
namespace {

using testing::IsEmpty;

TEST_F(CloudTwoDevices, WhatEachMakesAtTheSameMomentIsKeptOnBoth)
{
    a.signIn();
    b.now = a.now;
    b.signIn();
    syncBoth();
    // Taken after both have synced, so the seeded rows are already merged and the differences
    // below come from the new rows alone.
    const Content before = content(a);

    // The same clock on both, and the same way in each time.
    for (CloudDevice* device : {&a, &b}) {
        CloudDevice& it = *device;
        ASSERT_TRUE(it->createNote());
        ASSERT_TRUE(it->importMarkdownFiles({writeFile(it, "Einkauf.md", "Milch")}));
        ASSERT_TRUE(it->addNotebook("Reisen"));
        ASSERT_TRUE(it->addTodo({.text = "Koffer"}));
        ASSERT_TRUE(it->addPlannerEvent({.weekday = 2, .title = "Zug"}));
    }
    syncBoth();

    const Content after = content(a);
    EXPECT_EQ(content(b), after);
    // Each device makes one empty note and imports one, which gives 2 × 2 = 4. The other kinds
    // gain one per device. A smaller number would mean that rows made at the same moment had
    // shared an id.
    EXPECT_EQ(after.notes.size(), before.notes.size() + 4);
    EXPECT_EQ(after.notebooks.size(), before.notebooks.size() + 2);
    EXPECT_EQ(after.todos.size(), before.todos.size() + 2);
    EXPECT_EQ(after.events.size(), before.events.size() + 2);
}

TEST_F(CloudTwoDevices, TheNoteMadeLastStandsFirstOnBothWhicheverDeviceMadeIt)
{
    a.signIn();
    b.signIn();
    syncBoth();

    // Six in two seconds on one device, and one at the end of them on the other, which has not synced meanwhile.
    QStringList made;
    for (int index = 0; index < 6; ++index) {
        // The times run from 0 to 1.5 seconds past the day, and B's note follows at 1.6.
        // Prepending keeps `made` in the order expected on screen, newest first.
        a.now = start + day + 0.3 * index;
        ASSERT_TRUE(a->createNote());
        made.prepend(a->selectedNoteID());
    }
    b.now = start + day + 1.6;
    ASSERT_TRUE(b->createNote());
    b->updateSelectedBody("from B");
    // Typed text is written with a delay. Flushing it here makes sure that the sync finds it in
    // the database.
    b->flushNotePersist();
    made.prepend(b->selectedNoteID());
    syncBoth();

    EXPECT_EQ(a->notes.ids().first(7), made);
    EXPECT_EQ(b->notes.ids().first(7), made);
    EXPECT_EQ(a->notes.find(made[0])->body, "from B");
}

TEST_F(CloudTwoDevices, ANotebookDeletedOnOneDeviceTakesTheOthersNotesAlongAndKeepsTheirText)
{
    // B's edits come after the deletion, or before it while B could not send them.
    for (const Timestamp edited : {start + 2 * day, start - day}) {
        SCOPED_TRACE(edited);
        // The deletion would carry over into the second pass, so each pass gets a service and
        // devices of its own.
        StandInCloud service;
        CloudDevice first{service, start};
        CloudDevice second{service, start};
        first.signIn();
        second.signIn();
        ASSERT_TRUE(first.sync() && second.sync());

        first.now = start + day;
        ASSERT_TRUE(first->deleteNotebook("nb-ideen"));
        ASSERT_TRUE(first.sync());

        // The deletion is dated `start + day`. In the second pass B's edit is two days older than
        // that, so comparing times alone would throw its text away.
        second.now = edited;
        // B has not synced since the deletion, so the notebook still exists there and can take a
        // new note.
        second->selectedNotebookID = "nb-ideen";
        ASSERT_TRUE(second->createNote());
        const QString added = second->selectedNoteID();
        second->selectedNoteID = otherNote;
        second->updateSelectedBody(second->selectedNote()->body + "\nvon B");
        second->flushNotePersist();

        // Moving a note out of the deleted notebook is a change too. The second round gives it
        // time to go up and reach the other device.
        for (int round = 0; round < 2; ++round)
            ASSERT_TRUE(second.sync() && first.sync());
        for (CloudDevice* device : {&first, &second}) {
            EXPECT_TRUE(eachNoteIsInANotebook(*device));
            EXPECT_FALSE((*device)->notebook("nb-ideen"));
            EXPECT_TRUE((*device)->notes.contains(added));
            EXPECT_TRUE((*device)->notes.find(otherNote)->body.endsWith("\nvon B"));
        }
        EXPECT_EQ(content(first), content(second));
        EXPECT_EQ(first->notes.find(otherNote)->notebookID, "nb-arbeit") << "where deleting it here moves them";
    }
}

/// The device that deletes the note was seeded later than A, or at the same moment, so that the note is still a
/// first-run row as both were seeded with it.
class CloudTwoDevicesAttachingAfterADeletion : public CloudTwoDevices, public testing::WithParamInterface<bool> {};

TEST_P(CloudTwoDevicesAttachingAfterADeletion, KeepsTheNoteAndTheFileOnBoth)
{
    // It shares `start` with A, so its seeded rows carry the same time as A's, which is the second
    // of the two situations.
    CloudDevice twin{cloud, start};
    CloudDevice& other = GetParam() ? twin : b;
    a.signIn();
    a.encrypt();
    other.signIn();
    other.unlock();
    ASSERT_TRUE(a.sync() && other.sync());

    // The other deletes the note while it cannot reach the service, and A attaches a file to it afterwards.
    offline(other);
    ASSERT_TRUE(other->deleteNote(note));
    EXPECT_FALSE(other.sync());
    // One second after the deletion, so the attached file is the later of the two actions although
    // the deletion reaches the service after it.
    a.now = other.now.value() + 1;
    const QByteArray bytes(4000, 'n');
    ASSERT_EQ(finish(a->addAttachment(writeFile(a, "Plan.txt", bytes), note)), AttachmentResult::success);
    // `value(0)` yields an empty string for an empty list instead of failing an assertion inside
    // Qt.
    const QString attachment = liveAttachments(a, note).value(0);
    ASSERT_TRUE(a.sync());

    online();
    for (int round = 0; round < 2; ++round)
        ASSERT_TRUE(other.sync() && a.sync());
    for (CloudDevice* device : {&a, &other}) {
        // Comparing with the whole list also rules out a second row for the same file.
        EXPECT_EQ(liveAttachments(*device, note), QStringList{attachment});
        EXPECT_EQ(finish((*device)->attachmentData(attachment)), bytes);
    }
    EXPECT_TRUE(holdsTheBlobsOfItsFilesAlone());
}

INSTANTIATE_TEST_SUITE_P(SeededLaterOrAlike, CloudTwoDevicesAttachingAfterADeletion, testing::Bool());

TEST_F(CloudTwoDevices, AFileWhoseNoteIsDeletedDuringItsUploadGoesWithItAndFreesItsRoom)
{
    encryptBoth();
    inject(Fault::heldAnswer, "/api/blob");
    auto attaching = b->addAttachment(writeFile(b, "Plan.txt", QByteArray(4000, 'x')), note);
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    // Clearing the fault lets new requests through, while the answer that is already held stays
    // held until it is released.
    cloud.fault = {};
    // The service has the bytes, but B does not know it yet. This is the moment at which the note
    // has to disappear.
    ASSERT_EQ(account().blobs.size(), 1);
    a.now = b.now.value() + 1;
    ASSERT_TRUE(a->deleteNote(note));
    ASSERT_TRUE(a.sync() && b.sync());
    ASSERT_FALSE(b->notes.contains(note));

    cloud.releaseAnswers();
    // The upload itself went through. It still counts as failed, because the note it was meant for
    // was deleted on B in the meantime.
    EXPECT_EQ(finish(std::move(attaching)), AttachmentResult::uploadFailed);
    syncBoth();
    // The blob that arrived for nothing has to be deleted again, and both devices have to learn
    // that its room is free.
    EXPECT_TRUE(waitUntil([&] { return account().blobs.isEmpty() && a->cloudUsed() == 0 && b->cloudUsed() == 0; }));
    EXPECT_THAT(*b->db.attachmentIDs(note), IsEmpty());
    EXPECT_TRUE(waitUntil([&] { return owed(b, OwedBlobs::Debt::deletion).isEmpty(); }));
}

TEST_F(CloudTwoDevices, ADeletedNoteThatComesBackBringsItsFileBack)
{
    encryptBoth();
    const QByteArray bytes(4000, 'y');
    const QString attachment = attachOnAAndShare(bytes);
    ASSERT_FALSE(attachment.isEmpty());

    // An ASSERT inside a helper leaves just the helper. The macro ends the test as well, so the
    // rest does not run on a note that was never deleted.
    ASSERT_NO_FATAL_FAILURE(deleteTheNoteOnA());
    type(b, "\nvon B");

    ASSERT_TRUE(b.sync());
    // The deletion took the blob along, so B has to upload it again from its own copy, which can
    // end after the sync.
    EXPECT_TRUE(waitUntil([&] { return account().blobs.contains(attachment); }));
    syncBoth();
    for (CloudDevice* device : {&a, &b}) {
        EXPECT_EQ(liveAttachments(*device, note), QStringList{attachment});
        EXPECT_TRUE((*device)->notes.find(note)->body.endsWith("\nvon B"));
        EXPECT_EQ(finish((*device)->attachmentData(attachment)), bytes);
    }
}

TEST_F(CloudTwoDevices, ANoteDeletedOfflineThatTheOtherEditedFirstKeepsItsFileOnBoth)
{
    encryptBoth();
    // Selects the note each time, because the body is changed through the selection, and appends
    // so that the earlier lines survive.
    const auto edit = [&](const QString& text) {
        b->selectedNoteID = note;
        b->updateSelectedBody(b->selectedNote()->body + text);
        b->flushNotePersist();
    };
    // The note was last written where the clock runs ahead, so its time is later than the file's.
    edit("\nvorab");
    syncBoth(1);
    const QByteArray bytes(4000, 'y');
    const QString attachment = attachOnAAndShare(bytes);
    ASSERT_FALSE(attachment.isEmpty());

    // A deletes the note while it cannot reach the service, and B's later edit gets there first.
    ASSERT_TRUE(a->deleteNote(note));
    b.now = b.now.value() + 4;
    edit("\nvon B");
    // No fault is needed to keep A away from the service: it is just not asked to sync until B's
    // edit is there.
    ASSERT_TRUE(b.sync());
    ASSERT_TRUE(a.sync());

    syncBoth();
    // A's deletion arrives after the edit and loses to it, so the blob must not be deleted on its
    // account either.
    EXPECT_TRUE(account().blobs.contains(attachment));
    for (CloudDevice* device : {&a, &b}) {
        EXPECT_EQ(liveAttachments(*device, note), QStringList{attachment});
        EXPECT_TRUE((*device)->notes.find(note)->body.endsWith("\nvon B"));
        EXPECT_EQ(finish((*device)->attachmentData(attachment)), bytes);
    }
    EXPECT_THAT(owed(a, OwedBlobs::Debt::deletion), IsEmpty()) << "the deletion of its blob is no longer owed";
}

TEST_F(CloudTwoDevices, AFileRemovedOnPurposeStaysRemovedWhenTheOtherDeletesItsNoteOfflineAfterwards)
{
    encryptBoth();
    const QString attachment = attachOnAAndShare(QByteArray(4000, 'r'));
    ASSERT_FALSE(attachment.isEmpty());

    // B removes the file, and the service confirms it. A, offline, deletes the note later, and B edits it after that.
    offline(a);
    finish(b->deleteAttachment(attachment));
    ASSERT_TRUE(b.sync());
    // The blob goes after the record, so the sync alone does not show that the removal is
    // complete.
    ASSERT_TRUE(waitUntil([&] { return account().blobs.isEmpty(); }));
    // If B removes the file at T, A deletes the note at T + 1.5 and B edits it at T + 3. The note
    // comes back, but the file was removed before the note was, so it must not return with it.
    a.now = b.now.value() + 1.5;
    ASSERT_TRUE(a->deleteNote(note));
    b.now = b.now.value() + 3;
    type(b, "\nvon B");
    ASSERT_TRUE(b.sync());

    online();
    syncBoth();
    for (CloudDevice* device : {&a, &b}) {
        EXPECT_TRUE((*device)->notes.find(note)->body.endsWith("\nvon B"));
        EXPECT_THAT(liveAttachments(*device, note), IsEmpty());
    }
    // The service may have dropped the record or may keep it marked as deleted. Either will do, as
    // long as it does not offer the file.
    const QJsonObject record = account().record("attachment", attachment);
    EXPECT_TRUE(record.isEmpty() || record["deleted"].toBool()) << "the service shows no file without its bytes";
}

/// B edits the note while the answer that brings its deletion is under way, or while B's vault is locked.
class CloudTwoDevicesEditingDuringADeletion : public CloudTwoDevices, public testing::WithParamInterface<bool> {};

TEST_P(CloudTwoDevicesEditingDuringADeletion, KeepTheNoteWithItsFileOnBoth)
{
    const bool locked = GetParam();
    encryptBoth();
    const QByteArray bytes(4000, 'p');
    const QString attachment = attachOnAAndShare(bytes);
    ASSERT_FALSE(attachment.isEmpty());

    if (locked) {
        b->lockE2EE();
        type(b, "\nvon B");
    }
    ASSERT_NO_FATAL_FAILURE(deleteTheNoteOnA());
    if (locked) {
        // The result is ignored, because a sync with a locked vault need not succeed. What counts
        // is that the typed line outlives it.
        b.sync();
        b.unlock();
    } else {
        // B has asked before the line is typed, and the held answer already contains the deletion.
        // Applying it must not wipe out the new text.
        auto poll = withAnswerHeld([&] { return b->syncCloud(); });
        type(b, "\nvon B", false);
        cloud.releaseAnswers();
        finish(std::move(poll));
    }

    for (int round = 0; round < 3; ++round)
        ASSERT_TRUE(b.sync() && a.sync());
    EXPECT_TRUE(holdFileWithItsNote(attachment, bytes, "\nvon B"));
}

INSTANTIATE_TEST_SUITE_P(SlowAnswerOrLocked, CloudTwoDevicesEditingDuringADeletion, testing::Bool());

TEST_F(CloudTwoDevices, AFileBroughtBackIsUploadedAgainAfterAFailureAndARestartAndTheOtherFetchesIt)
{
    encryptBoth();
    const QByteArray bytes(4000, 'u');
    const QString attachment = attachOnAAndShare(bytes);
    ASSERT_FALSE(attachment.isEmpty());
    ASSERT_NO_FATAL_FAILURE(deleteTheNoteOnA());

    // B edited the note while offline, and the first upload of the file that it brings back fails.
    type(b, "\nvon B");
    int failedUploads = 0;
    cloud.fault = [&](const CloudService::Request& request) {
        // Just the first PUT fails. After it the counter stands at 1, the condition is false and
        // later uploads go through.
        const bool fails = request.method == "PUT" && failedUploads == 0;
        failedUploads += fails;
        return fails ? Fault::serverError : Fault::none;
    };
    ASSERT_TRUE(b.sync());
    ASSERT_TRUE(waitUntil([&] { return failedUploads == 1 && !b->isCloudSyncing(); }));
    ASSERT_TRUE(a.sync());
    EXPECT_THAT(liveAttachments(a, note), IsEmpty()) << "the file's row waits for its blob";

    // The restart drops what B held in memory, so the upload can be repeated only if the debt was
    // stored.
    b.restart();
    b->cloudAutoSyncEnabled = false;
    // B goes first in each round, since A can show the file only once its bytes are at the
    // service.
    for (int round = 0; round < 2; ++round)
        ASSERT_TRUE(b.sync() && a.sync());
    EXPECT_TRUE(holdFileWithItsNote(attachment, bytes, "\nvon B"));
    EXPECT_THAT(owed(b, OwedBlobs::Debt::upload), IsEmpty());
}

TEST_F(CloudTwoDevices, AFileBroughtBackWhoseCopyIsLostMeanwhileIsShownNowhereElseWithoutItsBytes)
{
    encryptBoth();
    const QString attachment = attachOnAAndShare(QByteArray(4000, 'c'));
    ASSERT_FALSE(attachment.isEmpty());
    ASSERT_NO_FATAL_FAILURE(deleteTheNoteOnA());

    // B brings the file back with its edit, cannot upload it, and then loses its copy.
    type(b, "\nvon B");
    int failedUploads = 0;
    // The hook changes nothing here. It counts the uploads that were answered with an error, so
    // the test knows when the attempt is over.
    cloud.tamper = [&](const CloudService::Request& request, const CloudService::Answer& answer) {
        failedUploads += request.method == "PUT" && answer.status == 500;
    };
    // The fault is limited to blobs, so the sync of the records below still succeeds.
    offline(b, Fault::serverError, "/api/blob");
    ASSERT_TRUE(b.sync());
    ASSERT_TRUE(waitUntil([&] { return failedUploads == 1; }));
    online();
    cloud.tamper = {};
    // B keeps the row but loses the bytes, which lie in a file named after the attachment's id.
    // From here on it has nothing to upload.
    ASSERT_TRUE(QFile::remove(b.folder.filePath("Attachments/" + attachment)));
    b.restart();
    b->cloudAutoSyncEnabled = false;

    for (int round = 0; round < 2; ++round)
        ASSERT_TRUE(b.sync() && a.sync());
    EXPECT_TRUE(a->notes.find(note)->body.endsWith("\nvon B"));
    EXPECT_THAT(liveAttachments(a, note), IsEmpty()) << "the service has no bytes for it";
    // The upload stays owed, because the service never received the bytes.
    EXPECT_EQ(owed(b, OwedBlobs::Debt::upload), QStringList{attachment});
}

TEST_F(CloudTwoDevices, ABlobDeletionOwedToOneAccountIsPaidToItAloneWhenItIsSignedInAgain)
{
    const QString other = "grace@penvar.example";
    a.signIn();
    a.encrypt();
    ASSERT_EQ(finish(a->addAttachment(writeFile(a, "Plan.txt", "plan"), note)), AttachmentResult::success);
    const QString attachment = liveAttachments(a, note).value(0);
    ASSERT_TRUE(a.sync());

    offline(a, Fault::serverError, "/api/blob");
    finish(a->deleteAttachment(attachment));
    ASSERT_TRUE(a.sync());
    // Waiting for both conditions makes sure that the failed attempt is over and the debt is on
    // record before the fault is lifted.
    ASSERT_TRUE(waitUntil([&] { return !a->isCloudSyncing() && !owed(a, OwedBlobs::Debt::deletion).isEmpty(); }));
    online();
    ASSERT_EQ(account().blobs.size(), 1);

    QStringList blobRequests;
    // Notes the account behind each request for this blob, found through the session token, so a
    // request made under the wrong account would show.
    cloud.tamper = [&](const CloudService::Request& request, auto&) {
        if (request.path == "/api/blob/" + attachment)
            blobRequests += cloud.sessions.value(request.token);
    };
    a->logoutCloud();
    a.signIn(other);
    ASSERT_TRUE(a.sync());
    EXPECT_THAT(blobRequests, IsEmpty()) << "nothing of the first account is asked of the second";
    // The debt has to survive the stay in the other account, neither paid there nor forgotten.
    EXPECT_EQ(owed(a, OwedBlobs::Debt::deletion), QStringList{attachment});

    a->logoutCloud();
    a.signIn();
    // Signing in does not open the vault, so the first account's vault is unlocked again before
    // the sync.
    a.unlock();
    ASSERT_TRUE(a.sync());
    EXPECT_TRUE(waitUntil([&] { return account().blobs.isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return owed(a, OwedBlobs::Debt::deletion).isEmpty(); }));
    // `all_of` is also true for an empty list. That a request was made at all is shown by the blob
    // being gone.
    EXPECT_TRUE(
        std::ranges::all_of(blobRequests, [](const QString& address) { return address == CloudDevice::email; }));
}

TEST_F(CloudTwoDevices, ANoteThatArrivesInANotebookWhoseDeletionWasReadLongAgoMovesWithTheOthers)
{
    a.signIn();
    b.signIn();
    syncBoth();
    ASSERT_TRUE(a->deleteNotebook("nb-ideen"));
    syncBoth();
    // With as many notebooks as A, B has read the deletion, so its later merges do not get it from
    // the service again.
    ASSERT_TRUE(b->notebooks().size() == a->notebooks().size());

    // A device that had not heard of the deletion moved the note there, and its move came after B had read it.
    QJsonObject record = account().record("note", note);
    // `toObject` returns a copy, so the changed object has to be put back into the record before
    // it is stored.
    QJsonObject data = record["data"].toObject();
    data["notebook_id"] = "nb-ideen";
    record["data"] = data;
    // A day newer than the stored note, so both devices accept the move into the deleted notebook
    // as the latest change.
    record["updated"] = record["updated"].toDouble() + day;
    account().store(record);
    syncBoth();

    for (CloudDevice* device : {&a, &b})
        EXPECT_TRUE(eachNoteIsInANotebook(*device));
    // Moving the note on the devices is not enough. The correction has to go up as well, or the
    // service would keep handing out the deleted notebook.
    EXPECT_NE(account().record("note", note)["data"].toObject()["notebook_id"].toString(), "nb-ideen");
}

TEST_F(CloudTwoDevices, AFileDeletedWhileTheServiceFailsLeavesItLaterAlsoAfterARestart)
{
    encryptBoth();
    ASSERT_EQ(
        finish(a->addAttachment(writeFile(a, "Film.mp4", QByteArray(10'000, 'f')), note)), AttachmentResult::success);
    syncBoth(1);

    // Nothing gets through at first, so the deletion of the note and that of its blob are both
    // still to be sent.
    inject(Fault::droppedRequest, "/");
    ASSERT_TRUE(a->deleteNote(note));
    EXPECT_FALSE(a.sync());
    int failedDeletions = 0;
    cloud.tamper = [&](const CloudService::Request& request, const CloudService::Answer& answer) {
        failedDeletions += request.method == "DELETE" && answer.status == 500;
    };
    // Now just the blob requests fail: the note's deletion reaches the service while that of its
    // blob is answered with 500.
    inject(Fault::serverError, "/api/blob");
    ASSERT_TRUE(a.sync());
    ASSERT_TRUE(waitUntil([&] { return failedDeletions == 1; }));
    ASSERT_EQ(account().blobs.size(), 1) << "the deletion of the blob failed";

    cloud.tamper = {};
    cloud.fault = {};
    // After the restart, the deletion of the blob can come only from what A has stored.
    a.restart();
    a->cloudAutoSyncEnabled = false;
    ASSERT_TRUE(a.sync() && b.sync());
    EXPECT_TRUE(waitUntil([&] { return account().blobs.isEmpty(); }));
    // The service acts on the request before its answer reaches the device.
    EXPECT_TRUE(waitUntil([&] { return owed(a, OwedBlobs::Debt::deletion).isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return a->cloudUsed() == 0 && b->cloudUsed() == 0; }));
}

TEST_F(CloudTwoDevices, ABlobDeletionThatTheServiceLeavesUnansweredHoldsUpNoSync)
{
    encryptBoth();
    ASSERT_FALSE(attachOnAAndShare("plan").isEmpty());
    ASSERT_TRUE(a->deleteNote(note));
    inject(Fault::heldAnswer, "/api/blob");
    // The sync has to end while the answer to the blob's deletion is still being held.
    ASSERT_TRUE(a.sync());
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    a->updateNoteTitle(otherNote, "Während des Wartens");
    EXPECT_TRUE(a.sync()) << "the next sync does not wait for it either";
    // The account is encrypted and the title sealed, so the time of the edit is compared to show
    // that it arrived.
    EXPECT_EQ(account().record("note", otherNote)["updated"], a->notes.find(otherNote)->updated);

    cloud.fault = {};
    cloud.releaseAnswers();
    EXPECT_TRUE(waitUntil([&] { return owed(a, OwedBlobs::Debt::deletion).isEmpty() && a->cloudUsed() == 0; }));
}

TEST_F(CloudTwoDevices, RecordsThatADeviceRefusedMoveAndDeleteNothingAtItsLaterMerges)
{
    encryptBoth();
    ASSERT_TRUE(a->addNotebook("Projekte"));
    const QString projects = a->notebooks().last().id;
    a->selectedNotebookID = projects;
    QStringList made;
    for (int index = 0; index < 2; ++index) {
        // One second apart, so that the two notes have different times.
        a.now = a.now.value() + 1;
        ASSERT_TRUE(a->createNote());
        made += a->selectedNoteID();
    }
    // Both names refer into `made`, so the list must not change from here on.
    const QString& kept = made[0];
    const QString& sealedElsewhere = made[1];
    ASSERT_EQ(finish(a->addAttachment(writeFile(a, "Plan.txt", "plan"), sealedElsewhere)), AttachmentResult::success);
    const QString attachment = liveAttachments(a, sealedElsewhere).value(0);
    ASSERT_TRUE(a.sync());

    // Damaged, or sealed by a service that is not to be trusted.
    for (const auto& [kind, id] : {std::pair<QString, QString>{"notebook", projects}, {"note", sealedElsewhere}}) {
        QJsonObject record = account().record(kind, id);
        // One second newer than what A sent, so B cannot pass the records over as old and has to
        // deal with their content.
        record["updated"] = record["updated"].toDouble() + 1;
        record["data"] = QJsonObject{{"e2ee", 2}};
        account().store(record);
    }
    EXPECT_FALSE(b.sync());
    // B could not read the notebook, yet the note keeps pointing at it. Unreadable is not the same
    // as deleted, so the note must not be moved.
    ASSERT_EQ(b->notes.find(kept)->notebookID, projects);

    // B's next merges have nothing of the two to go by.
    ASSERT_TRUE(b->createNote());
    // These results are not checked, as the refused records may still make a sync report a
    // failure. What matters is what the merges do to the rows.
    b.sync();
    b.sync();
    a.sync();
    for (CloudDevice* device : {&a, &b}) {
        EXPECT_EQ((*device)->notes.find(kept)->notebookID, projects);
        EXPECT_THAT(*(*device)->db.attachmentIDs(sealedElsewhere), testing::ElementsAre(attachment));
        // `value_or(true)` turns a lookup that fails into "deleted", so the check cannot pass
        // without an answer from the database.
        EXPECT_EQ((*device)->db.isDeleted(Database::Table::attachments, attachment).value_or(true), false);
    }
    EXPECT_EQ(liveAttachments(a, sealedElsewhere), QStringList{attachment});
    EXPECT_TRUE(account().blobs.contains(attachment));
}

TEST_F(CloudTwoDevices, TasksAndPlannerEntriesAddedOnBothAtOnceStandInOneOrderOnBoth)
{
    a.signIn();
    b.signIn();
    syncBoth();
    // Each takes the count of its own rows as the new one's place, so the two share one.
    ASSERT_TRUE(a->addTodo({.text = "Neu von A"}) && b->addTodo({.text = "Neu von B"}));
    ASSERT_TRUE(
        a->addPlannerEvent({.weekday = 2, .title = "Von A"}) && b->addPlannerEvent({.weekday = 2, .title = "Von B"}));
    syncBoth();

    // Puts the ids of the tasks and then those of the planner entries into one list, so a single
    // comparison covers the order of both.
    const auto order = [](CloudDevice& device) {
        QStringList ids;
        for (const Todo& todo : device->todos())
            ids += todo.id;
        for (const PlannerEvent& event : device->events())
            ids += event.id;
        return ids;
    };
    EXPECT_EQ(order(a), order(b));
    EXPECT_EQ(a->todos().size(), b->todos().size());
}

TEST_F(CloudTwoDevices, ANotebookFileOpenedAtTheStartKeepsEveryNoteOnBoth)
{
    a.signIn();
    b.signIn();
    syncBoth();
    // A note that A makes, saves into a notebook file and deletes: the service knows its id as deleted.
    ASSERT_TRUE(a->createNote());
    const QString deleted = a->selectedNoteID();
    const QString notebook = a->notes.find(deleted)->notebookID;
    const QString file = a.folder.filePath("arbeit.penvar");
    ASSERT_TRUE(a->exportNotebook(notebook, file));
    // Counted before the deletion, so the number includes the note that the service will know as
    // deleted.
    const qsizetype inFile = a->notes.ids(notebook).size();
    ASSERT_TRUE(a->deleteNote(deleted));
    syncBoth();

    // B starts with the file before the keyring has handed over the token, then once it has.
    const QString token = b.secrets.cached(CloudKeychain::token).value();
    ASSERT_TRUE(finish(b.secrets.remove(CloudKeychain::token)));
    b.restart();
    // Without the token B counts as signed out, so the file is opened with no account to compare
    // its notes with.
    ASSERT_FALSE(b->cloudEmail());
    b->openFiles({file});
    const QString opened = b->selectedNotebookID().value();
    ASSERT_EQ(b->notes.ids(opened).size(), inFile);
    ASSERT_TRUE(finish(b.secrets.write(CloudKeychain::token, token)));
    b.restart();
    b->cloudAutoSyncEnabled = false;
    syncBoth();

    // The deleted note is one of these. It has to survive on B after signing in and also reach A,
    // although its old id is marked as deleted.
    EXPECT_EQ(b->notes.ids(opened).size(), inFile);
    EXPECT_EQ(a->notes.ids(opened).size(), inFile);
    EXPECT_EQ(content(a), content(b));
}

TEST_F(CloudTwoDevices, AFullAccountIsKnownToTheOtherDeviceBeforeItReadsAFile)
{
    encryptBoth();
    // The first file of 9,000 bytes fits. Another 2,000 would bring the total to at least 11,000
    // and go over the limit.
    cloud.quota = 10'000;
    ASSERT_EQ(
        finish(a->addAttachment(writeFile(a, "Plan.txt", QByteArray(9000, 'z')), note)), AttachmentResult::success);
    ASSERT_TRUE(a.sync() && b.sync());
    EXPECT_TRUE(waitUntil([&] { return b->cloudUsed() == account().used(); })) << "with the sync";

    // Refused by the service while the figures on show are old, and refreshed then.
    b->cloudUsed = 0;
    const QString more = writeFile(b, "More.txt", QByteArray(2000, 'w'));
    EXPECT_EQ(finish(b->addAttachment(more, note)), AttachmentResult::quotaExceeded);
    EXPECT_EQ(b->cloudUsed(), account().used());
    int uploads = 0;
    cloud.tamper = [&](const CloudService::Request& request, auto&) {
        uploads += request.path.startsWith("/api/blob");
    };
    EXPECT_EQ(finish(b->addAttachment(more, note)), AttachmentResult::quotaExceeded);
    EXPECT_EQ(uploads, 0);
}

/// How B stands while the user changes a note there.
enum class Reach { online, offline, locked };

/// A change of `note` on A reaches the service, and two seconds later B, which has not read it yet, changes the note
/// too.
class CloudTwoDevicesChangingOneNote : public CloudTwoDevices, public testing::WithParamInterface<Reach> {};

TEST_P(CloudTwoDevicesChangingOneNote, KeepTheOthersLineWithTheMoveOrTheLaterOfTwoMoves)
{
    // `onA` runs and is synced first, `onB` then runs on a device that has not read it, and
    // `holds` must be true of the note on both in the end.
    struct Case {
        const char* name;
        std::function<void(AppState&)> onA;
        std::function<void(AppState&)> onB;
        std::function<bool(const Note&)> holds;
    };
    const auto writeLine = [](AppState& state) {
        state.selectedNoteID = note;
        state.updateSelectedBody(state.selectedNote()->body + "\nvon A");
        state.flushNotePersist();
    };
    const auto hasLine = [](const Note& kept) { return kept.body.endsWith("\nvon A"); };
    // In the first three cases the devices change different parts of the note, and both changes
    // must last. In the fourth both change the notebook, so B's move, two seconds later, wins.
    const Case cases[] = {
        {"moved", writeLine, [](AppState& state) { state.moveNote(note, "nb-ideen"); },
            [&](const Note& kept) { return hasLine(kept) && kept.notebookID == "nb-ideen"; }},
        {"shown by its title only", writeLine, [](AppState& state) { state.setNoteHidden(note, true); },
            [&](const Note& kept) { return hasLine(kept) && kept.hidePreview; }},
        {"renamed", writeLine, [](AppState& state) { state.updateNoteTitle(note, "Bücher"); },
            [&](const Note& kept) { return hasLine(kept) && kept.title == "Bücher"; }},
        {"moved on both", [](AppState& state) { state.moveNote(note, "nb-archiv"); },
            [](AppState& state) { state.moveNote(note, "nb-ideen"); },
            [](const Note& kept) { return kept.notebookID == "nb-ideen"; }},
    };
    const Reach reach = GetParam();
    for (const Case& change : cases) {
        SCOPED_TRACE(change.name);
        StandInCloud service;
        CloudDevice first{service, start};
        CloudDevice second{service, start + 10 * day};
        first.signIn();
        first.encrypt();
        second.signIn();
        second.unlock();

        first.now = start + 20 * day;
        change.onA(first.state());
        ASSERT_TRUE(first.sync());
        second.now = *first.now + 2;
        // The token tells B's requests from A's, so that the fault can cut off B alone.
        const QString token = second.secrets.cached(CloudKeychain::token).value();
        if (reach == Reach::offline)
            service.fault = [=](const CloudService::Request& request) {
                return request.token == token ? Fault::droppedRequest : Fault::none;
            };
        if (reach == Reach::locked)
            second->lockE2EE();
        // The change is made after the fault or the lock is in place, so B cannot have read A's
        // change before it.
        change.onB(second.state());
        if (reach != Reach::online) {
            // The result is ignored: offline this attempt cannot succeed, and the change has to
            // wait for the rounds below.
            second.sync();
            service.fault = {};
            if (reach == Reach::locked)
                second.unlock();
        }

        for (int round = 0; round < 2; ++round)
            ASSERT_TRUE(second.sync() && first.sync());
        for (CloudDevice* device : {&first, &second})
            EXPECT_TRUE(change.holds(*(*device)->notes.find(note)));
    }
}

INSTANTIATE_TEST_SUITE_P(OnlineOfflineOrLocked, CloudTwoDevicesChangingOneNote,
    testing::Values(Reach::online, Reach::offline, Reach::locked));

TEST_F(CloudTwoDevices, ATaskOrAPlannerEntryChangedOnBothKeepsBothChanges)
{
    encryptBoth();
    syncBoth(1);
    const Todo task = a->todos().first();
    const PlannerEvent entry = a->events().first();
    // A renames both, and B, which has not read that yet, ticks the task and moves the entry to another day.
    a.now = b.now.value() + 1;
    Todo retitled = task;
    retitled.text = "Umbenannt";
    ASSERT_TRUE(a->updateTodo(retitled));
    PlannerEvent renamed = entry;
    renamed.title = "Umbenannt";
    ASSERT_TRUE(a->updatePlannerEvent(renamed));
    ASSERT_TRUE(a.sync());
    b.now = a.now.value() + 2;
    ASSERT_TRUE(b->toggleTodo(task.id));
    // Built from the entry as it was before A renamed it, so it still carries the old title. Since
    // B changed just the day, the merge must not take that title for an edit.
    PlannerEvent moved = entry;
    // The remainder keeps the day within 0 to 6: day 6 becomes 0.
    moved.weekday = (entry.weekday + 1) % 7;
    ASSERT_TRUE(b->updatePlannerEvent(moved));

    ASSERT_TRUE(b.sync() && a.sync());
    for (CloudDevice* device : {&a, &b}) {
        const Todo kept = *std::ranges::find((*device)->todos(), task.id, &Todo::id);
        EXPECT_EQ(kept.text, "Umbenannt");
        EXPECT_NE(kept.done, task.done);
        const PlannerEvent shown = *std::ranges::find((*device)->events(), entry.id, &PlannerEvent::id);
        EXPECT_EQ(shown.title, "Umbenannt");
        EXPECT_EQ(shown.weekday, moved.weekday);
    }
}

TEST_F(CloudTwoDevices, AnEditMadeDuringASlowSendGoesUpWhenItEndsAndWaitsInTheStatusTillThen)
{
    encryptBoth();
    type(b, "\nS1");
    // The sync looks first and then sends, and the answer to the send is slow.
    int syncs = 0;
    cloud.fault = [&](const CloudService::Request& request) {
        // The counter goes up for sync requests alone, because `&&` skips the right side for other
        // paths. Number 1 is the look and number 2 the send, which is held.
        return request.path == "/api/sync" && ++syncs == 2 ? Fault::heldAnswer : Fault::none;
    };
    auto slow = b->syncCloud();
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    cloud.fault = {};
    // A change that is already on its way does not count as waiting.
    EXPECT_FALSE(b->cloudChangesWaiting());

    type(b, "\nS3");
    EXPECT_TRUE(b->syncCloud().isReady()) << "as the delay after the edit runs out";
    // The call returned at once without sending the new line, so the status has to show that
    // something is still to go up.
    EXPECT_TRUE(b->cloudChangesWaiting());
    cloud.releaseAnswers();
    finish(std::move(slow));
    // The held sync ends first, and a second one then carries the new line, so the test waits
    // until neither is running.
    ASSERT_TRUE(waitUntil([&] { return !b->isCloudSyncing(); }));

    EXPECT_FALSE(b->cloudChangesWaiting());
    EXPECT_EQ(b->cloudStatus().state, DAVSyncStatus::State::ok);
    ASSERT_TRUE(a.sync());
    EXPECT_TRUE(a->notes.find(note)->body.endsWith("\nS1\nS3")) << "sent with no further sync asked of B";
}

TEST_F(CloudTwoDevices, AChangeThatAPollSendsIsShownUnderWayUntilItsAnswerComes)
{
    encryptBoth();
    type(b, "\nS1");
    b->cloudAutoSyncEnabled = true;
    // Holds the answer to each sync request, so the poll stays in progress while the status is
    // read.
    cloud.fault = [](const CloudService::Request& request) {
        return request.path == "/api/sync" ? Fault::heldAnswer : Fault::none;
    };
    b->pollCloud();
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    // The edit was still unsent when the poll began, so the status must not give the impression
    // that everything is up to date.
    EXPECT_EQ(b->cloudStatus().state, DAVSyncStatus::State::syncing) << "not the last sync's time";

    cloud.fault = {};
    cloud.releaseAnswers();
    ASSERT_TRUE(waitUntil([&] { return !b->isCloudSyncing(); }));
    EXPECT_EQ(b->cloudStatus().state, DAVSyncStatus::State::ok);
    ASSERT_TRUE(a.sync());
    EXPECT_TRUE(a->notes.find(note)->body.endsWith("\nS1"));
}

} // namespace
} // namespace penvar
