/*
 * Keeps the debts as one JSON object, by account and then by debt, each a list of blob ids. Adding
 * and removing load the whole object, change one list and store the whole again. An older,
 * separate list is folded in at every load, and goes with the first store that succeeds.
 */
#include "cloud/OwedBlobs.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace penvar::OwedBlobs {

namespace {

// These names are keys in the stored JSON, so a changed one would leave the debts stored under the
// old name unread.
QString nameOf(Debt debt)
{
    switch (debt) {
    case Debt::deletion: return "delete";
    case Debt::upload: return "upload";
    case Debt::check: return "check";
    }
    Q_UNREACHABLE();
}

/// Written here alone, so anything else in it is left out rather than sent.
QStringList idsIn(const QJsonValue& list)
{
    QStringList ids;
    for (const QJsonValue& value : list.toArray()) {
        if (value.isString() && !ids.contains(value.toString()))
            ids += value.toString();
    }
    return ids;
}

/// By account, then by debt. The deletions of the list that came before are the signed-in account's: they were owed
/// to it, or to one signed out of, which cannot be told apart any more.
std::optional<QJsonObject> loadAll(Database& db)
{
    const Lookup<QString> stored = db.meta(MetaKey::cloudOwedBlobs);
    const Lookup<QString> older = db.meta(MetaKey::cloudBlobDeletions);
    if (stored.failed || older.failed)
        return std::nullopt;
    QJsonObject all = QJsonDocument::fromJson(stored.value_or("").toUtf8()).object();
    const QStringList olderIDs = idsIn(QJsonDocument::fromJson(older.value_or("").toUtf8()).array());
    if (!olderIDs.isEmpty()) {
        const QString account =
            accountOf(db.meta(MetaKey::cloudBaseURL).value_or(""), db.meta(MetaKey::cloudEmail).value_or(""));
        QJsonObject debts = all[account].toObject();
        // May hold an id twice for now, as b with a, b gives b, a, b; reading the list through
        // idsIn drops the repeat.
        debts[nameOf(Debt::deletion)] = QJsonArray::fromStringList(idsIn(debts[nameOf(Debt::deletion)]) + olderIDs);
        all[account] = debts;
    }
    return all;
}

bool storeAll(Database& db, const QJsonObject& all)
{
    const auto write = [&] {
        const QByteArray json = QJsonDocument(all).toJson(QJsonDocument::Compact);
        return (all.isEmpty() ? db.removeMeta(MetaKey::cloudOwedBlobs)
                              : db.setMeta(MetaKey::cloudOwedBlobs, QString::fromUtf8(json)))
            && db.removeMeta(MetaKey::cloudBlobDeletions);
    };
    // Both entries change in one transaction, since the object already holds the older list. If
    // that list stayed behind, the next load would bring back deletions that were just removed.
    return db.transaction(write);
}

template <typename Change>
bool change(Database& db, const QString& account, Debt debt, Change changeIDs)
{
    auto all = loadAll(db);
    if (!all)
        return false;
    QJsonObject debts = (*all)[account].toObject();
    QStringList ids = idsIn(debts[nameOf(debt)]);
    changeIDs(ids);
    // Empty lists and accounts are taken out, so that an object without debts is empty and its
    // entry can be removed.
    if (ids.isEmpty())
        debts.remove(nameOf(debt));
    else
        debts[nameOf(debt)] = QJsonArray::fromStringList(ids);
    if (debts.isEmpty())
        all->remove(account);
    else
        (*all)[account] = debts;
    return storeAll(db, *all);
}

} // namespace

QString accountOf(const QString& baseURL, const QString& email)
{
    // The email comes first and must hold no space, because adoptUnaddressed takes all after the
    // first space as the base URL.
    return email + ' ' + baseURL;
}

std::optional<QStringList> load(Database& db, const QString& account, Debt debt)
{
    const auto all = loadAll(db);
    if (!all)
        return std::nullopt;
    return idsIn((*all)[account].toObject()[nameOf(debt)]);
}

bool add(Database& db, const QString& account, Debt debt, const QStringList& ids)
{
    return ids.isEmpty() || change(db, account, debt, [&](QStringList& owed) {
        for (const QString& id : ids) {
            if (!owed.contains(id))
                owed += id;
        }
    });
}

bool remove(Database& db, const QString& account, Debt debt, const QStringList& ids)
{
    return ids.isEmpty() || change(db, account, debt, [&](QStringList& owed) {
        owed.removeIf([&](const QString& id) { return ids.contains(id); });
    });
}

bool adoptUnaddressed(Database& db, const QString& account)
{
    auto all = loadAll(db);
    if (!all)
        return false;
    // For the account "me url" this gives " url", the name under which debts with an empty email
    // are kept.
    const QString unaddressed = accountOf(account.section(' ', 1), "");
    if (unaddressed == account || !all->contains(unaddressed))
        return true;
    const QJsonObject orphaned = all->take(unaddressed).toObject();
    QJsonObject debts = (*all)[account].toObject();
    for (const QString& debt : orphaned.keys())
        debts[debt] = QJsonArray::fromStringList(idsIn(debts[debt]) + idsIn(orphaned[debt]));
    (*all)[account] = debts;
    return storeAll(db, *all);
}

std::optional<Due> deletionDue(Database& db, const QString& id)
{
    const Lookup<RecordMeta> row = db.localRecordMeta("attachment", id);
    if (row.failed)
        return std::nullopt;
    if (!row)
        return Due::now;
    // Asked before whether the row is deleted, because an unsent tombstone and an unsent live row
    // both have to wait.
    if (row->dirty)
        return Due::later;
    return row->deleted ? Due::now : Due::never;
}

} // namespace penvar::OwedBlobs
