/*
 * Compares the store's loading and its applying of sync records with the same work done directly
 * in SQLite. Each pair has a floor figure, and the store's own figure refers to that floor by name
 * with a factor of 1.5. The load pair reads a filled store; the apply pair shares measureApplying,
 * so both sides get records made the same way and a new store.
 */
#include "Figure.h"

#include "support/TestState.h"

#include <sqlite3.h>

namespace penvar {
namespace {

constexpr int noteCount = 10'000;

/// SQLite's own interface over a file of ours, for the floors.
class PlainStatement {
public:
    // Opens a connection of its own to a file whose tables must already exist, because preparing
    // looks them up.
    PlainStatement(const QString& path, const char* sql)
    {
        sqlite3_open(qUtf8Printable(path), &m_handle);
        sqlite3_prepare_v2(m_handle, sql, -1, &m_statement, nullptr);
    }

    // The statement goes first: sqlite3_close refuses while one is still open.
    ~PlainStatement()
    {
        sqlite3_finalize(m_statement);
        sqlite3_close(m_handle);
    }

    operator sqlite3_stmt*() const { return m_statement; }
    void exec(const char* sql) const { sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr); }

    // Needs a row from sqlite3_step. The text is fetched before its size, since fetching may
    // convert the value and the size must be that of the UTF-8 form.
    QString text(int column) const
    {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(utf8, sqlite3_column_bytes(m_statement, column));
    }

private:
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

// The folder is declared before the database, so it is there when the file is opened and outlives
// the connection.
struct FullStore {
    FullStore() { fillWithNotes(db, noteCount); }

    TemporaryFolder folder;
    Database db{folder.filePath("store")};
};

const std::string loadFloor = "store/load 10,000 notes: plain SQLite";
const Figure plainLoad(
    loadFloor, {},
    [](benchmark::State& state) {
        const FullStore store;
        const PlainStatement select(store.db.path(),
            "SELECT id,title,notebook_id,tags,body,type,created,updated,hidden FROM notes WHERE deleted=0");
        for (auto _ : state) {
            QList<Note> notes;
            while (sqlite3_step(select) == SQLITE_ROW) {
                // Follows the order of the members of Note, not of the columns: 6 and 7 come
                // before 4, and 5 is last.
                notes.append(
                    {select.text(0), select.text(1), select.text(2), select.text(3).split(u',', Qt::SkipEmptyParts),
                        sqlite3_column_double(select, 6), sqlite3_column_double(select, 7), select.text(4),
                        sqlite3_column_int(select, 8) != 0, select.text(5)});
            }
            sqlite3_reset(select);
        }
    },
    5);

const Figure load(
    "store/load 10,000 notes", {.times = 1.5, .of = loadFloor},
    [](benchmark::State& state) {
        FullStore store;
        for (auto _ : state)
            benchmark::DoNotOptimize(store.db.loadNoteRows());
    },
    5);

/// Times `apply` over 10,000 records and a new store.
void measureApplying(benchmark::State& state, const std::function<void(Database&, const QList<CloudRecord>&)>& apply)
{
    // The filled store is gone when this statement ends; only the list of its last 10,000 dirty
    // records stays.
    const QList<CloudRecord> records = FullStore().db.dirtyCloudRecords()->last(noteCount);
    const TemporaryFolder folder;
    Database db(folder.filePath("store"));
    // A second iteration would meet records that are already stored, so both figures ask for one.
    for (auto _ : state)
        apply(db, records);
    // Keeps a run that failed to store its rows from passing as a fast one.
    if (db.rowCount(Database::Table::notes) != noteCount)
        state.SkipWithError("the records were not stored");
}

const std::string applyFloor = "store/apply 10,000 sync records: plain SQLite";
const Figure plainApply(
    applyFloor, {},
    [](benchmark::State& state) {
        measureApplying(state, [](Database& db, const QList<CloudRecord>& records) {
            const PlainStatement insert(db.path(),
                "INSERT OR REPLACE INTO notes(id,title,notebook_id,tags,body,type,created,position,hidden,updated) "
                "VALUES(?,?,?,?,?,?,?,?,?,?)");
            // One transaction for the whole list, on the connection of the insert; otherwise each
            // row would be a commit.
            insert.exec("BEGIN");
            for (const CloudRecord& record : records) {
                int position = 1;
                // SQLite has to copy the text, as the converted bytes do not outlive this
                // statement.
                sqlite3_bind_text(insert, position++, qUtf8Printable(record.id), -1, SQLITE_TRANSIENT);
                // The keys must keep the order of the column list: id is 1, the texts are 2 to 6,
                // the numbers 7 to 9, and updated is 10.
                for (const char* key : {"title", "notebook_id", "tags", "body", "type"})
                    sqlite3_bind_text(insert, position++, qUtf8Printable(record.data[QLatin1String(key)].toString()),
                        -1, SQLITE_TRANSIENT);
                for (const char* key : {"created", "position", "hidden"})
                    sqlite3_bind_double(insert, position++, record.data[QLatin1String(key)].toDouble());
                sqlite3_bind_double(insert, position, record.updated);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            insert.exec("COMMIT");
        });
    },
    1);

const Figure apply(
    "store/apply 10,000 sync records", {.times = 1.5, .of = applyFloor},
    [](benchmark::State& state) {
        measureApplying(state, [](Database& db, const QList<CloudRecord>& records) {
            // Stops at the first record that is refused and returns false, which the row count
            // then brings to light.
            std::ignore = db.transaction(
                [&] { return std::ranges::all_of(records, std::bind_front(&Database::applyCloudRecord, &db)); });
        });
    },
    1);

} // namespace
} // namespace penvar
