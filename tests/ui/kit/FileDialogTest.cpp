#include "ui/kit/FileDialog.h"
#include "model/Language.h"
#include "platform/TemporaryFolder.h"
#include "support/Ui.h"

#include <QFileDialog>
#include <QTreeView>

using namespace penvar;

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
    file.flush();
    file.setFileTime(QDateTime({2026, 12, 29}, {14, 48, 25}), QFileDevice::FileModificationTime);
    file.close();
    const auto window = Ui::show(new QWidget);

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
