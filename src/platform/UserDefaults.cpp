#include "platform/UserDefaults.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace penvar {

UserDefaults::UserDefaults(QString path)
    : m_path(std::move(path))
    , m_values(QJsonDocument::fromJson(Files::read(m_path).value_or(QByteArray())).object())
{
}

QString UserDefaults::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Penvar/defaults.json";
}

void UserDefaults::set(const QString& key, const QJsonValue& value)
{
    if (m_values.value(key) == value)
        return;
    m_values.insert(key, value);
    if (m_path.isEmpty())
        return;
    if (!Files::makePrivateFolder(QFileInfo(m_path).path()) || !Files::write(m_path, QJsonDocument(m_values).toJson()))
        printLine("[defaults] write failed: " + m_path);
}

} // namespace penvar
