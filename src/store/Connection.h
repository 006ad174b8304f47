#pragma once

#include "platform/Lookup.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace penvar {

/// The current row of a query. NULL reads as empty text or as zero.
class Row {
public:
    explicit Row(sqlite3_stmt* statement)
        : m_statement(statement)
    {
    }

    QString text(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    bool flag(int column) const { return integer(column) != 0; }

private:
    sqlite3_stmt* m_statement;
};

/// One connection to one SQLite file. Nothing throws: a failure is logged and shows in the result.
/// Statements are compiled once and kept, so values belong in binds and never in the text.
class Connection {
public:
    using Bind = std::variant<std::nullptr_t, qint64, double, QString>;
    using Binds = std::vector<Bind>;

    enum class Access { readOnly, readWriteCreate };

    Connection(QString path, Access access);
    Connection(const Connection&) = delete;
    ~Connection() { close(); }

    const QString& path() const { return m_path; }
    bool isOpen() const { return m_handle != nullptr; }

    /// Called before each statement that may write, so that a write through another connection can end first instead
    /// of making this one wait out its timeout.
    void setBeforeWriting(std::function<void()> wait) { m_beforeWriting = std::move(wait); }

    /// Runs one or more statements that have no parameters.
    [[nodiscard]] bool exec(const std::string& sql);
    [[nodiscard]] bool run(std::string_view sql, const Binds& binds = {});

    /// Keeps what `work` writes if it returns true, and none of it otherwise. Transactions may be nested.
    [[nodiscard]] bool transaction(const std::function<bool()>& work);

    /// What `read` makes of each row. Nothing when the query fails, also part-way.
    template <typename Read, typename T = std::invoke_result_t<Read, const Row&>>
    std::optional<QList<T>> query(std::string_view sql, const Binds& binds, Read read)
    {
        QList<T> values;
        if (!forEachRow(sql, binds, [&](const Row& row) { values.append(read(row)); }))
            return std::nullopt;
        return values;
    }

    /// What `read` makes of the row of a query that has at most one.
    template <typename Read, typename T = std::invoke_result_t<Read, const Row&>>
    Lookup<T> queryOne(std::string_view sql, const Binds& binds, Read read)
    {
        Lookup<T> found;
        if (!forEachRow(sql, binds, [&](const Row& row) { found.emplace(read(row)); }))
            return Lookup<T>::failure();
        return found;
    }

    Lookup<qint64> scalarInt(std::string_view sql, const Binds& binds = {});

protected:
    /// Every later statement fails.
    void close();

private:
    bool forEachRow(std::string_view sql, const Binds& binds, const std::function<void(const Row&)>& visit);
    sqlite3_stmt* prepare(std::string_view sql);
    bool isInTransaction() const;
    QString lastError() const;

    QString m_path;
    sqlite3* m_handle = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> m_statements;
    int m_transactionDepth = 0;
    std::function<void()> m_beforeWriting;
};

} // namespace penvar
