/*
 * Keeps named files in one folder, and checks each name with `isPlainName` before it becomes a
 * path.
 */
#include "cloud/BlobCache.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>

namespace penvar {

BlobCache::BlobCache(QString folder)
    : m_folder(std::move(folder))
{
}

bool BlobCache::isPlainName(const QString& name)
{
    // `.` and `..` would name the folder itself or the one above it, and a slash would lead into
    // another.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QChar::Null);
}

bool BlobCache::contains(const QString& name) const
{
    return isPlainName(name) && QFileInfo(path(name)).isFile();
}

std::optional<QByteArray> BlobCache::read(const QString& name) const
{
    return isPlainName(name) ? Files::read(path(name)) : std::nullopt;
}

void BlobCache::write(const QString& name, const QByteArray& bytes) const
{
    // Stops at the first step that fails. The folder is made here, not in the constructor, so it
    // need not exist before the first write.
    if (!isPlainName(name) || !Files::makePrivateFolder(m_folder) || !Files::write(path(name), bytes))
        printLine("[cloud] could not cache " + name);
}

void BlobCache::remove(const QString& name) const
{
    if (isPlainName(name))
        QFile::remove(path(name));
}

} // namespace penvar
