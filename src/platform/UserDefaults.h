#pragma once

#include <QJsonObject>
#include <QString>

namespace penvar {

/// Preferences of this device, which do not travel with the store. Values keep their JSON type.
class UserDefaults {
public:
    /// Defaults that live in memory only.
    UserDefaults() = default;
    /// Defaults kept in a JSON file. One that is missing or unreadable counts as empty.
    explicit UserDefaults(QString path);

    /// Where the user's own defaults are kept.
    static QString standardPath();

    /// Undefined when nothing is stored under `key`.
    QJsonValue value(const QString& key) const { return m_values.value(key); }
    void set(const QString& key, const QJsonValue& value);
    void remove(const QString& key) { set(key, QJsonValue::Undefined); }

private:
    QString m_path;
    QJsonObject m_values;
};

} // namespace penvar
