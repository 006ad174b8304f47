#include "store/Database.h"

#include "platform/Log.h"
#include "store/Schema.h"

namespace penvar {

namespace {

/// Counts up the decimal number at the end of the id, which may be of any length. An id without one gets a "1".
QString successor(QString id)
{
    qsizetype last = id.size() - 1;
    for (; last >= 0 && id[last] == u'9'; --last)
        id[last] = u'0';
    if (last >= 0 && id[last] >= u'0' && id[last] < u'9')
        id[last] = QChar(id[last].unicode() + 1);
    else
        id.insert(last + 1, u'1');
    return id;
}

} // namespace

Database::Database(const QString& path, Mode mode, Clock clock)
    : Connection(path, mode == Mode::readOnly ? Access::readOnly : Access::readWriteCreate)
    , m_clock(std::move(clock))
{
    if (isOpen() && !prepareFile(mode))
        close();
}

bool Database::prepareFile(Mode mode)
{
    const Schema::State state = Schema::inspect(*this);
    if (state == Schema::State::unreadable || state == Schema::State::foreign) {
        printLine("[db] open failed: not a readable Penvar file: " + path());
        return false;
    }
    if (mode == Mode::readOnly)
        return state == Schema::State::current;

    // A file that cannot change its journal, such as a read-only one, is still worth reading.
    std::ignore = exec(mode == Mode::store ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    // What has been saved must outlast a power cut. Some builds of SQLite promise less by default.
    std::ignore = exec("PRAGMA synchronous=FULL");
    if (state != Schema::State::current && !Schema::migrate(*this))
        return false;
    if (mode == Mode::store)
        Schema::addSyncIndexes(*this);
    return true;
}

std::string Database::nameOf(Table table)
{
    static constexpr std::array names{"notebooks", "notes", "todos", "events", "attachments", "dav_accounts"};
    return names.at(static_cast<std::size_t>(table));
}

Lookup<QString> Database::meta(const QString& key)
{
    return queryOne("SELECT value FROM meta WHERE key=?", {key}, [](const Row& row) { return row.text(0); });
}

bool Database::setMeta(const QString& key, const QString& value)
{
    return run(
        "INSERT INTO meta(key,value) VALUES(?,?) ON CONFLICT(key) DO UPDATE SET value=excluded.value", {key, value});
}

bool Database::removeMeta(const QString& key)
{
    return run("DELETE FROM meta WHERE key=?", {key});
}

std::optional<QString> Database::freeID(Table table, const QString& wanted)
{
    const std::string sql = "SELECT 1 FROM " + nameOf(table) + " WHERE id=?";
    for (QString id = wanted;; id = successor(id)) {
        const Lookup<qint64> taken = scalarInt(sql, {id});
        if (taken.failed)
            return std::nullopt;
        if (!taken)
            return id;
    }
}

std::optional<qint64> Database::rowCount(Table table)
{
    return scalarInt("SELECT COUNT(*) FROM " + nameOf(table));
}

} // namespace penvar
