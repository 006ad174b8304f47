/*
 * Runs the real main window against a cloud account shared by two devices and checks what reaches
 * the screen and the service. One test puts bad data in a note and expects the window to refuse it
 * by name while another note still syncs; the other follows a picture from the file dialog to the
 * second device.
 */
#include "app/MainWindow.h"

#include "support/CloudUiFixture.h"

#include <QLineEdit>

namespace penvar {
namespace {

/// Device `b` in the real window, on an encrypted account whose service tries to put words into it.
class CloudWindow : public CloudUiFixture {};

TEST_F(CloudWindow, AForgedOrSwappedNoteChangesNothingAndIsNamedWhileTheRestSyncs)
{
    // The list is evaluated from left to right, so the account is already encrypted when the other
    // note's data is read from it. That second value is data of the account itself, only under the
    // wrong note.
    const QJsonValue faults[] = {encryptBothAfterAPlainNote(), account().record("note", otherNote)["data"]};
    const auto window = Ui::show(new MainWindow(b.state()), {1240, 820});
    for (int step = 1; const QJsonValue& data : faults) {
        forgeNote(data);
        // A new title in each round proves that this very sync brought in the other note, and not
        // an earlier one.
        const QString arrived = "Arrived in step " + QString::number(step++);
        a->updateNoteTitle(otherNote, arrived);
        a.sync();

        b->view = AppView::notes;
        b.sync();
        EXPECT_EQ(b.title(otherNote), arrived);
        b->selectedNoteID = note;
        settle();
        EXPECT_EQ(Ui::find<QLineEdit>("noteTitle")->text(), "Leseliste");
        EXPECT_TRUE(Ui::sees("Sync error"));
        b->view = AppView::settings;
        EXPECT_TRUE(appears("Error: Refused, not sealed with the account's key: “Leseliste”"));
    }
    // No sync happens in between, so the message already on show has to be translated.
    b->language = AppLanguage::de;
    EXPECT_TRUE(appears("Fehler: Abgewiesen, weil nicht mit dem Schlüssel des Kontos versiegelt: „Leseliste“"));
}

TEST_F(CloudWindow, ALargePhotoChosenThroughTheAccountMenuGoesUpSealedAtTheSizeThatIsKept)
{
    const QString path = a.folder.filePath("Urlaub.jpg");
    {
        // The picture takes 324 million bytes in memory and is released at the end of the block,
        // before the window opens.
        QImage photo(12'000, 9'000, QImage::Format_RGB888);
        photo.fill(QColor(200, 120, 40));
        ASSERT_TRUE(photo.save(path, "JPEG"));
    }
    encryptBoth();
    const auto window = Ui::show(new MainWindow(a.state()), {1240, 820});
    Ui::click("accountChip");
    Ui::click("Change picture");
    Ui::chooseFile(path);

    ASSERT_TRUE(waitUntil([&] { return account().blobs.contains("profile-avatar"); }));
    // A JPEG starts with these two bytes, so a blob that has them was stored in the open.
    EXPECT_FALSE(account().blobs["profile-avatar"].startsWith("\xff\xd8")) << "sealed";
    const QImage uploaded = QImage::fromData(finish(b->attachmentData("profile-avatar")).value(), "JPEG");
    // The longer side comes down to 512 and the shorter follows: 512 * 9000 / 12000 = 384.
    EXPECT_EQ(uploaded.size(), QSize(512, 384));
    EXPECT_FALSE(Ui::sees("alert"));
}

} // namespace
} // namespace penvar
