/*
 * Checks the account footer of the sidebar: which status and storage it shows, and what its menu
 * can do. Some states come from real syncs with the server and some are set directly on the
 * device, which reaches texts that would be hard to time. The text follows a change only after the
 * event loop has run, hence the waits between setting a state and looking for it. The last test
 * counts paint events to show that an idle poll leaves the screen alone.
 */
#include "screens/sidebar/CloudFooter.h"

#include "platform/Dates.h"
#include "platform/FileLimits.h"
#include "support/CloudUiFixture.h"
#include "ui/kit/EventHook.h"

namespace penvar {
namespace {

class Footer : public CloudUiFixture {
protected:
    static void choose(const QString& entry)
    {
        Ui::click("accountChip");
        Ui::click(entry);
    }

    static void choosePicture(const QString& path)
    {
        // The menu entry opens a file dialog, whose name field takes the whole path.
        choose("Change picture");
        Ui::enter("fileNameEdit", path);
        Ui::press(Qt::Key_Return);
    }

    const std::unique_ptr<QWidget> window = Ui::show(new CloudFooter(a.state()), {226, 90});
};

TEST_F(Footer, FollowsTheAccountItsStatusAndItsStorage)
{
    Ui::click("Sign in");
    Ui::click("cancel");

    // The account has to exist before the blob can be put into it, and the blob has to be there
    // before the footer's own device signs in and reads the usage.
    b.signIn();
    // 25 << 19 is 13,107,200 bytes, which is 12.5 times 1,048,576.
    account().blobs["filler"] = QByteArray(25 << 19, 'x');
    a.signIn();
    EXPECT_TRUE(appears("12.5 / 50.0 MB"));
    EXPECT_TRUE(Ui::sees(CloudDevice::email));

    using enum DAVSyncStatus::State;
    const Timestamp morning = Dates::at({2026, 7, 8}, {9, 5});
    // The same time is given to three of the states, but only the successful one shows it.
    const std::pair<DAVSyncStatus, QString> cases[] = {{{idle}, "127.0.0.1"}, {{syncing, {}, morning}, "Syncing …"},
        {{failed, {"warum", "why"}, morning}, "Sync error"}, {{ok, {}, morning}, "Synced · 09:05"}};
    for (const auto& [status, subtitle] : cases) {
        a->cloudStatus = status;
        settle();
        EXPECT_TRUE(Ui::sees(subtitle)) << subtitle.toStdString();
    }
    // The waiting file takes the place of the successful status, which comes back once the flag is
    // cleared.
    a->cloudFileWaitsForRoom = true;
    EXPECT_TRUE(appears("File waits for room"));
    a->cloudFileWaitsForRoom = false;
    EXPECT_TRUE(appears("Synced · 09:05"));

    inject(Fault::serverError);
    choose("Sync now");
    EXPECT_TRUE(appears("Sync error"));
    choose("Sign out");
    EXPECT_TRUE(Ui::sees("Penvar Cloud"));
    // Signed out, the storage line has to go, not show zeros.
    EXPECT_FALSE(Ui::sees("0.0 / 0.0 MB"));
}

TEST_F(Footer, SaysThatNothingIsSentBeforeTheEncryptionChoice)
{
    a.signIn(CloudDevice::email, false);
    EXPECT_TRUE(appears("Choose encryption"));
    EXPECT_FALSE(a->syncUnencrypted());
    EXPECT_TRUE(waitUntil([] { return !Ui::sees("Choose encryption"); }));
}

TEST_F(Footer, SaysThatAChangeWaitsAndThatTheDeviceIsLockedAsTheSettingsDo)
{
    a.signIn();
    a.encrypt();
    // The start is rounded down to the whole minute; 125 seconds, for instance, would become 120.
    const QString synced = "Synced · " + Dates::local(std::floor(start / 60) * 60).toString("HH:mm");
    ASSERT_TRUE(appears(synced));
    a->setNoteHidden(note, true);
    EXPECT_TRUE(appears("Not sent yet"));
    ASSERT_TRUE(a.sync());
    EXPECT_TRUE(appears(synced));

    // Being locked replaces the time of the last sync, with the same words the state itself
    // supplies.
    a->lockE2EE();
    a.sync();
    EXPECT_TRUE(appears(loc(AppState::lockedDevice())));
    a->setNoteHidden(note, false);
    EXPECT_FALSE(Ui::sees("Not sent yet")) << "a locked device sends nothing anyway";
}

TEST_F(Footer, ProfileSheetNeedsAFirstNameAndStoresTheNamesTrimmed)
{
    a.signIn();
    settle();
    choose("Edit profile");
    Ui::enter("firstName", " ");
    Ui::enter("lastName", "Lovelace ");
    EXPECT_FALSE(canPress("save"));
    Ui::enter("firstName", " Ada");
    Ui::click("save");
    // The spaces typed around both names are gone, leaving just the one between them.
    EXPECT_TRUE(Ui::sees("Ada Lovelace"));
    EXPECT_EQ(a->profileLastName(), "Lovelace");
}

TEST_F(Footer, ChangesThePictureOrSaysWhyNot)
{
    const QString path = a.folder.filePath("me.png");
    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(path));
    a.signIn();
    settle();
    // The first of three tries: refused without encryption, then refused for its size, then
    // accepted with the same file as here.
    choosePicture(path);
    ASSERT_TRUE(appears("Not available (cloud/E2EE required)."));
    Ui::click("ok");

    a.encrypt();
    QFile large(a.folder.filePath("huge.png"));
    // Resizing makes a file one byte over the limit without writing any picture data, so the size
    // must be what is reported, not the unreadable content.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(FileLimits::picture + 1));
    choosePicture(large.fileName());
    ASSERT_TRUE(appears("This file is too large (over 128 MB):\n" + large.fileName()));
    Ui::click("ok");
    choosePicture(path);
    // The picture is black all over, so this pixel turns black however the picture is scaled or
    // cropped.
    EXPECT_TRUE(waitUntil([&] { return Ui::find("accountChip")->grab().toImage().pixelColor(17, 17) == Qt::black; }));
}

TEST_F(Footer, APollThatBringsNothingPaintsNothing)
{
    a.signIn();
    ASSERT_TRUE(appears("0.0 / 50.0 MB"));
    // Paints still due from signing in have to happen before the counting begins.
    settle();
    int paints = 0;
    QObject owner;
    // Watching the application object catches the paint events of all widgets, not just the
    // footer's.
    onEvent(&owner, qApp, {QEvent::Paint}, [&](QEvent&) { ++paints; });
    a.now = start + 20;
    a->cloudAutoSyncEnabled = true;
    // The poll is started by hand, after the clock has moved on by 20 seconds and automatic
    // syncing is on.
    a->pollCloud();
    a.waitForSync();
    settle();
    EXPECT_EQ(paints, 0);
}

} // namespace
} // namespace penvar
