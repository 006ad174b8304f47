/*
 * Keeps a set of notebook ids as one JSON array in a single meta entry, which is read whole and
 * written back only when an update changes it.
 */
#include "cloud/DeletedNotebooks.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace penvar::DeletedNotebooks {

std::optional<QStringList> load(Database& db)
{
    // A missing entry, or text that is no JSON array, gives an empty list.
    const Lookup<QString> stored = db.meta(MetaKey::cloudDeletedNotebooks);
    if (stored.failed)
        return std::nullopt;
    QStringList ids;
    for (const QJsonValue& value : QJsonDocument::fromJson(stored.value_or("").toUtf8()).array()) {
        if (value.isString() && !ids.contains(value.toString()))
            ids += value.toString();
    }
    return ids;
}

bool update(Database& db, const QStringList& deleted, const QStringList& live)
{
    auto ids = load(db);
    if (!ids)
        return false;
    const QStringList before = *ids;
    for (const QString& id : deleted) {
        if (!ids->contains(id))
            *ids += id;
    }
    // Runs after the additions, so an id in both lists is forgotten: with a stored and a, b both
    // deleted and live, nothing remains.
    ids->removeIf([&](const QString& id) { return live.contains(id); });
    if (*ids == before)
        return true;
    if (ids->isEmpty())
        return clear(db);
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(*ids)).toJson(QJsonDocument::Compact);
    return db.setMeta(MetaKey::cloudDeletedNotebooks, QString::fromUtf8(json));
}

bool clear(Database& db)
{
    return db.removeMeta(MetaKey::cloudDeletedNotebooks);
}

} // namespace penvar::DeletedNotebooks
