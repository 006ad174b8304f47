/*
 * Keeps a snapshot of the seeded rows as one JSON value in the store's metadata. A row is later
 * compared with it in two ways: by its time, to tell whether it was edited here, and by its
 * content, to tell whether a record differs from the seed. Entries are dropped as their rows
 * disappear or settle.
 */
#include "store/FirstRunRows.h"

#include <QJsonDocument>

namespace penvar {
namespace {

QString keyOf(const QString& kind, const QString& id)
{
    return kind + u'/' + id;
}

/// What is the same on every device.
QJsonObject contentOf(const CloudRecord& record)
{
    QJsonObject content = record.data;
    content.remove(u"created");
    return content;
}

} // namespace

bool FirstRunRows::remember(Database& db)
{
    const auto records = db.dirtyCloudRecords();
    if (!records)
        return false;
    FirstRunRows rows;
    for (const CloudRecord& record : *records)
        rows.m_rows[keyOf(record.kind, record.id)] =
            QJsonObject{{"updated", record.updated}, {"content", contentOf(record)}};
    return rows.save(db);
}

std::optional<FirstRunRows> FirstRunRows::load(Database& db)
{
    const Lookup<QString> json = db.meta(MetaKey::firstRunRows);
    if (json.failed)
        return std::nullopt;
    FirstRunRows rows;
    // Missing or unreadable JSON gives an empty object, and then no row counts as untouched or
    // original.
    rows.m_rows = QJsonDocument::fromJson(json.value_or("").toUtf8()).object();
    return rows;
}

bool FirstRunRows::isUntouched(const QString& kind, const QString& id, Timestamp updated) const
{
    const QJsonValue row = m_rows[keyOf(kind, id)];
    return row.isObject() && row[u"updated"].toDouble() == updated;
}

bool FirstRunRows::isOriginal(const CloudRecord& record) const
{
    const QJsonValue row = m_rows[keyOf(record.kind, record.id)];
    return row.isObject() && row[u"content"].toObject() == contentOf(record);
}

bool FirstRunRows::forgetSettled(Database& db)
{
    const QStringList keys = m_rows.keys();
    for (const QString& key : keys) {
        const QString kind = key.section(u'/', 0, 0);
        // Everything after the first slash is the id, so an id may hold slashes itself: note/a/b
        // gives a/b.
        const QString id = key.section(u'/', 1);
        const Lookup<RecordMeta> row = db.localRecordMeta(kind, id);
        if (row.failed)
            return false;
        // An edited row that is still dirty keeps its entry until the edit has been sent.
        if (!row || (!row->dirty && !isUntouched(kind, id, row->updated)))
            m_rows.remove(key);
    }
    // Entries are only removed above, so an equal size means that there is nothing to save.
    return m_rows.size() == keys.size() || save(db);
}

bool FirstRunRows::save(Database& db) const
{
    return db.setMeta(MetaKey::firstRunRows, QJsonDocument(m_rows).toJson(QJsonDocument::Compact));
}

} // namespace penvar
