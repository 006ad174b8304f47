#include "store/FirstRun.h"

#include "store/FirstRunRows.h"
#include "store/LegacyImport.h"
#include "store/SeedData.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace penvar::FirstRun {

namespace {

std::optional<QList<Todo>> decodeTodos(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isArray())
        return std::nullopt;
    QList<Todo> todos;
    for (const QJsonValue value : document.array()) {
        const auto todo = Todo::fromJson(value.toObject());
        if (!todo)
            return std::nullopt;
        todos.append(*todo);
    }
    return todos;
}

/// The id of the notebook with this name, which is created unless it is a first-run one.
std::optional<QString> fileUnder(Database& db, const QString& name)
{
    constexpr qint64 afterTheFirstRunNotebooks = 100;
    if (const auto id = SeedData::notebookID(name))
        return id;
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

bool seed(Database& db, const QString& baseDir, Timestamp now)
{
    const auto older = LegacyImport::load(baseDir, now);
    const bool adopting = older && !older->notes.isEmpty();
    const auto olderTodos = adopting ? decodeTodos(older->todosJSON.value_or("")) : std::nullopt;

    const bool seeded = std::ranges::all_of(SeedData::notebooks(), std::bind_front(&Database::upsertNotebook, &db))
        && db.upsertAll(SeedData::events()) && (adopting || db.upsertAll(SeedData::notes(now)))
        && (olderTodos || db.upsertAll(SeedData::todos())) && FirstRunRows::remember(db);
    return seeded && (!adopting || adopt(db, *older, olderTodos.value_or(QList<Todo>())));
}

} // namespace

bool seedIfNew(Database& db, const QString& baseDir, Timestamp now)
{
    const auto notebooks = db.rowCount(Database::Table::notebooks);
    return notebooks && (*notebooks > 0 || db.transaction([&] { return seed(db, baseDir, now); }));
}

} // namespace penvar::FirstRun
