#pragma once

#include "platform/Clock.h"

#include <QStringList>

#include <optional>

/// Reads the plain files in which earlier versions kept their data. It never changes them.
namespace penvar::LegacyImport {

/// The files beside the notes' folder, by their paths under the base folder.
inline constexpr auto tasksFile = "todos.json";
inline constexpr auto settingsFile = "settings.json";

struct ImportedNote {
    QString id;
    QString title;
    QString notebookName;
    QStringList tags;
    Timestamp created = 0;
    Timestamp updated = 0;
    QString body;

    bool operator==(const ImportedNote&) const = default;
};

struct Payload {
    QList<ImportedNote> notes; ///< Oldest first.
    std::optional<QByteArray> todosJSON;
    std::optional<QString> settingsJSON;
    /// The files that are there and could not be read, by their paths under the base folder.
    QStringList unreadable;
    /// The files that are larger than a file of their kind may be, and so were not read.
    QStringList tooLarge;
};

/// Nothing when `baseDir` holds neither notes nor tasks. A note without a readable date is dated `now`, and one whose
/// front matter never closes is all body.
std::optional<Payload> load(const QString& baseDir, Timestamp now);

} // namespace penvar::LegacyImport
