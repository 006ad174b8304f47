#pragma once

#include <QDir>
#include <QTemporaryDir>

namespace penvar {

/// A fresh folder that only the user can enter, removed with its content when the object goes.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString& prefix = "penvar")
        : m_folder(QDir::temp().filePath(prefix + "-XXXXXX"))
    {
    }

    /// The folder for files that are handed to other programs. It lasts until the process ends.
    static const TemporaryFolder& ofProcess()
    {
        static const TemporaryFolder folder;
        return folder;
    }

    /// False when the folder could not be made. Its paths are empty then.
    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

} // namespace penvar
