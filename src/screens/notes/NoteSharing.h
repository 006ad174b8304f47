#pragma once

#include "model/Note.h"

class QWidget;

/// A note leaves Penvar as a Markdown file, and only at the place that the user chooses.
namespace penvar::NoteSharing {

/// The body under the title as a heading.
QString shareText(const Note& note);

/// The title, made safe and short enough for a file name, with ".md".
QString fileName(const Note& note);

/// Asks where to save the note, and reports a failed write. It never writes over the store in `baseDir`.
void shareNote(QWidget* owner, const Note& note, const QString& baseDir);

} // namespace penvar::NoteSharing
