#pragma once

#include <QJsonObject>
#include <QString>

namespace penvar {

/// Preferences of this device, which do not travel with the store. Values keep their JSON type.
class UserDefaults {
public:
    /// Defaults that live in memory only.
    UserDefaults() = default;
    /// Defaults kept in a JSON file. One that is missing or unreadable counts as empty. One that is too large to be
    /// ours counts as empty too, and is never written.
    explicit UserDefaults(QString path);

    /// Where the user's own defaults are kept.
    static QString standardPath();

    /// Undefined when nothing is stored under `key`.
    QJsonValue value(const QString& key) const { return m_values.value(key); }
    /// Stores each of the values under its key, and leaves the other keys alone.
    void set(const QJsonObject& values);
    void remove(const QString& key);

    const QString& path() const { return m_path; }
    bool isTooLarge() const { return m_tooLarge; }

private:
    void replace(const QJsonObject& values);

    QString m_path;
    bool m_tooLarge = false;
    QJsonObject m_values;
};

} // namespace penvar
