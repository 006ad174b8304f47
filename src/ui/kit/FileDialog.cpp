#include "ui/kit/FileDialog.h"

#include <QFileDialog>

namespace penvar::FileDialog {

namespace {

void ask(QWidget* owner, QFileDialog::AcceptMode purpose, const Options& options, Chosen onChosen)
{
    auto* dialog = new QFileDialog(owner, options.title, options.folder, options.filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(purpose);
    dialog->setFileMode(purpose == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !options.confirmsOverwrite);
    dialog->selectFile(options.proposedName);
    if (!options.confirmTitle.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, options.confirmTitle);
    QObject::connect(dialog, &QFileDialog::fileSelected, owner, std::move(onChosen), Qt::QueuedConnection);
    dialog->open();
}

} // namespace

void open(QWidget* owner, const Options& options, Chosen onChosen)
{
    ask(owner, QFileDialog::AcceptOpen, options, std::move(onChosen));
}

void save(QWidget* owner, const Options& options, Chosen onChosen)
{
    ask(owner, QFileDialog::AcceptSave, options, std::move(onChosen));
}

} // namespace penvar::FileDialog
