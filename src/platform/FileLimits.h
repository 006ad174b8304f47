#pragma once

#include "platform/Wording.h"

#include <QStringView>

/// The largest file of each kind that is taken from outside. A larger one is refused before it is read, with a message
/// that names it. Each keeps the program within 2 GiB of memory, whatever the file holds.
namespace penvar::FileLimits {

inline constexpr qint64 mebibyte = 1 << 20;

/// A text file that becomes a note, also a note file of the older store. A note is held several times over while it is
/// stored, shown and laid out: about ten times its size in all, and some fifty times when it is one long line.
inline constexpr qint64 noteFile = 32 * mebibyte;
/// Each line of a note becomes a block of the editor's document, some 75 bytes apiece, so a note of nothing but line
/// feeds would need some 2.5 GB at the size above. Long lines count by their size alone: the editor breaks them itself.
inline constexpr qsizetype noteLines = 2'000'000;
/// The lines of a text as the editor makes them: a line feed, a carriage return of its own and the two Unicode
/// separators each end one, and each costs the editor about as much. A last line without an end counts too.
inline qsizetype editorLinesOf(QStringView text)
{
    qsizetype lines = 0;
    bool isOpen = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            continue;
        const bool ends = character == u'\n' || character == u'\r' || character == QChar::LineSeparator
            || character == QChar::ParagraphSeparator;
        lines += ends ? 1 : 0;
        isOpen = !ends;
    }
    return lines + (isOpen ? 1 : 0);
}
/// Whether a text has more lines than a note that comes from a file may have.
inline bool hasTooManyLinesForANote(QStringView text)
{
    return editorLinesOf(text) > noteLines;
}
/// The limits of a note, for the user: "32 MB or 2 million lines".
inline Wording noteLimit()
{
    return Wording{"%1 oder 2 Millionen Zeilen", "%1 or 2 million lines"}.arg(
        QString("%1 MB").arg(noteFile / mebibyte));
}
/// The notes of one import together: the files opened at once, or the note files of the older store. All of them are
/// held, though only the last is shown.
inline constexpr qint64 notesTogether = 64 * mebibyte;
/// The task list of the older store.
inline constexpr qint64 olderTasks = 16 * mebibyte;
/// The settings of the older store, and the user defaults: a few dozen values each.
inline constexpr qint64 settingsFile = 1 * mebibyte;
/// A notebook file with the journal beside it. It is copied before it is opened, and all of its notes are read into
/// memory, and then again from the store. Each of its notes is held to the limit of a note file as well.
inline constexpr qint64 notebookFile = 128 * mebibyte;
/// An attachment is read, sealed and sent in one piece, so it is in memory about three times over.
inline constexpr qint64 attachment = 256 * mebibyte;
/// A picture for the profile. It is decoded at the size that is kept.
inline constexpr qint64 picture = 128 * mebibyte;

} // namespace penvar::FileLimits
