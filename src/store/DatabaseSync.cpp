/*
 * Turns rows of the content tables into cloud records and back. One list of tables and columns
 * yields the SQL for selecting, overwriting and filling in, and the same column order governs
 * reading and binding. Rows flagged dirty go out, tombstones included. An incoming record either
 * replaces a row and clears its flags, or fills just those columns that the local edit has not
 * touched. A tombstone can be purged once its dirty flag is cleared.
 */
#include "store/Database.h"
#include "store/SeedData.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace penvar {

namespace {

enum class ColumnType { text, integer, real, noteType, notebookName };

struct Column {
    QLatin1String name;
    ColumnType type;

    Column(const char* name, ColumnType type = ColumnType::text)
        : name(name)
        , type(type)
    {
    }
};

/// A content table as the sync sees it: the columns that travel in a record's data, and the statements made of them.
struct SyncedTable {
    QString kind;
    std::string name;
    std::vector<Column> columns;
    std::string selectDirty;
    std::string overwrite;
    std::string fillUnchanged;

    SyncedTable(QString kind, std::string name, std::vector<Column> columns)
        : kind(std::move(kind))
        , name(std::move(name))
        , columns(std::move(columns))
    {
        std::string list;
        std::string values;
        std::string updates;
        std::string fills;
        std::string differences;
        // The loop must go over the member, since the parameter of the same name has been moved
        // from. ?1 is the id, so the columns count from ?2: for notebooks, name is ?2, color ?3
        // and position ?4.
        for (int parameter = 2; const Column& column : this->columns) {
            const std::string columnName = column.name.data();
            list += "," + columnName;
            values += ",?";
            updates += ", " + columnName + "=excluded." + columnName;
            const std::string value = "?" + std::to_string(parameter++);
            // Commas on both sides keep a name from matching inside a longer one. With changed as
            // 'title,' the searched text is ',title,', so title counts as edited, while ',body,'
            // gives 0 and body may be filled. An empty list leaves all columns open.
            const std::string unchanged = "instr(',' || changed, '," + columnName + ",')=0";
            fills += std::string(fills.empty() ? "" : ", ") + columnName + "=CASE WHEN " + unchanged + " THEN " + value
                + " ELSE " + columnName + " END";
            // IS NOT treats null as a value to compare. Without these conditions the update would
            // touch a row even when it brings nothing new, and the count of changed rows would be
            // wrong.
            differences += std::string(differences.empty() ? "" : " OR ") + "(" + unchanged + " AND " + columnName
                + " IS NOT " + value + ")";
        }
        selectDirty = "SELECT id,updated,deleted" + list + " FROM " + this->name + " WHERE dirty=1";
        overwrite = "INSERT INTO " + this->name + "(id,updated,dirty,deleted,changed" + list + ") VALUES(?,?,0,0,''"
            + values + ") ON CONFLICT(id) DO UPDATE SET updated=excluded.updated, dirty=0, deleted=0, changed=''"
            + updates;
        // Neither the time nor the dirty flag is set here, so the row still waits to be sent. A
        // null list of edited columns rules the row out, because nothing then tells which columns
        // may be filled.
        fillUnchanged = "UPDATE " + this->name + " SET " + fills
            + " WHERE id=?1 AND dirty=1 AND deleted=0 AND changed IS NOT NULL AND (" + differences + ")";
    }
};

const std::vector<SyncedTable>& syncedTables()
{
    using enum ColumnType;
    // The names go into the SQL as they are, so each must be a real table or column. The vector
    // lives until the program ends, which keeps the pointers from tableOf valid.
    static const std::vector<SyncedTable> tables = {
        {"notebook", "notebooks", {{"name", notebookName}, "color", {"position", integer}}},
        {"note", "notes",
            {"title", "notebook_id", "tags", "body", {"created", real}, {"position", integer}, {"hidden", integer},
                {"type", noteType}}},
        {"todo", "todos",
            {"text", {"done", integer}, "grp", "due", "prio", "tag", {"position", integer}, {"hidden", integer}}},
        {"event", "events", {{"weekday", integer}, "time", "title", "color", {"position", integer}}},
        {"attachment", "attachments", {"note_id", "filename", "mime", {"size", integer}, {"created", real}}},
    };
    return tables;
}

const SyncedTable* tableOf(const QString& kind)
{
    const auto found = std::ranges::find(syncedTables(), kind, &SyncedTable::kind);
    return found == syncedTables().end() ? nullptr : &*found;
}

QString orMarkdown(const QString& type)
{
    return type.isEmpty() ? NoteType::markdown : type;
}

QJsonValue exported(const Row& row, int index, ColumnType type)
{
    switch (type) {
    case ColumnType::text:
    case ColumnType::notebookName: return row.text(index);
    case ColumnType::integer: return row.integer(index);
    case ColumnType::real: return row.real(index);
    case ColumnType::noteType: return orMarkdown(row.text(index));
    }
    Q_UNREACHABLE();
}

/// A value that is missing or of the wrong kind becomes empty text or zero.
Connection::Bind imported(const QJsonValue& value, ColumnType type)
{
    // Just below 2^63, about 9.22e18, because casting a double beyond the range of qint64 is
    // undefined. 1e30 thus becomes 9.2e18.
    constexpr double largestInteger = 9.2e18;
    const double number = value.isBool() ? value.toBool() : value.toDouble();
    switch (type) {
    case ColumnType::text: return value.toString();
    case ColumnType::integer:
        // The clamped number is the fallback where the value is no whole number: 3.7 becomes 3,
        // true becomes 1 and a string becomes 0.
        return value.toInteger(static_cast<qint64>(std::clamp(number, -largestInteger, largestInteger)));
    case ColumnType::real: return number;
    case ColumnType::noteType: return orMarkdown(value.toString());
    case ColumnType::notebookName: return SeedData::notebookName(value.toString());
    }
    Q_UNREACHABLE();
}

/// The condition of a tombstone whose deletion the service has taken and that is no longer kept. The one parameter is
/// a JSON list of the notes whose tombstones stay, with those of their files.
std::string sentTombstone(const std::string& table)
{
    const std::string kept = table == "notes" ? "id" : table == "attachments" ? "note_id" : "NULL";
    return "deleted=1 AND dirty=0 AND ifnull(" + kept + " NOT IN (SELECT value FROM json_each(?)),1)";
}

QString jsonList(const QStringList& ids)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

bool runOnEachTable(Connection& connection, const std::string& before, const std::string& after)
{
    return connection.transaction([&] {
        return std::ranges::all_of(
            syncedTables(), [&](const SyncedTable& table) { return connection.run(before + table.name + after); });
    });
}

} // namespace

