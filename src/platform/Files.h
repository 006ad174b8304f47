#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace penvar::Files {

/// The whole of a regular file. Nothing for a folder, a device or a pipe, or when reading fails part-way.
std::optional<QByteArray> read(const QString& path);
/// Replaces the file in one step, so that a failure leaves the old content.
[[nodiscard]] bool write(const QString& path, QByteArrayView content);
/// Creates the folder with its parents. The folder itself is the user's alone.
bool makePrivateFolder(const QString& path);
/// Whether both paths lead to one file, through whatever links. Files that do not exist yet compare by place.
bool isSame(const QString& a, const QString& b);

} // namespace penvar::Files
