/*
 * Wraps one SQLite handle: it opens the file, caches prepared statements by their text, binds
 * values, steps through rows and nests transactions. Single statements run through `forEachRow`,
 * which `run` uses for writing, and `exec` takes whole scripts. Both writing calls invoke
 * `m_beforeWriting` first. Failures are logged and come back as false. The handle is opened
 * without SQLite's own locking, so two threads must not use it at the same time.
 */
#include "store/Connection.h"

#include "platform/Log.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace penvar {

namespace {

/// Long enough to sit out another program's commit, short enough not to freeze the window.
constexpr int busyTimeoutMilliseconds = 200;

// `std::visit` picks the overload for the type a bind holds. Positions count from 1, as SQLite
// numbers its parameters, hence the increment before use in `bindAll`.
struct Binder {
    sqlite3_stmt* statement;
    int position;

    int operator()(std::nullptr_t) const { return sqlite3_bind_null(statement, position); }
    int operator()(qint64 value) const { return sqlite3_bind_int64(statement, position, value); }
    int operator()(double value) const { return sqlite3_bind_double(statement, position, value); }

    int operator()(const QString& value) const
    {
        const QByteArray utf8 = value.toUtf8();
        // `SQLITE_TRANSIENT` makes SQLite copy the text, as the buffer is gone before the
        // statement is stepped. A null `QString` is bound as empty text, not as NULL.
        return sqlite3_bind_text64(statement, position, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
};

bool bindAll(sqlite3_stmt* statement, const Connection::Binds& binds)
{
    int position = 0;
    return std::ranges::all_of(binds, [&](const Connection::Bind& bind) {
        return std::visit(Binder{statement, ++position}, bind) == SQLITE_OK;
    });
}

} // namespace

QString Row::text(int column) const
{
    // The text has to be fetched before its size, since fetching may convert the value to UTF-8. A
    // NULL column gives an empty string.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_statement, column));
}

qint64 Row::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double Row::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

Connection::Connection(QString path, Access access)
    : m_path(std::move(path))
{
    const int mode = access == Access::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // The absolute path keeps SQLite from reading a name such as ":memory:" or "file:x" as anything but a file.
    const QByteArray name = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    // SQLite would take an empty name for a temporary database, so it is refused here.
    if (name.isEmpty() || sqlite3_open_v2(name, &m_handle, mode | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        printLine("[db] open failed: " + lastError());
        // SQLite can hand out a handle even when opening fails, and that one must be closed too.
        // Its error message is read beforehand.
        close();
        return;
    }
    sqlite3_busy_timeout(m_handle, busyTimeoutMilliseconds);
}

void Connection::close()
{
    // Statements go first, because `sqlite3_close` refuses while one is left. Both members are
    // emptied on the way, so closing twice does nothing more.
    for (const auto& [sql, statement] : std::exchange(m_statements, {}))
        sqlite3_finalize(statement);
    sqlite3_close(std::exchange(m_handle, nullptr));
}

// Runs several statements from one string, which `run` cannot, as preparing compiles just the
// first.
bool Connection::exec(const std::string& sql)
{
    if (m_beforeWriting)
        m_beforeWriting();
    if (isOpen() && sqlite3_exec(m_handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    printLine("[db] exec error: " + lastError());
    return false;
}

bool Connection::run(std::string_view sql, const Binds& binds)
{
    if (m_beforeWriting)
        m_beforeWriting();
    return forEachRow(sql, binds, [](const Row&) {});
}

bool Connection::transaction(const std::function<bool()>& work)
{
    const bool nested = m_transactionDepth > 0;
    // `IMMEDIATE` takes the write lock at the start, so another writer makes this fail before any
    // work is done. An inner transaction is a savepoint, and its failure undoes its own part
    // alone.
    if (!run(nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE"))
        return false;
    ++m_transactionDepth;
    // The depth still counts here. If SQLite has rolled back by itself, `forEachRow` therefore
    // refuses the commit and the result is false.
    const bool kept = work() && run(nested ? "RELEASE nested" : "COMMIT");
    --m_transactionDepth;
    // Also covers a failed commit, which can leave the transaction open. `ROLLBACK TO` keeps the
    // savepoint in place, so it is released as well.
    if (!kept && isInTransaction())
        std::ignore = exec(nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK");
    return kept;
}

Lookup<qint64> Connection::scalarInt(std::string_view sql, const Binds& binds)
{
    return queryOne(sql, binds, [](const Row& row) { return row.integer(0); });
}

bool Connection::forEachRow(std::string_view sql, const Binds& binds, const std::function<void(const Row&)>& visit)
{
    // On a full disk SQLite rolls back by itself. The rest of the batch must not then be committed piece by piece.
    if (m_transactionDepth > 0 && !isInTransaction())
        return false;
    sqlite3_stmt* statement = prepare(sql);
    if (!statement)
        return false;

    // Stands when binding fails, so that this too counts as a failure.
    int result = SQLITE_ERROR;
    if (bindAll(statement, binds)) {
        // Rows seen before an error have already reached `visit`. It must not run the same SQL
        // again, as both would step the one cached statement.
        while ((result = sqlite3_step(statement)) == SQLITE_ROW)
            visit(Row(statement));
    }
    if (result != SQLITE_DONE)
        printLine("[db] step failed: " + lastError());
    // Ends the statement's hold on the database and readies it for its next use. Resetting alone
    // would keep the bound values.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result == SQLITE_DONE;
}

sqlite3_stmt* Connection::prepare(std::string_view sql)
{
    // Statements stay cached until `close`, so values belong in the binds: SQL with values written
    // into it would add an entry for each.
    if (const auto known = m_statements.find(sql); known != m_statements.end())
        return known->second;

    sqlite3_stmt* statement = nullptr;
    if (isOpen())
        sqlite3_prepare_v2(m_handle, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (statement)
        m_statements.emplace(sql, statement);
    else
        printLine("[db] prepare failed: " + lastError() + " — " + QString::fromUtf8(sql.data(), std::ssize(sql)));
    return statement;
}

bool Connection::isInTransaction() const
{
    // Asks SQLite itself, whose answer can differ from `m_transactionDepth` after a rollback of
    // its own.
    return isOpen() && sqlite3_get_autocommit(m_handle) == 0;
}

QString Connection::lastError() const
{
    return isOpen() ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : "the database is not open";
}

} // namespace penvar
