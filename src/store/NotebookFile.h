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
    /// The rows of the file that could not be taken: planner entries for no day of the week.
    qint64 leftOut = 0;

    bool operator==(const Payload&) const = default;
};

/// Replaces the file at `path`. A failure leaves the old file as it was.
[[nodiscard]] bool write(const Payload& payload, const QString& path);

enum class Failure { notANotebook, unreadable, tooLarge, noteTooLarge };

/// The file's first notebook with every note, task and planner entry in the file; nothing unless all of it can be
/// read, and then `failure` says why. Rows without an id keep the empty one. The file is never changed, nor is
/// anything put beside it.
std::optional<Payload> read(const QString& path, Failure* failure = nullptr);

} // namespace penvar::NotebookFile
