#include "platform/Files.h"
#include "support/CloudFixture.h"

#include <gmock/gmock.h>

namespace penvar {
namespace {

using testing::IsEmpty;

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

    static QStringList liveAttachments(CloudDevice& device, const QString& noteID)
    {
        QStringList ids;
        const QList<Attachment> attachments = device->db.loadAttachments(noteID).value();
        for (const Attachment& attachment : attachments)
            ids += attachment.id;
        return ids;
    }
};

TEST_F(CloudTwoDevices, WhatEachMakesAtTheSameMomentIsKeptOnBoth)
{
    a.signIn();
    b.now = a.now;
    b.signIn();
    syncBoth();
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
        a.now = start + day + 0.3 * index;
        ASSERT_TRUE(a->createNote());
        made.prepend(a->selectedNoteID());
    }
    b.now = start + day + 1.6;
    ASSERT_TRUE(b->createNote());
    b->updateSelectedBody("from B");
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
        StandInCloud service;
        CloudDevice first{service, start};
        CloudDevice second{service, start};
        first.signIn();
        second.signIn();
        ASSERT_TRUE(first.sync() && second.sync());

        first.now = start + day;
        ASSERT_TRUE(first->deleteNotebook("nb-ideen"));
        ASSERT_TRUE(first.sync());

        second.now = edited;
        second->selectedNotebookID = "nb-ideen";
        ASSERT_TRUE(second->createNote());
        const QString added = second->selectedNoteID();
        second->selectedNoteID = otherNote;
        second->updateSelectedBody(second->selectedNote()->body + "\nvon B");
        second->flushNotePersist();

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

TEST_F(CloudTwoDevices, AFileAddedToANoteDeletedMeanwhileGoesWithItAndFreesItsRoom)
{
    encryptBoth();
    ASSERT_TRUE(a->deleteNote(note));
    ASSERT_EQ(
        finish(b->addAttachment(writeFile(b, "Plan.txt", QByteArray(4000, 'x')), note)), AttachmentResult::success);
    ASSERT_EQ(account().blobs.size(), 1);

    syncBoth(3);
    EXPECT_TRUE(waitUntil([&] { return account().blobs.isEmpty() && a->cloudUsed() == 0 && b->cloudUsed() == 0; }));
    EXPECT_THAT(*a->db.attachmentIDs(note), IsEmpty());
    EXPECT_THAT(*b->db.attachmentIDs(note), IsEmpty());
    for (const QJsonObject& record : account().recordsSince(0))
        EXPECT_TRUE(record["kind"] != "attachment" || record["deleted"].toBool());
}

TEST_F(CloudTwoDevices, ADeletedNoteThatComesBackBringsItsFileBack)
{
    encryptBoth();
    const QByteArray bytes(4000, 'y');
    ASSERT_EQ(finish(a->addAttachment(writeFile(a, "Plan.txt", bytes), note)), AttachmentResult::success);
    const QString attachment = liveAttachments(a, note).value(0);
    syncBoth(1);
    // B keeps a copy of what it receives, and can send it again.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(b.folder.filePath("Attachments/" + attachment)); }));

    ASSERT_TRUE(a->deleteNote(note));
    ASSERT_TRUE(waitUntil([&] { return account().blobs.isEmpty(); }));
    ASSERT_TRUE(a.sync());
    b->selectedNoteID = note;
    b->updateSelectedBody(b->selectedNote()->body + "\nvon B");
    b->flushNotePersist();

    ASSERT_TRUE(b.sync());
    EXPECT_TRUE(waitUntil([&] { return account().blobs.contains(attachment); }));
    syncBoth();
    for (CloudDevice* device : {&a, &b}) {
        EXPECT_EQ(liveAttachments(*device, note), QStringList{attachment});
        EXPECT_TRUE((*device)->notes.find(note)->body.endsWith("\nvon B"));
        EXPECT_EQ(finish((*device)->attachmentData(attachment)), bytes);
    }
}

TEST_F(CloudTwoDevices, AFullAccountIsKnownToTheOtherDeviceBeforeItReadsAFile)
{
    encryptBoth();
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

} // namespace
} // namespace penvar
