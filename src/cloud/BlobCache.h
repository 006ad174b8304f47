#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace penvar {

/// The opened copies of attachments and of the profile picture, one file each in a folder of the user's own.
/// Names come from other devices, so one that is not a plain file name finds nothing and changes nothing.
class BlobCache {
public:
    explicit BlobCache(QString folder);

    static bool isPlainName(const QString& name);

    bool contains(const QString& name) const;
    std::optional<QByteArray> read(const QString& name) const;
    /// A failure only costs another download.
    void write(const QString& name, const QByteArray& bytes) const;
    void remove(const QString& name) const;

private:
    QString path(const QString& name) const { return m_folder + '/' + name; }

    QString m_folder;
};

} // namespace penvar
