#pragma once

#include "store/Database.h"

/// A notebook as one file: an SQLite database with the store's schema.
namespace penvar::NotebookFile {

inline constexpr auto extension = "penvar";

struct Payload {
    Notebook notebook;
    QList<Note> notes;
    QList<Todo> todos;
    QList<PlannerEvent> events;

    bool operator==(const Payload&) const = default;
};

/// Replaces the file at `path`. A failure leaves the old file as it was.
[[nodiscard]] bool write(const Payload& payload, const QString& path);

/// The file's first notebook with every note, task and planner entry in the file; nothing unless all of it can be
/// read. A file of an older version is migrated in place, and no other is ever changed.
std::optional<Payload> read(const QString& path);

} // namespace penvar::NotebookFile
