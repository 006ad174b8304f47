/*
 * Keeps a list of IDs as one JSON array under a single meta key. `add` and `remove` load the whole
 * list, change it and store it again, while `due` looks up the attachment's row to tell what to do
 * with an ID.
 */
#include "cloud/BlobDeletions.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace penvar::BlobDeletions {

namespace {

bool store(Database& db, const QStringList& ids)
{
    // `load` reads a missing entry as an empty list.
    if (ids.isEmpty())
        return db.removeMeta(MetaKey::cloudBlobDeletions);
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact);
    return db.setMeta(MetaKey::cloudBlobDeletions, QString::fromUtf8(json));
}

} // namespace

std::optional<QStringList> load(Database& db)
{
    const Lookup<QString> stored = db.meta(MetaKey::cloudBlobDeletions);
    if (stored.failed)
        return std::nullopt;
    QStringList ids;
    // Written here alone, so anything else in it is left out rather than sent.
    for (const QJsonValue& value : QJsonDocument::fromJson(stored.value_or("").toUtf8()).array()) {
        if (value.isString() && !ids.contains(value.toString()))
            ids += value.toString();
    }
    return ids;
}

bool add(Database& db, const QStringList& ids)
{
    auto owed = load(db);
    // Going on after a failed load would overwrite the stored list with one that lacks its IDs.
    if (!owed)
        return false;
    for (const QString& id : ids) {
        // `owed` grows on the way, so a repeat within `ids` is dropped too.
        if (!owed->contains(id))
            *owed += id;
    }
    return store(db, *owed);
}

bool remove(Database& db, const QStringList& ids)
{
    auto owed = load(db);
    if (!owed)
        return false;
    owed->removeIf([&](const QString& id) { return ids.contains(id); });
    return store(db, *owed);
}

bool clear(Database& db)
{
    return store(db, {});
}

std::optional<Due> due(Database& db, const QString& id)
{
    const Lookup<bool> deleted = db.isDeleted(Database::Table::attachments, id);
    if (deleted.failed)
        return std::nullopt;
    if (!deleted)
        return Due::now;
    return *deleted ? Due::later : Due::never;
}

} // namespace penvar::BlobDeletions
