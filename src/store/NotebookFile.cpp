#include "store/NotebookFile.h"

#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"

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

/// A copy that SQLite reads as it would read the file: with what its write-ahead log or its journal still holds. All of
/// it together is at most `limit` bytes.
Files::Copied copyForReading(const QString& path, const QString& copy, qint64 limit)
{
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const QString companion = path + suffix;
        if (*suffix && !QFileInfo::exists(companion))
            continue;
        const Files::Copied copied = Files::copy(companion, copy + suffix, limit);
        if (copied != Files::Copied::yes)
            return copied;
        limit -= QFileInfo(copy + suffix).size();
    }
    return Files::Copied::yes;
}

/// Planner entries that no day of the week shows. Nothing when the file cannot be read.
std::optional<qint64> removeEntriesWithoutADay(Database& file)
{
    const std::string outsideTheWeek =
        " FROM events WHERE (typeof(weekday)='integer' AND weekday BETWEEN 0 AND 6) IS NOT 1";
    const Lookup<qint64> count = file.scalarInt("SELECT COUNT(*)" + outsideTheWeek + " AND deleted=0");
    if (!count || !file.run("DELETE" + outsideTheWeek))
        return std::nullopt;
    return *count;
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

std::optional<Payload> read(const QString& path, Failure* failure)
{
    const auto fail = [&](Failure reason, const QString& line) {
        printLine("[db] open failed: " + line);
        if (failure)
            *failure = reason;
        return std::nullopt;
    };
    if (!QFileInfo(path).isFile())
        return fail(Failure::unreadable, "no such file: " + path);
    // Only a private copy is ever opened, so neither the file nor its folder changes, whatever the file's mode, age or
    // permissions.
    const TemporaryFolder scratch;
    const QString copy = scratch.filePath("notebook.penvar");
    if (!scratch.isValid())
        return fail(Failure::unreadable, "cannot copy " + path);
    switch (copyForReading(path, copy, FileLimits::notebookFile)) {
    case Files::Copied::yes: break;
    case Files::Copied::failed: return fail(Failure::unreadable, "cannot copy " + path);
    case Files::Copied::tooLarge: return fail(Failure::tooLarge, "too large: " + path);
    }
    if (failure)
        *failure = Failure::notANotebook;
    Database file(copy, Database::Mode::singleFile);
    if (!file.isOpen()) {
        printLine("[db] open failed: " + path);
        return std::nullopt;
    }

    // Such a note would take more memory than the program may, once it is shown. Its lines are counted once it is read,
    // which the size of the file bounds.
    const std::string largeNotes =
        "SELECT COUNT(*) FROM notes WHERE deleted=0 AND "
        "coalesce(length(CAST(title AS BLOB)), 0) + coalesce(length(CAST(body AS BLOB)), 0) > "
        + std::to_string(FileLimits::noteFile);
    if (file.scalarInt(largeNotes).value_or(0) > 0)
        return fail(Failure::noteTooLarge, "a note is too large: " + path);
    const auto leftOut = removeEntriesWithoutADay(file);
    const auto notebooks = file.loadNotebooks();
    const auto notes = file.loadNotes();
    const auto todos = file.loadTodos();
    const auto events = file.loadEvents();
    if (!leftOut || !notebooks || notebooks->isEmpty() || !notes || !todos || !events)
        return std::nullopt;
    if (std::ranges::any_of(*notes, [](const Note& note) { return FileLimits::hasTooManyLinesForANote(note.body); }))
        return fail(Failure::noteTooLarge, "a note has too many lines: " + path);
    return Payload{
        .notebook = notebooks->first(), .notes = *notes, .todos = *todos, .events = *events, .leftOut = *leftOut};
}

} // namespace penvar::NotebookFile
