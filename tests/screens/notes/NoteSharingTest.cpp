/*
 * Checks how a note becomes a file name and a Markdown text, and how sharing it through the file
 * dialog writes that text or reports a failure. The first test calls the static functions
 * directly. The other two drive the notes screen from its menus to the dialog and then read the
 * disk.
 */
#include "screens/notes/NoteSharing.h"

#include "NotesFixture.h"
#include "platform/Files.h"

#include <QFileDialog>
#include <QLineEdit>

namespace penvar {
namespace {

using Sharing = NotesFixture;

TEST(SharedFile, IsNamedAfterTheTitle)
{
    const QString family = "👨‍👩‍👧";
    // Two limits show here: 80 characters, and 255 bytes of UTF-8 with the ending. 63 faces of 4
    // bytes and 3 for ".md" make exactly 255. A family takes 18 bytes, so "a" and 13 of them come
    // to 238; one more would give 256 and is dropped whole, not cut at a joiner.
    const std::pair<QString, QString> cases[] = {
        {"  Plan  ", "Plan.md"},
        {" \t", "Notiz.md"},
        {"///", "---.md"},
        {"a/b?c\nd\\e", "a-b-c-d-e.md"},
        {QString(100, u'ä'), QString(80, u'ä') + ".md"},
        {QString("😀").repeated(80), QString("😀").repeated(63) + ".md"},
        {"a" + family.repeated(20), "a" + family.repeated(13) + ".md"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(NoteSharing::fileName({.title = title}), name);
    // Only the title is trimmed. The body keeps its leading space, and a blank title leaves out
    // the heading.
    EXPECT_EQ(NoteSharing::shareText({.title = " Plan\n", .body = " B"}), "# Plan\n\n B");
    EXPECT_EQ(NoteSharing::shareText({.title = " ", .body = "B"}), "B");
}

TEST_F(Sharing, ANoteIsWrittenOnlyWhereTheUserSavesIt)
{
    app->updateNoteTitle(ids[0], "Geheim/1");
    editor()->setFocus();
    Ui::type("ungesichert");
    chooseFromActions("Teilen");
    EXPECT_EQ(Ui::find<QLineEdit>("fileNameEdit")->text(), "Geheim-1.md");
    // The dialog is still open here, so a file in one of these folders would be a copy the user
    // had not asked for.
    for (const QString& folder : {QDir::tempPath(), TemporaryFolder::ofProcess().path(), QDir::homePath()})
        EXPECT_FALSE(QDir(folder).exists("Geheim-1.md"));

    const QString path = app.folder.filePath("geteilt.md");
    Ui::chooseFile(path);
    EXPECT_TRUE(Files::read(path).value().startsWith("# Geheim/1\n\nungesichert"));
    EXPECT_FALSE(Ui::sees("alert"));
}

TEST_F(Sharing, AFailedWriteIsReportedAndTheStoreIsNeverReplaced)
{
    // One path has no folder to hold it, the other is the open database itself.
    for (const QString& path : {app.folder.filePath("no such folder/note.md"), app->db.path()}) {
        chooseFromCardMenu(ids[1], "Teilen");
        // Otherwise the dialog would ask about replacing the existing database, and the path would
        // not get as far as the write.
        Ui::find<QFileDialog>("QFileDialog")->setOption(QFileDialog::DontConfirmOverwrite);
        Ui::chooseFile(path);
        EXPECT_TRUE(Ui::sees("Die Datei konnte nicht geschrieben werden:\n" + path));
        Ui::click("ok");
    }
    EXPECT_TRUE(Files::read(app->db.path()).value().startsWith("SQLite"));
}

} // namespace
} // namespace penvar
