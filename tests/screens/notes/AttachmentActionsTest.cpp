#include "screens/notes/AttachmentActions.h"

#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "screens/notes/NotesView.h"
#include "support/CloudFixture.h"
#include "support/Ui.h"

#include <QFileDialog>

namespace penvar {
namespace {

struct NoteAttachments : CloudFixture {
    NoteAttachments() { a->language = AppLanguage::de; }

    void signIn()
    {
        a.signIn();
        a.encrypt();
    }

    static void askToAttach()
    {
        Ui::click("noteActions");
        Ui::click("Anhang hinzufügen");
    }

    QString file()
    {
        const QString path = a.folder.filePath("Brief.txt");
        EXPECT_TRUE(Files::write(path, "Liebe Ada"));
        return path;
    }

    std::unique_ptr<QWidget> window = Ui::show(new NotesView(a.state()), {1100, 760});
};

TEST_F(NoteAttachments, AFileIsAttachedAndRemovedOnceTheAccountCanTakeIt)
{
    askToAttach();
    EXPECT_TRUE(Ui::sees("Anhänge sind ein Pro-Feature — bitte in der Cloud anmelden und E2EE entsperren."));
    Ui::click("ok");

    signIn();
    askToAttach();
    const QString filter = Ui::find<QFileDialog>("QFileDialog")->nameFilters().value(0);
    for (const char* kind : {"png", "pdf", "txt", "rtf", "csv", "odt", "ods", "odp", "xlsx"})
        EXPECT_TRUE(filter.contains(QRegularExpression(QString(R"(\*\.%1[ )])").arg(kind)))) << kind;
    EXPECT_FALSE(filter.contains("*.zip"));
    Ui::chooseFile(file());
    ASSERT_TRUE(waitUntil([] { return Ui::sees("Brief.txt"); }));

    Ui::click("Anhang entfernen");
    EXPECT_FALSE(Ui::sees("attachments"));
    EXPECT_TRUE(a->noteAttachments().isEmpty());
}

TEST_F(NoteAttachments, AFailedUploadIsReportedAndOneUnderWayOutlivesTheScreen)
{
    signIn();
    askToAttach();
    a->lockE2EE();
    Ui::chooseFile(file());
    EXPECT_TRUE(Ui::sees("Nicht verfügbar (Cloud/E2EE erforderlich)."));
    Ui::click("ok");

    a.unlock();
    QFile large(a.folder.filePath("Scan.pdf"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(FileLimits::attachment + 1));
    askToAttach();
    Ui::chooseFile(large.fileName());
    EXPECT_TRUE(Ui::sees("Diese Datei ist zu groß (mehr als 256 MB):\n" + large.fileName()));
    a->language = AppLanguage::en;
    EXPECT_TRUE(Ui::sees("This file is too large (over 256 MB):\n" + large.fileName()));
    a->language = AppLanguage::de;
    Ui::click("ok");

    askToAttach();
    inject(Fault::heldAnswer, "/api/blob");
    Ui::chooseFile(file());
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    window.reset();
    cloud.releaseAnswers();
    EXPECT_TRUE(waitUntil([&] { return a->noteAttachments().size() == 1; }));
}

TEST_F(NoteAttachments, OnlyAPrivateCopyThatWasReallyWrittenIsOpened)
{
    signIn();
    ASSERT_EQ(finish(a->addAttachment(file(), a->selectedNoteID())), AttachmentResult::success);
    Attachment attachment = a->noteAttachments().first();
    QStringList opened;
    AttachmentActions actions(a.state(), window.get(), [&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });

    for (const auto& [given, written] :
        {std::pair<QString, QString>("../../x/Brief.txt", "Brief.txt"), {"", attachment.id}}) {
        attachment.filename = given;
        finish(actions.open(attachment));
        const QFileInfo copy(opened.takeLast());
        EXPECT_EQ(copy.fileName(), written);
        EXPECT_TRUE(copy.canonicalFilePath().startsWith(TemporaryFolder::ofProcess().path() + '/'));
        EXPECT_EQ(Files::read(copy.filePath()), "Liebe Ada");
    }

    for (const QString& unwritable : {QString(300, u'x'), QString("x/..")}) {
        attachment.filename = unwritable;
        finish(actions.open(attachment));
        EXPECT_TRUE(Ui::sees("Der Anhang konnte nicht geöffnet werden."));
    }
    EXPECT_TRUE(opened.isEmpty());
    Ui::click("ok");
    EXPECT_FALSE(Ui::sees("alert")) << "two failures share one alert";
}

} // namespace
} // namespace penvar
