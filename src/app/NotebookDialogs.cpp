#include "app/NotebookDialogs.h"

#include "store/NotebookFile.h"
#include "ui/kit/Alert.h"
#include "ui/kit/FileDialog.h"

namespace penvar::NotebookDialogs {

namespace {

FileDialog::Options optionsFor(const AppState& state, const QString& title)
{
    return {.title = title,
        .filter = loc("Penvar-Notizbuch (*.%1)", "Penvar notebook (*.%1)").arg(NotebookFile::extension),
        .folder = state.lastSavedPath() ? QFileInfo(*state.lastSavedPath()).path() : QDir::homePath()};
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
    FileDialog::open(&window, optionsFor(state, loc("Notizbuch öffnen", "Open Notebook")),
        [&state](const QString& path) { state.importNotebook(path); });
}

void saveNotebook(AppState& state, QWidget& window)
{
    const auto notebook = state.activeNotebook();
    if (!notebook)
        return;
    FileDialog::Options options = optionsFor(state, loc("Notizbuch speichern unter", "Save Notebook As"));
    // One stored nameless by an earlier version would be proposed as a hidden file.
    options.proposedName = withExtension(SeedData::notebookName(notebook->name).replace(u'/', u'-'));
    // The dialog would ask about the name as typed, and not about the one with the extension.
    options.confirmsOverwrite = false;
    FileDialog::save(&window, options,
        [&state, &window, id = notebook->id](const QString& path) { saveAs(state, window, id, withExtension(path)); });
}

} // namespace penvar::NotebookDialogs
