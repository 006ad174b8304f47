#include "store/Schema.h"

#include <QStringList>

namespace penvar::Schema {

namespace {

struct TableDefinition {
    QString name;
    /// The columns that the table has had from its first day.
    QStringList original;
    /// The columns that older files lack.
    QStringList added = {};
};

// The columns of a dirty row that this device has written since the row was as the service holds it, each followed by a
// comma. NULL stands for the whole row, which is also what a dirty row from before this was kept counts as.
const QString changed = "changed TEXT";

const QList<TableDefinition>& tables()
{
    static const QString id = "id TEXT PRIMARY KEY";
    static const QString hidden = "hidden INTEGER NOT NULL DEFAULT 0";
    static const QString updated = "updated REAL NOT NULL DEFAULT 0";
    static const QString deleted = "deleted INTEGER NOT NULL DEFAULT 0";
    static const QString dirty = "dirty INTEGER NOT NULL DEFAULT 0";
    static const QList<TableDefinition> definitions = {
        {"meta", {"key TEXT PRIMARY KEY", "value TEXT"}},
        {"notebooks", {id, "name TEXT NOT NULL", "color TEXT NOT NULL", "position INTEGER NOT NULL"},
            {updated, deleted, dirty, changed}},
        {"notes",
            {id, "title TEXT NOT NULL", "notebook_id TEXT", "tags TEXT", "body TEXT", "created REAL", "updated REAL",
                "position INTEGER"},
            {hidden, "type TEXT NOT NULL DEFAULT 'markdown'", deleted, dirty, changed}},
        {"todos",
            {id, "text TEXT", "done INTEGER", "grp TEXT", "due TEXT", "prio TEXT", "tag TEXT", "position INTEGER"},
            {hidden, updated, deleted, dirty, changed}},
        {"events", {id, "weekday INTEGER", "time TEXT", "title TEXT", "color TEXT", "position INTEGER"},
            {updated, deleted, dirty, changed}},
        {"attachments",
            {id, "note_id TEXT NOT NULL", "filename TEXT", "mime TEXT", "size INTEGER", "created REAL", updated, dirty,
                deleted},
            {changed}},
        {"dav_accounts",
            {id, "label TEXT", "server_url TEXT", "username TEXT", "principal TEXT", "home TEXT", "position INTEGER"}},
        {"dav_calendars",
            {id, "account_id TEXT", "href TEXT", "name TEXT", "color TEXT", "ctag TEXT", "read_only INTEGER",
                "enabled INTEGER", "position INTEGER"}},
        {"dav_events",
            {id, "calendar_id TEXT", "uid TEXT", "href TEXT", "etag TEXT", "summary TEXT", "start REAL", "end REAL",
                "all_day INTEGER", "location TEXT", "notes TEXT", "rrule TEXT", "raw TEXT", "dirty INTEGER",
                "deleted INTEGER", "last_modified REAL"}},
    };
    return definitions;
}

struct Survey {
    State state;
    /// The statements that bring the file up to date.
    QStringList migration = {};
};

QStringList absentFrom(const QStringList& columnNames, QStringList definitions)
{
    definitions.removeIf([&](const QString& column) { return columnNames.contains(column.section(u' ', 0, 0)); });
    return definitions;
}

Survey survey(Connection& connection)
{
    // Views and virtual tables have no pages of their own. They are told apart here, without ever being run.
    const auto objects = connection.query("SELECT lower(name), type='table' AND rootpage>0 FROM sqlite_schema", {},
        [](const Row& row) { return std::pair(row.text(0), row.flag(1)); });
    if (!objects)
        return {State::unreadable};

    QStringList migration;
    bool recognised = false;
    for (const TableDefinition& table : tables()) {
        if (objects->contains(std::pair(table.name, false)))
            return {State::foreign};
        if (!objects->contains(std::pair(table.name, true))) {
            migration.append(QString("CREATE TABLE %1(%2)").arg(table.name, (table.original + table.added).join(", ")));
            continue;
        }
        const auto columns = connection.query(
            "PRAGMA table_info(" + table.name.toStdString() + ")", {}, [](const Row& row) { return row.text(1); });
        if (!columns)
            return {State::unreadable};
        if (!absentFrom(*columns, table.original).isEmpty())
            return {State::foreign};
        for (const QString& column : absentFrom(*columns, table.added)) {
            migration.append(QString("ALTER TABLE %1 ADD COLUMN %2").arg(table.name, column));
            // A row that is as the service holds it has no changes of its own to keep.
            if (column == changed)
                migration.append(QString("UPDATE %1 SET changed='' WHERE dirty=0").arg(table.name));
        }
        // Many programs have a key-value table, so that one proves nothing.
        recognised = recognised || table.name != "meta";
    }

    if (objects->isEmpty())
        return {State::empty, migration};
    if (!recognised)
        return {State::foreign};
    return {migration.isEmpty() ? State::current : State::outdated, migration};
}

} // namespace

State inspect(Connection& connection)
{
    return survey(connection).state;
}

bool migrate(Connection& connection)
{
    return connection.transaction([&] {
        const auto [state, migration] = survey(connection);
        return state != State::unreadable && state != State::foreign
            && connection.exec(migration.join(u';').toStdString());
    });
}

void addSyncIndexes(Connection& connection)
{
    std::ignore = connection.exec("CREATE INDEX IF NOT EXISTS notes_dirty ON notes(dirty) WHERE dirty=1;"
                                  "CREATE INDEX IF NOT EXISTS notes_deleted ON notes(deleted) WHERE deleted=1");
}

} // namespace penvar::Schema
