/*
 * Tests attachments and the profile picture between two devices, a and b, and a scripted cloud
 * service that can fail, drop requests or limit its space. A file is sealed, uploaded as a blob
 * and recorded in a row, the row travels with the sync, and the other device fetches the blob when
 * it is asked for the data. The tests follow that path forwards and through deletion, and check
 * that rows, blobs and cached files agree. A device has to be signed in and encrypted before it
 * can attach anything.
 */
#include "cloud/KeptNoteDeletions.h"
#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "support/CloudFixture.h"

#include <gmock/gmock.h>

namespace penvar {
namespace {

using enum AttachmentResult;
using testing::IsEmpty;

class Attachments : public CloudFixture {
protected:
    // Both devices select the same note, as noteAttachments() is read without naming one. The file
    // is written before a test can attach it.
    Attachments()
    {
        EXPECT_TRUE(Files::write(file, content));
        a->selectedNoteID = note;
        b->selectedNoteID = note;
    }

    AttachmentResult attach() { return finish(a->addAttachment(file, note)); }
    static QStringList cache(CloudDevice& device)
    {
        return QDir(device.folder.filePath("Attachments")).entryList(QDir::Files);
    }

    const QString file = a.folder.filePath("Plan.txt");
    const QByteArray content = "Meet at the old bridge.";
};

TEST_F(Attachments, TravelSealedAndGoWithTheirNote)
{
    encryptBoth();
    ASSERT_EQ(attach(), success);
    const Attachment attachment = a->noteAttachments().first();
    EXPECT_EQ(attachment.filename, "Plan.txt");
    EXPECT_EQ(attachment.mime, "text/plain");
    // The recorded size is that of the sealed blob, as the service counts it, and not the 23 bytes
    // of the text.
    EXPECT_EQ(attachment.size, account().used());
    EXPECT_EQ(a->cloudUsed(), account().used());
    EXPECT_FALSE(account().blobs[attachment.id].contains("bridge"));

    // The order matters: a has to send its row before b can fetch it.
    ASSERT_TRUE(a.sync() && b.sync());
    EXPECT_EQ(b->noteAttachments(), a->noteAttachments());
    EXPECT_EQ(finish(b->attachmentData(attachment.id)), content);
    // Requests for blobs now get no answer, so the second read succeeds only if the first one left
    // the data in the cache.
    inject(Fault::droppedRequest, "/api/blob");
    EXPECT_EQ(finish(b->attachmentData(attachment.id)), content) << "from the cache";

    cloud.fault = {};
    a->deleteNote(note);
    EXPECT_EQ(account().blobs.size(), 1) << "until the service has confirmed the deletion";
    ASSERT_TRUE(a.sync() && b.sync());
    EXPECT_TRUE(waitUntil([&] { return a->cloudUsed() == 0 && account().blobs.isEmpty(); }));
    // The device that receives the deletion drops row and file at once. The one that deleted the
    // note keeps its file for a while.
    EXPECT_THAT(*b->db.attachmentIDs(note), IsEmpty());
    EXPECT_THAT(cache(b), IsEmpty());
    EXPECT_THAT(cache(a), testing::ElementsAre(attachment.id)) << "for an hour, should the note come back";

    // One step past the period for which the deletion is kept, so the next sync clears the file
    // and the row.
    a.now = a.now.value() + KeptNoteDeletions::keptFor + 1;
    ASSERT_TRUE(a.sync());
    EXPECT_THAT(cache(a), IsEmpty());
    EXPECT_THAT(*a->db.attachmentIDs(note), IsEmpty());
}

TEST_F(Attachments, StayWhenTheirNoteOrRowCannotBeDeleted)
{
    encryptBoth();
    ASSERT_EQ(attach(), success);
    a.failOn("UPDATE ON notes");
    EXPECT_FALSE(a->deleteNote(note));
    // The blob must stay as long as its row does, or the note would list an attachment whose data
    // is gone.
    a.failOn("UPDATE ON attachments");
    finish(a->deleteAttachment(a->noteAttachments().value(0).id));
    EXPECT_EQ(a->db.loadAttachments(note)->size(), 1);
    EXPECT_EQ(account().blobs.size(), 1);
}

TEST_F(Attachments, EachFailureHasItsResultAndLeavesNothing)
{
    EXPECT_EQ(attach(), notAvailable);
    a.signIn();
    EXPECT_EQ(attach(), notAvailable);
    a.encrypt();
    EXPECT_EQ(finish(a->addAttachment(file + ".missing", note)), readFailed);
    inject(Fault::serverError, "/api/blob");
    EXPECT_EQ(attach(), uploadFailed);
    cloud.fault = {};

    // One byte less than the sealed file needs. The device has not heard of this quota yet, so it
    // uploads and the service refuses.
    cloud.quota = content.size() + CloudCrypto::boxOverhead - 1;
    EXPECT_EQ(attach(), quotaExceeded) << "refused by the service";
    finish(a->refreshCloudAccount());
    // After the refresh the device knows the quota. An upload would now end in uploadFailed, so
    // quotaExceeded shows that none was tried.
    inject(Fault::serverError, "/api/blob");
    EXPECT_EQ(attach(), quotaExceeded) << "refused without an upload";
    cloud.fault = {};

    ++cloud.quota;
    // The quota now fits exactly, but the row cannot be written. No blob may stay behind, since it
    // would fill the quota and the next attempt could not succeed.
    a.setStoreWritable(false);
    EXPECT_EQ(attach(), uploadFailed);
    EXPECT_THAT(a->noteAttachments(), IsEmpty());
    EXPECT_THAT(account().blobs, IsEmpty());
    a.setStoreWritable(true);
    EXPECT_EQ(attach(), success) << "an exact fit";

    cloud.quota = 0;
    finish(a->refreshCloudAccount());
    QFile large(a.folder.filePath("large.iso"));
    // Resizing gives the file its length without writing that much content.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(FileLimits::attachment + 1));
    EXPECT_EQ(finish(a->addAttachment(large.fileName(), note)), tooLarge) << "where the service names no limit";
    EXPECT_EQ(a->noteAttachments().size(), 1);
}

TEST_F(Attachments, AnIdFromTheServiceNeverLeavesTheCacheFolder)
{
    encryptBoth();
    ASSERT_EQ(attach(), success);
    QStringList blobRequests;
    cloud.tamper = [&](const CloudService::Request& request, auto&) {
        if (request.path != "/api/sync")
            blobRequests += request.path;
    };
    // Two ids climb out of the cache folder, the second of them to Plan.txt, one is the parent
    // folder itself and the last is an absolute path.
    for (const QString& id : {QString("../Zuduro.penvar"), QString("../Plan.txt"), QString(".."), file}) {
        QJsonObject record{
            {"kind", "attachment"}, {"id", id}, {"updated", 1}, {"data", QJsonObject{{"note_id", note}}}};
        account().store(record);
        a.sync();
        EXPECT_EQ(finish(a->attachmentData(id)), std::nullopt);
        finish(a->deleteAttachment(id));
        // The same record arrives again as deleted, with a later time than the 1 it had, so the
        // removal by sync is tried as well as the one by the user.
        record["deleted"] = true;
        record["updated"] = start + day;
        account().store(record);
        a.sync();
    }
    EXPECT_TRUE(QFile::exists(a->db.path()) && QFile::exists(file));
    EXPECT_THAT(blobRequests, IsEmpty());
}

TEST_F(Attachments, AProfilePictureOfAnySizeIsDecodedAtTheSizeThatIsKept)
{
    // Each is larger at full size than Qt decodes by default.
    QImage photo(12'000, 12'000, QImage::Format_Grayscale8);
    photo.fill(128);
    const QStringList paths{a.folder.filePath("photo.jpg"), a.folder.filePath("scan.png")};
    for (const QString& path : paths)
        ASSERT_TRUE(photo.save(path));
    // Releases the original, 144 MB at one byte per pixel, before the files are decoded.
    photo = QImage();
    encryptBoth();
    for (const QString& path : paths) {
        ASSERT_EQ(finish(a->setProfilePicture(path)), success) << path.toStdString();
        EXPECT_EQ(a->avatarImage().size(), QSize(512, 512)) << path.toStdString();
    }
    const QImage uploaded = QImage::fromData(finish(b->attachmentData("profile-avatar")).value(), "JPEG");
    EXPECT_EQ(uploaded.size(), QSize(512, 512));
}

TEST_F(Attachments, ProfilePictureIsScaledSharedCachedAndClearedAtSignOut)
{
    const QString photo = a.folder.filePath("photo.png");
    QImage image(2000, 1000, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    ASSERT_TRUE(image.save(photo));
    a.signIn();
    EXPECT_EQ(finish(a->setProfilePicture(photo)), notAvailable);
    a.encrypt();
    EXPECT_EQ(finish(a->setProfilePicture(file)), readFailed);
    ASSERT_EQ(finish(a->setProfilePicture(photo)), success);
    // The longer side shrinks from 2000 to 512 and the other keeps the ratio, 1000 * 0.256 = 256.
    // Transparent pixels become white, as the picture is kept as JPEG, which has no transparency.
    EXPECT_EQ(a->avatarImage().size(), QSize(512, 256));
    EXPECT_EQ(a->avatarImage().pixelColor(0, 0), Qt::white);
    QFile large(a.folder.filePath("large.png"));
    // The content is no picture either, so tooLarge instead of readFailed shows that the size is
    // checked first.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(FileLimits::picture + 1));
    EXPECT_EQ(finish(a->setProfilePicture(large.fileName())), tooLarge);

    b.signIn();
    b.unlock();
    EXPECT_TRUE(waitUntil([&] { return b->avatarImage() == a->avatarImage(); }));
    // Nothing is waited for after the restart, so the picture has to come from what the device has
    // stored.
    b.restart();
    EXPECT_EQ(b->avatarImage(), a->avatarImage());
    b->logoutCloud();
    EXPECT_TRUE(b->avatarImage().isNull());
    EXPECT_THAT(cache(b), IsEmpty());
}

} // namespace
} // namespace penvar
