/*
 * Fills an empty store in one transaction, mixing built-in content with what older files hold. The
 * older files are loaded first, because what they contain decides whether built-in notes and tasks
 * are needed. The built-in rows are then stored and remembered as such, and the older notes, tasks
 * and settings follow. Files that could not be used are reported beside the success flag and do
 * not make the seeding fail.
 */
#include "store/FirstRun.h"

#include "store/FirstRunRows.h"
#include "store/LegacyImport.h"
#include "store/SeedData.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace penvar::FirstRun {

namespace {

struct DecodedTodos {
    QList<Todo> todos;
    /// Whether every record was a task.
    bool isComplete = true;
};

/// The tasks of the list, without the records that are none. Nothing when it is no list at all.
std::optional<DecodedTodos> decodeTodos(const QByteArray& json, Timestamp now)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isArray())
        return std::nullopt;
    DecodedTodos decoded;
    QSet<QString> ids;
    for (const QJsonValue value : document.array()) {
        auto todo = Todo::fromJson(value.toObject());
        if (!todo) {
            decoded.isComplete = false;
            continue;
        }
        // Under an empty or a repeated id a task could be neither reached nor told apart from another.
        if (todo->id.isEmpty() || ids.contains(todo->id))
            todo->id = QString("todo-%1-%2").arg(static_cast<qint64>(now * 1000)).arg(decoded.todos.size());
        ids.insert(todo->id);
        decoded.todos.append(*todo);
    }
    return decoded;
}

/// The id of the notebook with this name, which is created unless it is a first-run one.
std::optional<QString> fileUnder(Database& db, const QString& notebookName)
{
    constexpr qint64 afterTheFirstRunNotebooks = 100;
    const QString name = SeedData::notebookName(notebookName);
    if (const auto id = SeedData::notebookID(name))
        return id;
    // The id follows from the name, so "Meine Reise" gives nb-meine-reise for every note filed
    // there, and storing it again meets the same row.
    const Notebook notebook{.id = "nb-" + name.toLower().replace(u' ', u'-'),
        .name = name,
        .colorHex = SeedData::notebookPalette().first(),
        .position = afterTheFirstRunNotebooks};
    return db.upsertNotebook(notebook) ? std::optional(notebook.id) : std::nullopt;
}

bool adopt(Database& db, const LegacyImport::Payload& older, const QList<Todo>& todos)
{
    QList<Note> notes;
    for (const LegacyImport::ImportedNote& note : older.notes) {
        const auto notebookID = fileUnder(db, note.notebookName);
        if (!notebookID)
            return false;
        notes.append({note.id, note.title, *notebookID, note.tags, note.created, note.updated, note.body});
    }
    return db.upsertAll(notes) && db.upsertAll(todos)
        && (!older.settingsJSON || db.setMeta(MetaKey::settings, *older.settingsJSON));
}

Result seed(Database& db, const QString& baseDir, Timestamp now)
{
    const auto older = LegacyImport::load(baseDir, now);
    const bool takesNotes = older && !older->notes.isEmpty();
    const auto olderTodos = older && older->todosJSON ? decodeTodos(*older->todosJSON, now) : std::nullopt;
    QStringList unreadable = older ? older->unreadable : QStringList();
    // Tasks that could be decoded are still adopted when others in the file could not.
    if (older && older->todosJSON && (!olderTodos || !olderTodos->isComplete))
        unreadable.append("todos.json");

    // The order matters: remember takes all dirty rows for first-run content, so it must run after
    // the built-in rows are stored and before adopt adds the older ones. A tasks file holding an
    // empty list still counts as tasks, and the built-in ones are then left out.
    const bool seeded = std::ranges::all_of(SeedData::notebooks(), std::bind_front(&Database::upsertNotebook, &db))
        && db.upsertAll(SeedData::events()) && (takesNotes || db.upsertAll(SeedData::notes(now)))
        && (olderTodos || db.upsertAll(SeedData::todos())) && FirstRunRows::remember(db)
        && (!older || adopt(db, *older, olderTodos ? olderTodos->todos : QList<Todo>()));
    return {.succeeded = seeded, .unreadable = unreadable, .tooLarge = older ? older->tooLarge : QStringList()};
}

} // namespace

Result seedIfNew(Database& db, const QString& baseDir, Timestamp now)
{
    const auto notebooks = db.rowCount(Database::Table::notebooks);
    if (!notebooks)
        return {};
    if (*notebooks > 0)
        return {.succeeded = true};
    // If the transaction fails, the lists gathered in here are dropped with it.
    Result result;
    if (!db.transaction([&] { return (result = seed(db, baseDir, now)).succeeded; }))
        return {};
    return result;
}

} // namespace penvar::FirstRun
