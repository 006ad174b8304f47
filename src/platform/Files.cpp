#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>

namespace penvar::Files {

std::optional<QByteArray> read(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    return file.error() == QFile::NoError ? std::optional(content) : std::nullopt;
}

bool write(const QString& path, QByteArrayView content)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content.data(), content.size()) == content.size()
        && file.commit();
}

bool makePrivateFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkpath(path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool isSame(const QString& a, const QString& b)
{
    namespace fs = std::filesystem;
    const fs::path first = QFileInfo(a).filesystemAbsoluteFilePath();
    const fs::path second = QFileInfo(b).filesystemAbsoluteFilePath();
    std::error_code error;
    if (fs::equivalent(first, second, error))
        return true;
    const fs::path place = fs::weakly_canonical(first, error);
    return !place.empty() && place == fs::weakly_canonical(second, error);
}

} // namespace penvar::Files
