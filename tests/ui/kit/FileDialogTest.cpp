/*
 * Opens the kit's file dialog on a temporary folder holding one file, and reads or drives the Qt
 * dialog behind it through its child widgets. One test compares the detail columns across language
 * changes, the other the order of callbacks around closing. Both let events settle after a dialog
 * closes, before the next one is opened and looked up under the same name.
 */
#include "ui/kit/FileDialog.h"
#include "model/Language.h"
#include "platform/Files.h"
#include "platform/TemporaryFolder.h"
#include "support/Ui.h"
#include "ui/kit/ModalWindow.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTreeView>

using namespace penvar;
using testing::ElementsAre;

namespace {

/// The columns of the one file in the detail view of the open dialog, once the file system has told them all.
QStringList shownColumns()
{
    const auto* view = Ui::find<QFileDialog>("QFileDialog")->findChild<QTreeView*>("treeView");
    const QAbstractItemModel* files = view->model();
    const auto columns = [&] {
        QStringList texts;
        for (int column = 0; column < files->columnCount(view->rootIndex()); ++column)
            texts += files->index(0, column, view->rootIndex()).data().toString();
        return texts;
    };
    // An empty text marks a column, or the whole row, that the model has not loaded yet. The
    // result of the wait is ignored because the caller's comparison fails with the texts as they
    // stand.
    std::ignore = waitUntil([&] { return !columns().contains(""); });
    return columns();
}

} // namespace

TEST(FileDialog, ShowsSizesDatesAndFileTypesInTheInterfaceLanguage)
{
    const TemporaryFolder folder;
    QFile file(folder.filePath("Plan.md"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'x'));
    // Data still buffered would be written on close and renew the modification time set next.
    file.flush();
    file.setFileTime(QDateTime({2026, 12, 29}, {14, 48, 25}), QFileDevice::FileModificationTime);
    file.close();
    const auto window = Ui::show(new QWidget);

    // 5000 / 1024 is 4.88. German comes again after English to show that nothing of the earlier
    // language sticks.
    const std::pair<Loc, QStringList> cases[] = {
        {Loc::de, {"Plan.md", "4,88 KiB", "Markdown-Dokument", "29.12.26 14:48"}},
        {Loc::en, {"Plan.md", "4.88 KiB", "Markdown document", "12/29/26 2:48 PM"}},
        {Loc::de, {"Plan.md", "4,88 KiB", "Markdown-Dokument", "29.12.26 14:48"}},
    };
    for (const auto& [language, columns] : cases) {
        LocState::effective = language;
        settle();
        FileDialog::open(window.get(), {.folder = folder.path()}, [](const QString&) {});
        settle();
        EXPECT_EQ(shownColumns(), columns);
        Ui::find<QFileDialog>("QFileDialog")->reject();
        settle();
    }
}

TEST(FileDialog, CountsAsAModalWindowUntilItHasClosedAndWhatWaitsForItComesAfterTheChosenFile)
{
    const TemporaryFolder folder;
    ASSERT_TRUE(Files::write(folder.filePath("Plan.md"), "x"));
    const auto window = Ui::show(new QWidget);
    QStringList calls;
    // The first pass cancels, the second chooses the file.
    for (const bool chooses : {false, true}) {
        FileDialog::open(
            window.get(), {.folder = folder.path()}, [&](const QString& path) { calls << QFileInfo(path).fileName(); });
        auto* dialog = Ui::find<QFileDialog>("QFileDialog");
        EXPECT_EQ(ModalWindow::current(), dialog) << "it keeps the keyboard";
        ModalWindow::whenNoneOpen(window.get(), [&] { calls << "waited"; });
        settle();
        // In the second pass the list already holds the first "waited", so another entry here
        // would mean that something ran with the dialog still open.
        EXPECT_TRUE(calls.size() < 2) << calls.join(", ").toStdString();
        if (chooses) {
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("Plan.md");
            // QFileDialog::accept() is protected, so it is invoked by name as a slot.
            QMetaObject::invokeMethod(dialog, "accept");
        } else {
            dialog->reject();
        }
        settle();
        EXPECT_EQ(ModalWindow::current(), nullptr);
    }
    // Cancelling reports no path, and the chosen file comes before the waiting call.
    EXPECT_THAT(calls, ElementsAre("waited", "Plan.md", "waited"));
}
