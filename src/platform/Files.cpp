/*
 * Reads, copies and replaces files, creates folders and compares paths. The bounded read and the
 * copy share one loop that passes pieces to a callback, which appends them to an array or writes
 * them to a new file. Failures come back as values. The reason for a failed read is looked up in a
 * separate call, from the state of the path at that later moment.
 */
#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <functional>

namespace penvar::Files {

namespace {

enum class Transfer { whole, failed, tooLarge };

/// Hands the file to `sink` piece by piece, and stops once it has seen more than `limit` bytes. The size that the
/// file reports is not trusted: it may grow while it is read, and some report none.
Transfer transfer(const QString& path, qint64 limit, const std::function<bool(QByteArrayView)>& sink)
{
    constexpr qint64 pieceSize = 1 << 20;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return Transfer::failed;
    if (file.size() > limit)
        return Transfer::tooLarge;
    QByteArray piece(static_cast<qsizetype>(std::min(pieceSize, limit + 1)), Qt::Uninitialized);
    for (qint64 total = 0;;) {
        // The extra byte tells a full file from one that is too large. With a limit of 10, a file
        // of 10 bytes gives 10, then 0, and is whole; one that has grown to 20 gives 11 and is
        // refused before the sink sees that piece. The request never falls to 0, which would look
        // like the end.
        const qint64 count = file.read(piece.data(), std::min<qint64>(piece.size(), limit + 1 - total));
        if (count < 0)
            return Transfer::failed;
        if (count == 0)
            return Transfer::whole;
        total += count;
        if (total > limit)
            return Transfer::tooLarge;
        if (!sink(QByteArrayView(piece).first(count)))
            return Transfer::failed;
    }
}

} // namespace

Content read(const QString& path, qint64 limit)
{
    QByteArray content;
    // The reported size is only a hint here, clamped so that it cannot reserve more than the
    // limit.
    content.reserve(static_cast<qsizetype>(std::clamp<qint64>(QFileInfo(path).size(), 0, limit)));
    const Transfer result = transfer(path, limit, [&](QByteArrayView piece) {
        content.append(piece);
        return true;
    });
    // Pieces gathered before a failure are dropped, so a caller never gets part of a file.
    if (result != Transfer::whole)
        return {.tooLarge = result == Transfer::tooLarge};
    return {.bytes = std::move(content)};
}

Unread whyUnread(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Unread::missing;
    if (info.isDir())
        return Unread::folder;
    if (!info.isFile())
        return Unread::notAFile;
    return info.isReadable() ? Unread::failed : Unread::forbidden;
}

Wording describe(Unread unread)
{
    using enum Unread;
    switch (unread) {
    case missing: return {"nicht gefunden", "not found"};
    case folder: return {"ein Ordner", "a folder"};
    case notAFile: return {"keine gewöhnliche Datei", "not a regular file"};
    case forbidden: return {"keine Berechtigung zum Lesen", "no permission to read it"};
    case failed: return {"ließ sich nicht lesen", "could not be read"};
    }
    Q_UNREACHABLE();
}

std::optional<QByteArray> read(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    // An error part-way still leaves the bytes read so far in the array, so only the error state
    // shows that they are incomplete.
    return file.error() == QFile::NoError ? std::optional(content) : std::nullopt;
}

Copied copy(const QString& path, const QString& copy, qint64 limit)
{
    QFile target(copy);
    // With NewOnly, a file that already exists at the target makes the open fail, and it is left
    // untouched.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !target.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return Copied::failed;
    const Transfer result = transfer(
        path, limit, [&](QByteArrayView piece) { return target.write(piece.data(), piece.size()) == piece.size(); });
    // Buffered bytes may meet a full disk only when flushed, so success waits for that.
    if (result == Transfer::whole && target.flush())
        return Copied::yes;
    target.remove();
    return result == Transfer::tooLarge ? Copied::tooLarge : Copied::failed;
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
    // Reached also when a file does not exist: links in the existing part of the path are
    // resolved, the rest is only normalised. An empty result means an error, and two of them must
    // not count as equal.
    const fs::path place = fs::weakly_canonical(first, error);
    return !place.empty() && place == fs::weakly_canonical(second, error);
}

QString megabytes(qint64 bytes)
{
    // Rounds down: 1,572,864 bytes give "1 MB", and anything under 1,048,576 gives "0 MB".
    return QString("%1 MB").arg(bytes >> 20);
}

} // namespace penvar::Files
