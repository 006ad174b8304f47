/*
 * Keeps one JSON object in a meta entry, from note id to time of confirmation. Expired entries are
 * dropped in memory on each read, and leave the store only through an update, which may bring no
 * new notes.
 */
#include "cloud/KeptNoteDeletions.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace penvar::KeptNoteDeletions {

namespace {

/// By note, the time at which the service confirmed its deletion. Written here alone; anything else in it is dropped.
std::optional<QJsonObject> loadAll(Database& db, Timestamp now)
{
    const Lookup<QString> stored = db.meta(MetaKey::cloudKeptNoteDeletions);
    if (stored.failed)
        return std::nullopt;
    QJsonObject confirmed = QJsonDocument::fromJson(stored.value_or("").toUtf8()).object();
    for (const QString& id : confirmed.keys()) {
        const QJsonValue at = confirmed[id];
        // A deletion confirmed at 10000 is kept up to 13600. A time over an hour ahead, as after
        // the clock was set back, is dropped too, or it would outstay its hour.
        if (!at.isDouble() || at.toDouble() + keptFor < now || at.toDouble() > now + keptFor)
            confirmed.remove(id);
    }
    return confirmed;
}

} // namespace

bool anyKept(Database& db)
{
    return !db.meta(MetaKey::cloudKeptNoteDeletions).value_or("").isEmpty();
}

std::optional<QStringList> load(Database& db, Timestamp now)
{
    const auto all = loadAll(db, now);
    return all ? std::optional(all->keys()) : std::nullopt;
}

bool update(Database& db, const QStringList& confirmed, Timestamp now)
{
    auto all = loadAll(db, now);
    const Lookup<QString> stored = db.meta(MetaKey::cloudKeptNoteDeletions);
    if (!all || stored.failed)
        return false;
    for (const QString& id : confirmed)
        (*all)[id] = now;
    // Compared with the stored text, because the loaded object has already lost its expired
    // entries and would hide that they must be written away.
    if (QJsonDocument(*all).toJson(QJsonDocument::Compact) == stored.value_or("").toUtf8())
        return true;
    if (all->isEmpty())
        return db.removeMeta(MetaKey::cloudKeptNoteDeletions);
    return db.setMeta(
        MetaKey::cloudKeptNoteDeletions, QString::fromUtf8(QJsonDocument(*all).toJson(QJsonDocument::Compact)));
}

} // namespace penvar::KeptNoteDeletions
