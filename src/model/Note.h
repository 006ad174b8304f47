#pragma once

#include "platform/Clock.h"

#include <QStringList>

namespace penvar {

/// The values of `Note::type`. It is text, because other devices may know further types.
namespace NoteType {
inline const QString markdown = QStringLiteral("markdown");
inline const QString todo = QStringLiteral("todo");
} // namespace NoteType

struct TaskProgress {
    int done = 0;
    int total = 0;

    bool operator==(const TaskProgress&) const = default;
};

struct Note {
    QString id;
    QString title;
    QString notebookID;
    QStringList tags;
    Timestamp created = 0;
    Timestamp updated = 0;
    QString body;
    bool hidePreview = false;
    QString type = NoteType::markdown;

    /// Counts the checklist items of the body.
    TaskProgress taskProgress() const;
    /// The first line that says something, without its Markdown marks, and of a very long line only its beginning.
    QString excerpt() const;
    /// The stored tags as the note card shows them: "#one  #two".
    QString tagString() const;
    /// The stored tags and the hashtags of the body, each once.
    QStringList allTags() const;

    bool operator==(const Note&) const = default;
};

struct Notebook {
    QString id;
    QString name;
    QString colorHex; ///< Six hexadecimal digits without "#".
    qint64 position = 0;

    bool operator==(const Notebook&) const = default;
};

struct Attachment {
    QString id; ///< Also names the sealed blob on the sync service.
    QString noteID;
    QString filename;
    QString mime;
    qint64 size = 0;
    Timestamp created = 0;

    bool operator==(const Attachment&) const = default;
};

} // namespace penvar
