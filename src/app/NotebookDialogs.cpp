#include "app/NotebookDialogs.h"

#include "store/NotebookFile.h"
#include "ui/kit/Alert.h"

#include <QFileDialog>

namespace penvar::NotebookDialogs {

namespace {

QFileDialog* makeDialog(
    AppState& state, QWidget& window, const QString& title, std::function<void(const QString&)> onChosen)
{
    const QString folder = state.lastSavedPath() ? QFileInfo(*state.lastSavedPath()).path() : QDir::homePath();
    const QString filter = loc("Penvar-Notizbuch (*.%1)", "Penvar notebook (*.%1)").arg(NotebookFile::extension);
    auto* dialog = new QFileDialog(&window, title, folder, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, &window, std::move(onChosen), Qt::QueuedConnection);
    return dialog;
}

QString withExtension(const QString& path)
{
    return QFileInfo(path).suffix() == NotebookFile::extension ? path : path + "." + NotebookFile::extension;
}

void saveAs(AppState& state, QWidget& window, const QString& notebookID, const QString& path)
{
    const auto save = [&state, notebookID, path] { state.exportNotebook(notebookID, path); };
    // The store is refused, so there is nothing to ask.
    if (!QFile::exists(path) || AppState::isStoreFile(path, state.baseDir))
        return save();
    choose(&window, loc("„%1“ ist schon vorhanden", "“%1” already exists").arg(QFileInfo(path).fileName()),
        {"Soll die Datei ersetzt werden?", "Do you want to replace the file?"},
        {{.title = {"Ersetzen", "Replace"}, .destructive = true, .action = save}});
}

} // namespace

void openNotebook(AppState& state, QWidget& window)
{
    QFileDialog* dialog = makeDialog(state, window, loc("Notizbuch öffnen", "Open Notebook"),
        [&state](const QString& path) { state.importNotebook(path); });
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->open();
}

void saveNotebook(AppState& state, QWidget& window)
{
    const auto notebook = state.activeNotebook();
    if (!notebook)
        return;
    QFileDialog* dialog = makeDialog(state, window, loc("Notizbuch speichern unter", "Save Notebook As"),
        [&state, &window, id = notebook->id](const QString& path) { saveAs(state, window, id, withExtension(path)); });
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The dialog would ask about the name as typed, and not about the one with the extension.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->selectFile(withExtension(QString(notebook->name).replace(u'/', u'-')));
    dialog->open();
}

} // namespace penvar::NotebookDialogs
