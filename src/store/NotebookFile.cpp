#include "store/NotebookFile.h"

#include "platform/Log.h"
#include "store/Schema.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace penvar::NotebookFile {

namespace {

void removeJournals(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + suffix);
}

bool fill(const QString& path, const Payload& payload)
{
    Database file(path, Database::Mode::singleFile);
    const bool filled = file.transaction([&] {
        return file.upsertNotebook(payload.notebook) && file.upsertAll(payload.notes) && file.upsertAll(payload.todos)
            && file.upsertAll(payload.events);
    });
    // A full disk leaves one behind.
    removeJournals(path);
    return filled;
}

bool replace(const QString& target, const QString& replacement)
{
    if (QFile::exists(target))
        QFile::setPermissions(replacement, QFile::permissions(target));
    if (std::rename(QFile::encodeName(replacement), QFile::encodeName(target)) != 0)
        return false;
    // SQLite would take a journal of the old file for one of the new.
    removeJournals(target);
    return true;
}

Schema::State probe(const QString& path)
{
    Connection file(path, Connection::Access::readOnly);
    const Schema::State state = Schema::inspect(file);
    if (state == Schema::State::outdated && !file.scalarInt("SELECT 1 FROM notebooks LIMIT 1"))
        return Schema::State::empty;
    return state;
}

} // namespace

bool write(const Payload& payload, const QString& path)
{
    const QFileInfo target(path);
    QTemporaryFile sibling(target.absolutePath() + "/.penvar-XXXXXX");
    const bool written = (!target.exists() || target.isFile()) && sibling.open() && fill(sibling.fileName(), payload)
        && replace(path, sibling.fileName());
    if (!written)
        printLine("[db] write failed: " + path);
    return written;
}

std::optional<Payload> read(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        printLine("[db] open failed: no such file: " + path);
        return std::nullopt;
    }
    Database file(path, probe(path) == Schema::State::outdated ? Database::Mode::singleFile : Database::Mode::readOnly);
    if (!file.isOpen())
        return std::nullopt;

    const auto notebooks = file.loadNotebooks();
    const auto notes = file.loadNotes();
    const auto todos = file.loadTodos();
    const auto events = file.loadEvents();
    if (!notebooks || notebooks->isEmpty() || !notes || !todos || !events)
        return std::nullopt;
    return Payload{.notebook = notebooks->first(), .notes = *notes, .todos = *todos, .events = *events};
}

} // namespace penvar::NotebookFile
