/*
 * Reads a JSON object from a file once, at construction, and answers lookups from memory. `set`
 * and `remove` each change a copy and hand it to `replace`, which alone updates memory after that
 * and rewrites the whole file.
 */
#include "platform/UserDefaults.h"

#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace penvar {

UserDefaults::UserDefaults(QString path)
    : m_path(std::move(path))
{
    const Files::Content content = Files::read(m_path, FileLimits::settingsFile);
    m_tooLarge = content.tooLarge;
    m_values = QJsonDocument::fromJson(content.bytes.value_or(QByteArray())).object();
}

QString UserDefaults::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Penvar/defaults.json";
}

void UserDefaults::set(const QJsonObject& values)
{
    QJsonObject merged = m_values;
    for (auto entry = values.begin(); entry != values.end(); ++entry)
        merged.insert(entry.key(), entry.value());
    replace(merged);
}

void UserDefaults::remove(const QString& key)
{
    QJsonObject remaining = m_values;
    remaining.remove(key);
    replace(remaining);
}

void UserDefaults::replace(const QJsonObject& values)
{
    // Setting a key to the value it already has ends here, without a write.
    if (values == m_values)
        return;
    m_values = values;
    // Memory has changed by now, so the new value holds for this run even if nothing can be
    // written.
    if (m_path.isEmpty() || m_tooLarge)
        return;
    if (!Files::makePrivateFolder(QFileInfo(m_path).path()) || !Files::write(m_path, QJsonDocument(m_values).toJson()))
        printLine("[defaults] write failed: " + m_path);
}

} // namespace penvar
