#pragma once

#include "cloud/CloudKeychain.h"
#include "cloud/KeptNoteDeletions.h"
#include "cloud/OwedBlobs.h"
#include "platform/Files.h"
#include "support/CloudFixture.h"

#include <gmock/gmock.h>

namespace penvar {

/// Two devices of one user, in step, and what each does while the other does not see it.
class CloudTwoDevices : public CloudFixture {
protected:
    /// The user's view of a device: every live note with its notebook and text, and the notebooks.
    struct Content {
        QMap<QString, std::pair<QString, QString>> notes;
        QStringList notebooks;
        QStringList todos;
        QStringList events;

        bool operator==(const Content&) const = default;
    };

    static Content content(CloudDevice& device)
    {
        Content seen;
        for (const Note& note : device->notes.all())
            seen.notes[note.id] = {note.notebookID, note.body};
        for (const Notebook& notebook : device->notebooks())
            seen.notebooks += notebook.id;
        for (const Todo& todo : device->todos())
            seen.todos += todo.id;
        for (const PlannerEvent& event : device->events())
            seen.events += event.id;
        // Rows made at one moment share their place, and either may stand first.
        for (QStringList* ids : {&seen.notebooks, &seen.todos, &seen.events})
            ids->sort();
        return seen;
    }

    /// Whether every live note of the device is in one of its notebooks.
    static bool eachNoteIsInANotebook(CloudDevice& device)
    {
        return std::ranges::all_of(
            device->notes.all(), [&](const Note& note) { return device->notebook(note.notebookID).has_value(); });
    }

    void syncBoth(int rounds = 2)
    {
        for (int round = 0; round < rounds; ++round)
            ASSERT_TRUE(a.sync() && b.sync()) << a.failure().toStdString() << b.failure().toStdString();
    }

    QString writeFile(CloudDevice& device, const QString& name, const QByteArray& bytes)
    {
        const QString path = device.folder.filePath(name);
        EXPECT_TRUE(Files::write(path, bytes));
        return path;
    }

    /// Attaches a file to `note` on A, and gives its id once B keeps a copy, as it does of what it receives, so that
    /// it can send it again. Nothing when that fails.
    QString attachOnAAndShare(const QByteArray& bytes)
    {
        if (finish(a->addAttachment(writeFile(a, "Plan.txt", bytes), note)) != AttachmentResult::success)
            return {};
        const QString attachment = liveAttachments(a, note).value(0);
        syncBoth(1);
        const bool copied = waitUntil([&] { return QFile::exists(b.folder.filePath("Attachments/" + attachment)); });
        return copied ? attachment : QString();
    }

    /// What the device owes the account that it is signed in to.
    static QStringList owed(CloudDevice& device, OwedBlobs::Debt debt, const QString& address = CloudDevice::email)
    {
        return OwedBlobs::load(device->db, OwedBlobs::accountOf(device->cloudBaseURL(), address), debt).value();
    }

    /// A deletes `note` with its files, the service has confirmed the deletion and freed their blobs, and the hour in
    /// which A would bring them back from its copies has passed, so that whatever comes back comes from B.
    void deleteTheNoteOnA()
    {
        ASSERT_TRUE(a->deleteNote(note));
        ASSERT_TRUE(a.sync());
        ASSERT_TRUE(waitUntil([&] { return account().blobs.isEmpty(); }));
        a.now = a.now.value() + KeptNoteDeletions::keptFor + 1;
        ASSERT_TRUE(a.sync());
    }

    /// The service neither hears from nor answers the device, until `online`.
    void offline(CloudDevice& device, Fault fault = Fault::droppedRequest, const QString& path = "/")
    {
        const QString token = device.secrets.cached(CloudKeychain::token).value();
        cloud.fault = [=](const CloudService::Request& request) {
            return request.token == token && request.path.startsWith(path) ? fault : Fault::none;
        };
    }
    void online() { cloud.fault = {}; }

    /// Adds a line to `note`, as the user types it into the open note.
    static void type(CloudDevice& device, const QString& line, bool stored = true)
    {
        device->selectedNoteID = note;
        device->updateSelectedBody(device->selectedNote()->body + line);
        if (stored)
            device->flushNotePersist();
    }

    /// Whether both devices and the service hold the file live with its bytes, and `note` with its last line.
    ::testing::AssertionResult holdFileWithItsNote(
        const QString& attachment, const QByteArray& bytes, const QString& line)
    {
        if (!waitUntil([&] { return account().blobs.contains(attachment); }))
            return ::testing::AssertionFailure() << "the service holds no blob";
        for (CloudDevice* device : {&a, &b}) {
            CloudDevice& it = *device;
            const Note* kept = it->notes.find(note);
            if (!kept || !kept->body.endsWith(line))
                return ::testing::AssertionFailure() << "a device lost the note or its edit";
            if (liveAttachments(it, note) != QStringList{attachment})
                return ::testing::AssertionFailure() << "a device lost the file";
            if (!waitUntil([&] { return QFile::exists(it.folder.filePath("Attachments/" + attachment)); }))
                return ::testing::AssertionFailure() << "a device has no copy";
            if (finish(it->attachmentData(attachment)) != bytes)
                return ::testing::AssertionFailure() << "a device cannot open the file";
        }
        return ::testing::AssertionSuccess();
    }

    /// Whether, once the devices have paid what they owe, the account holds the blob of each live file that it shows
    /// and no other blob.
    ::testing::AssertionResult holdsTheBlobsOfItsFilesAlone(const QString& address = CloudDevice::email)
    {
        const auto files = [&] {
            QStringList ids;
            for (const QJsonObject& record : account(address).recordsSince(0)) {
                if (record["kind"] == "attachment" && !record["deleted"].toBool())
                    ids += record["id"].toString();
            }
            return ids;
        };
        const auto blobs = [&] {
            QStringList ids = account(address).blobs.keys();
            ids.removeAll("profile-avatar");
            return ids;
        };
        const auto same = [&] {
            QStringList held = blobs();
            QStringList shown = files();
            return held.sort(), shown.sort(), held == shown;
        };
        if (waitUntil(same))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "files " << files().join(", ").toStdString() << ", blobs " << blobs().join(", ").toStdString();
    }

    static QStringList liveAttachments(CloudDevice& device, const QString& noteID)
    {
        QStringList ids;
        const QList<Attachment> attachments = device->db.loadAttachments(noteID).value();
        for (const Attachment& attachment : attachments)
            ids += attachment.id;
        return ids;
    }
};

} // namespace penvar