bool Database::isContentKind(const QString& kind)
{
    return tableOf(kind) != nullptr;
}

std::optional<QList<CloudRecord>> Database::dirtyCloudRecords()
{
    QList<CloudRecord> records;
    for (const SyncedTable& table : syncedTables()) {
        auto dirty = query(table.selectDirty, {}, [&](const Row& row) {
            CloudRecord record{
                .kind = table.kind, .id = row.text(0), .updated = row.real(1), .deleted = row.flag(2), .data = {}};
            // Indexes 0 to 2 are id, updated and deleted, so the content starts at 3.
            for (int index = 3; const Column& column : table.columns)
                record.data.insert(column.name, exported(row, index++, column.type));
            return record;
        });
        // One failing table voids the whole result, so a partial list is never taken for all the
        // unsent rows.
        if (!dirty)
            return std::nullopt;
        records.append(std::move(*dirty));
    }
    return records;
}

Lookup<RecordMeta> Database::localRecordMeta(const QString& kind, const QString& id)
{
    const SyncedTable* table = tableOf(kind);
    if (!table)
        return {};
    return queryOne("SELECT updated,dirty,deleted FROM " + table->name + " WHERE id=?", {id}, [](const Row& row) {
        return RecordMeta{.updated = row.real(0), .dirty = row.flag(1), .deleted = row.flag(2)};
    });
}

Lookup<bool> Database::hasUnsentChanges(Table table)
{
    return queryOne("SELECT EXISTS(SELECT 1 FROM " + nameOf(table) + " WHERE dirty=1)", {},
        [](const Row& row) { return row.flag(0); });
}

bool Database::setRecordMeta(const QString& kind, const QString& id, RecordMeta meta)
{
    const SyncedTable* table = tableOf(kind);
    // An unknown kind counts as done. Clearing the dirty flag also empties the list of edited
    // columns; while the row stays dirty the list is kept, since it still guards those columns
    // against older records.
    return !table
        || run("UPDATE " + table->name + " SET updated=?1, dirty=?2, changed=CASE WHEN ?2 THEN changed ELSE '' END"
                + " WHERE id=?3",
            {meta.updated, qint64(meta.dirty), id});
}

Lookup<bool> Database::takeOlderIntoUnchanged(const CloudRecord& older)
{
    const SyncedTable* table = tableOf(older.kind);
    if (!table || older.deleted)
        return {false};
    Binds binds{older.id};
    for (const Column& column : table->columns)
        binds.push_back(imported(older.data.value(column.name), column.type));
    if (!run(table->fillUnchanged, binds))
        return Lookup<bool>::failure();
    // changes() reports on the last finished write of this connection, so no other write may come
    // between the two statements.
    const Lookup<qint64> filled = scalarInt("SELECT changes()");
    return filled.failed ? Lookup<bool>::failure() : Lookup<bool>{filled.value_or(0) > 0};
}

bool Database::applyCloudRecord(const CloudRecord& record)
{
    const SyncedTable* table = tableOf(record.kind);
    if (!table)
        return true;
    if (record.deleted)
        return run("DELETE FROM " + table->name + " WHERE id=?", {record.id});

    Binds binds{record.id, record.updated};
    for (const Column& column : table->columns)
        binds.push_back(imported(record.data.value(column.name), column.type));
    return run(table->overwrite, binds);
}

std::optional<QStringList> Database::sentTombstones(Table table, const QStringList& kept)
{
    return query("SELECT id FROM " + nameOf(table) + " WHERE " + sentTombstone(nameOf(table)), {jsonList(kept)},
        [](const Row& row) { return row.text(0); });
}

bool Database::purgeSyncedTombstones(const QStringList& kept)
{
    const QString keptList = jsonList(kept);
    return transaction([&] {
        return std::ranges::all_of(syncedTables(), [&](const SyncedTable& table) {
            return run("DELETE FROM " + table.name + " WHERE " + sentTombstone(table.name), {keptList});
        });
    });
}

bool Database::markAllContentDirty()
{
    // The null list keeps older records from filling any column of these rows. Tombstones are left
    // out, so deletions already sent are not flagged again.
    return runOnEachTable(*this, "UPDATE ", " SET dirty=1, changed=NULL WHERE deleted=0");
}

} // namespace penvar
