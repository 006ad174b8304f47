#pragma once

#include "platform/Wording.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace penvar::Files {

/// What a bounded read of a file gives.
struct Content {
    /// Nothing when the file could not be read, or holds more than was allowed.
    std::optional<QByteArray> bytes;
    /// The file holds more than was allowed, and only that much of it was looked at.
    bool tooLarge = false;
};

/// The whole of a regular file of at most `limit` bytes, for a file that comes from outside: no more than `limit` and
/// one byte of it is ever read. Nothing for a folder, a device or a pipe, or when reading fails part-way.
Content read(const QString& path, qint64 limit);
/// Why a file could not be read, as far as can be told afterwards.
enum class Unread { missing, folder, notAFile, forbidden, failed };
/// A link that leads nowhere counts as missing.
Unread whyUnread(const QString& path);
/// In a few words, for a list of the files that were not opened.
Wording describe(Unread unread);
/// The whole of a regular file that this program wrote itself.
std::optional<QByteArray> read(const QString& path);
enum class Copied { yes, failed, tooLarge };
/// Copies a regular file of at most `limit` bytes to a new file at `copy`, which only the user may read, reading no
/// more than `limit` and one byte. A failure leaves nothing at `copy`.
Copied copy(const QString& path, const QString& copy, qint64 limit);
/// Replaces the file in one step, so that a failure leaves the old content.
[[nodiscard]] bool write(const QString& path, QByteArrayView content);
/// Creates the folder with its parents. The folder itself is the user's alone.
bool makePrivateFolder(const QString& path);
/// Whether both paths lead to one file, through whatever links. Files that do not exist yet compare by place.
bool isSame(const QString& a, const QString& b);
/// A size for the user, in whole megabytes: "64 MB".
QString megabytes(qint64 bytes);

} // namespace penvar::Files
