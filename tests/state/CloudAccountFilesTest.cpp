/*
 * Runs two devices against one service and checks that its blobs and the attachment records end up
 * matching after account changes, deletions, lost answers and races. A test typically lets A
 * attach a file and share it, opens a narrow window through cloud.fault, and syncs both devices in
 * a fixed order until they settle. Work that a sync leaves behind is read from OwedBlobs as an
 * upload, deletion or check debt. Blob traffic can go on after a sync has returned, so its outcome
 * is polled with waitUntil.
 */
#include "support/CloudTwoDevices.h"

namespace penvar {
namespace {

using testing::IsEmpty;

// One attachment keeps its bytes on A and the other loses them, so the second account can receive
// only the first. The service still has both blobs, but under the account that A has left.
TEST_F(CloudTwoDevices, AnotherAccountSignedInToGetsTheBytesOfEveryFileThatItIsShown)
{
    const QString other = "grace@penvar.example";
    a.signIn();
    a.encrypt();
    const QByteArray bytes(6000, 'k');
    ASSERT_EQ(finish(a->addAttachment(writeFile(a, "Plan.txt", bytes), note)), AttachmentResult::success);
    ASSERT_EQ(finish(a->addAttachment(writeFile(a, "Alt.txt", "alt"), otherNote)), AttachmentResult::success);
    const QString kept = liveAttachments(a, note).value(0);
    const QString lost = liveAttachments(a, otherNote).value(0);
    ASSERT_TRUE(a.sync());
    // Deleting the file straight from the folder leaves its record live. A therefore still shows
    // an attachment whose bytes it cannot upload.
    ASSERT_TRUE(QFile::remove(a.folder.filePath("Attachments/" + lost)));

    a->logoutCloud();
    a.signIn(other);
    ASSERT_TRUE(a.sync() && a.sync());
    EXPECT_TRUE(holdsTheBlobsOfItsFilesAlone(other));

    // B signs in to the second account only, so whatever it shows must have come from what A sent
    // there.
    b.signIn(other);
    b.unlock();
    ASSERT_TRUE(b.sync());
    EXPECT_EQ(liveAttachments(b, note), QStringList{kept});
    EXPECT_EQ(finish(b->attachmentData(kept)), bytes);
    EXPECT_THAT(liveAttachments(b, otherNote), IsEmpty()) << "a file whose bytes this device lacks is not sent";
    // The list must hold exactly this id: the upload of the kept file has been paid, while the
    // other stays owed instead of being forgotten.
    EXPECT_EQ(owed(a, OwedBlobs::Debt::upload, other), QStringList{lost});
}

/// The file is removed, or its note deleted, while the device is signed out.
class CloudTwoDevicesSignedOut : public CloudTwoDevices, public testing::WithParamInterface<bool> {};

// The deletion happens without a session, so the service can learn of it only from the syncs after
// the next sign-in. The parameter picks the way: true deletes the whole note, false only its
// attachment.
TEST_P(CloudTwoDevicesSignedOut, FreesTheBlobOnceTheAccountHasConfirmedTheDeletion)
{
    const bool deletesTheNote = GetParam();
    encryptBoth();
    const QString attachment = attachOnAAndShare(QByteArray(30'000, 's'));
    ASSERT_FALSE(attachment.isEmpty());

    a->logoutCloud();
    if (deletesTheNote)
        ASSERT_TRUE(a->deleteNote(note));
    else
        finish(a->deleteAttachment(attachment));
    a.signIn();
    a.unlock();
    // The order matters: A sends the deletion, B takes it over, and A syncs once more. The &&
    // stops at the first sync that fails.
    ASSERT_TRUE(a.sync() && b.sync() && a.sync());

    EXPECT_TRUE(waitUntil([&] { return account().blobs.isEmpty(); }));
    // The shared file was the only one in the account, so the used space must fall to 0 once the
    // debt is paid.
    EXPECT_TRUE(waitUntil([&] { return owed(a, OwedBlobs::Debt::deletion).isEmpty() && a->cloudUsed() == 0; }));
    EXPECT_THAT(liveAttachments(b, note), IsEmpty());
    EXPECT_TRUE(holdsTheBlobsOfItsFilesAlone());
}

INSTANTIATE_TEST_SUITE_P(RemovedOrWithItsNote, CloudTwoDevicesSignedOut, testing::Bool());

/// The answer to an upload is lost, or the program quits while it is under way.
class CloudTwoDevicesUploadCutOff : public CloudTwoDevices, public testing::WithParamInterface<bool> {};

// In both cases the service stores a blob while A never hears of it. The syncs afterwards have to
// find and free that blob without touching one that a file does own.
TEST_P(CloudTwoDevicesUploadCutOff, LeavesNoBlobThatNoFileOwns)
{
    const bool quits = GetParam();
    encryptBoth();
    const QString path = writeFile(a, "Film.mp4", QByteArray(20'000, 'f'));
    if (quits) {
        inject(Fault::heldAnswer, "/api/blob");
        auto attaching = a->addAttachment(path, note);
        // A held answer proves that the service has already taken the request, so the restart
        // falls between the storing of the blob and A's knowledge of it.
        ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
        cloud.fault = {};
        a.restart();
        // Without this a sync of the restarted app could free the orphan before the blobs are
        // counted below.
        a->cloudAutoSyncEnabled = false;
        cloud.releaseAnswers();
    } else {
        inject(Fault::lostAnswer, "/api/blob");
        EXPECT_EQ(finish(a->addAttachment(path, note)), AttachmentResult::uploadFailed);
        cloud.fault = {};
        ASSERT_EQ(finish(a->addAttachment(path, note)), AttachmentResult::success) << "the user tries again";
    }
    // After quitting there is the single orphan. After a lost answer the second try stores a blob
    // of its own, which makes 2, one of them without an owner.
    ASSERT_EQ(account().blobs.size(), quits ? 1 : 2) << "the service took the first upload";

    ASSERT_TRUE(a.sync() && b.sync() && a.sync());
    // The app quit before the attachment was complete, so no file may appear. The repeated attempt
    // must leave one file, not two.
    EXPECT_EQ(liveAttachments(a, note).size(), quits ? 0 : 1);
    EXPECT_TRUE(holdsTheBlobsOfItsFilesAlone());
    EXPECT_TRUE(waitUntil([&] { return owed(a, OwedBlobs::Debt::deletion).isEmpty(); }));
}

INSTANTIATE_TEST_SUITE_P(LostAnswerOrQuit, CloudTwoDevicesUploadCutOff, testing::Bool());

/// A removes the file, or deletes its note, after B has read the note and before B sends its edit of it.
class CloudTwoDevicesBetweenPullAndSend : public CloudTwoDevices, public testing::WithParamInterface<bool> {};

// B's sync is stopped after the service has answered its read, A's deletion is carried through
// completely, and only then may B go on with what is now an outdated view.
TEST_P(CloudTwoDevicesBetweenPullAndSend, AFileRemovedStaysRemovedAndOneDeletedWithItsNoteComesBack)
{
    const bool deletesTheNote = GetParam();
    encryptBoth();
    const QByteArray bytes(4000, 'w');
    const QString attachment = attachOnAAndShare(bytes);
    ASSERT_FALSE(attachment.isEmpty());

    type(b, "\nvon B");
    // Both devices use the same account, so the token is what tells B's requests from A's.
    const QString token = b.secrets.cached(CloudKeychain::token).value();
    bool pulled = false;
    cloud.fault = [&](const CloudService::Request& request) {
        // The exchange stands last so that only a sync request of B can use up the flag. The first
        // one finds false and is held; later ones find true and pass.
        const bool holds = request.token == token && request.path == "/api/sync" && !std::exchange(pulled, true);
        return holds ? Fault::heldAnswer : Fault::none;
    };
    auto sending = b->syncCloud();
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    if (deletesTheNote)
        ASSERT_TRUE(a->deleteNote(note));
    else
        finish(a->deleteAttachment(attachment));
    ASSERT_TRUE(a.sync());
    // The blob must be gone before B continues. If the file comes back later, its bytes have to be
    // uploaded anew.
    ASSERT_TRUE(waitUntil([&] { return account().blobs.isEmpty(); }));
    cloud.releaseAnswers();
    // The result is not asserted, since only the state after the following rounds counts.
    finish(std::move(sending));
    cloud.fault = {};

    for (int round = 0; round < 3; ++round)
        ASSERT_TRUE(a.sync() && b.sync());
    if (deletesTheNote) {
        // B's edit outweighs the deletion of the note, and the note returns together with its
        // file.
        EXPECT_TRUE(holdFileWithItsNote(attachment, bytes, "\nvon B"));
    } else {
        // A file removed by itself stays removed, while B's text still reaches both devices.
        for (CloudDevice* device : {&a, &b}) {
            EXPECT_TRUE((*device)->notes.find(note)->body.endsWith("\nvon B"));
            EXPECT_THAT(liveAttachments(*device, note), IsEmpty());
        }
    }
    EXPECT_TRUE(holdsTheBlobsOfItsFilesAlone());
}

INSTANTIATE_TEST_SUITE_P(RemovedOrWithItsNote, CloudTwoDevicesBetweenPullAndSend, testing::Bool());

// A's owed deletion is paid after B has uploaded the blob again but before B has sent the
// attachment's row. B must notice the loss and upload a second time.
TEST_F(CloudTwoDevices, AFileBroughtBackIsUploadedAgainWhenALateDeletionFreedItsBlobBeforeItsRowWentOut)
{
    encryptBoth();
    const QByteArray bytes(4000, 'l');
    const QString attachment = attachOnAAndShare(bytes);
    ASSERT_FALSE(attachment.isEmpty());

    // A's deletion of the blob is refused until B has uploaded it again, and B is offline meanwhile.
    const QString tokenOfA = a.secrets.cached(CloudKeychain::token).value();
    const QString tokenOfB = b.secrets.cached(CloudKeychain::token).value();
    bool refusesDeletions = true;
    bool bOffline = true;
    // The flags are captured by reference, so flipping them later changes the service's behaviour
    // at once without installing a new fault.
    cloud.fault = [&](const CloudService::Request& request) {
        if (request.token == tokenOfB && bOffline)
            return Fault::droppedRequest;
        return request.token == tokenOfA && request.method == "DELETE" && refusesDeletions ? Fault::serverError
                                                                                           : Fault::none;
    };
    ASSERT_TRUE(a->deleteNote(note));
    ASSERT_TRUE(a.sync());
    // Waiting for the debt alone is not enough: the refused attempt must also be over before the
    // clock is moved.
    ASSERT_TRUE(waitUntil([&] { return !owed(a, OwedBlobs::Debt::deletion).isEmpty() && !a->isCloudSyncing(); }));
    // One past keptFor puts A's clock beyond the time for which a note deletion is kept.
    a.now = a.now.value() + KeptNoteDeletions::keptFor + 1;
    ASSERT_TRUE(a.sync());

    // B edited the note offline, keeps it with its file and uploads the blob, but its row has not gone out yet.
    type(b, "\nvon B");
    bOffline = false;
    ASSERT_TRUE(b.sync());
    ASSERT_TRUE(waitUntil([&] { return account().blobs.contains(attachment) && !b->isCloudSyncing(); }));
    // From here A's deletion passes, and its next sync frees the blob that B has just uploaded.
    refusesDeletions = false;
    ASSERT_TRUE(a.sync());
    ASSERT_TRUE(waitUntil([&] { return account().blobs.isEmpty(); })) << "A's late deletion";

    for (int round = 0; round < 3; ++round)
        ASSERT_TRUE(b.sync() && a.sync());
    // An empty check list means that B has looked for the blob after sending its row and has
    // nothing left to verify.
    EXPECT_TRUE(waitUntil([&] { return owed(b, OwedBlobs::Debt::check).isEmpty(); }));
    // A may have asked for the bytes before B had put them back, and asks again a while later.
    a.now = a.now.value() + 60;
    ASSERT_TRUE(a.sync());
    EXPECT_TRUE(holdFileWithItsNote(attachment, bytes, "\nvon B"));
    EXPECT_TRUE(holdsTheBlobsOfItsFilesAlone());
}

// Here the late deletion strikes after B has sent its row and seen the blob in place, so B has no
// debt left that would make it look again.
TEST_F(CloudTwoDevices, AFileBroughtBackIsUploadedAgainWhenALateDeletionFreedItsBlobAfterItsRowWentOut)
{
    encryptBoth();
    const QByteArray bytes(4000, 'k');
    const QString attachment = attachOnAAndShare(bytes);
    ASSERT_FALSE(attachment.isEmpty());

    // A's deletion of the blob is refused, so it is still owed at A's next sync.
    const QString tokenOfA = a.secrets.cached(CloudKeychain::token).value();
    int refusedDeletions = 0;
    bool holdsTheAnswerToA = false;
    cloud.fault = [&](const CloudService::Request& request) {
        if (request.token != tokenOfA)
            return Fault::none;
        // Only the first deletion is refused. The counter then lets the repeated one through.
        if (request.method == "DELETE" && refusedDeletions == 0) {
            ++refusedDeletions;
            return Fault::serverError;
        }
        // The flag works once: when armed, the next sync request of A is held and the exchange
        // disarms it.
        return request.path == "/api/sync" && std::exchange(holdsTheAnswerToA, false) ? Fault::heldAnswer : Fault::none;
    };
    ASSERT_TRUE(a->deleteNote(note));
    ASSERT_TRUE(a.sync());
    ASSERT_TRUE(waitUntil([&] { return refusedDeletions == 1 && !a->isCloudSyncing(); }));
    type(b, "\nvon B");

    // A's next sync reads the service before B brings the file back, and its answer comes only after B's row has
    // gone out and B has found the blob there: the deletion that A pays then frees it.
    holdsTheAnswerToA = true;
    auto syncing = a->syncCloud();
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    for (int round = 0; round < 2; ++round)
        ASSERT_TRUE(b.sync());
    // The row must be live and sent, with neither an upload nor a check owed. Otherwise B might
    // repair the loss through unfinished work, and the test would miss the case it is after.
    const auto settledOnB = [&] {
        const auto row = b->db.localRecordMeta("attachment", attachment);
        return row && !row->deleted && !row->dirty && owed(b, OwedBlobs::Debt::upload).isEmpty()
            && owed(b, OwedBlobs::Debt::check).isEmpty() && !b->isCloudSyncing();
    };
    ASSERT_TRUE(waitUntil(settledOnB));
    // With the blob present before the release, its disappearance afterwards can only come from
    // A's deletion.
    ASSERT_TRUE(account().blobs.contains(attachment));
    cloud.releaseAnswers();
    finish(std::move(syncing));
    ASSERT_TRUE(waitUntil([&] { return account().blobs.isEmpty(); })) << "A's late deletion";
    cloud.fault = {};

    for (int round = 0; round < 3; ++round)
        ASSERT_TRUE(a.sync() && b.sync());
    EXPECT_TRUE(holdFileWithItsNote(attachment, bytes, "\nvon B"));
    EXPECT_TRUE(holdsTheBlobsOfItsFilesAlone());
}

// Neither the service nor A has the bytes any more, so a check can achieve nothing. It must be
// dropped, as it would otherwise stay owed for good.
TEST_F(CloudTwoDevices, ALookForABlobThatThisDeviceCannotGiveBackEndsAtOnce)
{
    encryptBoth();
    const QString attachment = attachOnAAndShare(QByteArray(4000, 'n'));
    ASSERT_FALSE(attachment.isEmpty());
    account().blobs.remove(attachment);
    ASSERT_TRUE(QFile::remove(a.folder.filePath("Attachments/" + attachment)));
    // Debts are filed per account, under a key made from service address and email. Under another
    // key the debt would not belong to the account that A syncs.
    const QString owedTo = OwedBlobs::accountOf(a->cloudBaseURL(), CloudDevice::email);
    ASSERT_TRUE(OwedBlobs::add(a->db, owedTo, OwedBlobs::Debt::check, {attachment}));

    ASSERT_TRUE(a.sync());
    EXPECT_TRUE(waitUntil([&] { return owed(a, OwedBlobs::Debt::check).isEmpty() && !a->isCloudSyncing(); }));
    EXPECT_FALSE(account().blobs.contains(attachment));
}

TEST_F(CloudTwoDevices, AFileBroughtBackToAFullAccountIsKnownToWaitForRoomUntilItFits)
{
    encryptBoth();
    const QByteArray bytes(4000, 'q');
    const QString attachment = attachOnAAndShare(bytes);
    ASSERT_FALSE(attachment.isEmpty());
    // A fatal failure in a helper returns only from the helper, so this macro is needed to end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(deleteTheNoteOnA());

    type(b, "\nvon B");
    // The file has 4000 bytes and cannot fit into 1000, so B's renewed upload has to wait.
    cloud.quota = 1000;
    ASSERT_TRUE(b.sync());
    EXPECT_TRUE(waitUntil([&] { return b->cloudFileWaitsForRoom(); }));
    // Waiting is known only to the device that has the upload to make.
    EXPECT_FALSE(a->cloudFileWaitsForRoom());

    cloud.quota = 50 << 20;
    // B's clock moves on an hour along with the larger quota, and its next sync must get the file
    // through.
    b.now = b.now.value() + 60 * 60;
    ASSERT_TRUE(b.sync());
    EXPECT_TRUE(waitUntil([&] { return !b->cloudFileWaitsForRoom() && account().blobs.contains(attachment); }));
    ASSERT_TRUE(b.sync() && a.sync());
    EXPECT_TRUE(holdFileWithItsNote(attachment, bytes, "\nvon B"));
}

} // namespace
} // namespace penvar
