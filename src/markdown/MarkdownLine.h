#pragma once

#include <QString>

/// What the block parser asks of a single line. Indentation consists of spaces and tabs only.
namespace penvar::MarkdownLine {

QStringView ltrim(QStringView line);
QStringView rtrim(QStringView line);

/// The width of the indentation, a tab counting as four spaces.
qsizetype indentWidth(QStringView line);

/// Whether the line begins with numerals, a full stop and a space.
bool isOrdered(QStringView line);

/// Whether the line begins with a bullet or a number.
bool isListItem(QStringView line);

struct Ending {
    QStringView text;
    bool hard = false;
};

/// Takes off what asks for a hard line break: a final <br> tag, a backslash, or two spaces.
Ending stripHardMarker(QStringView line);

/// Turns every <br> tag into a line feed.
QString withLineBreaks(QString text);

} // namespace penvar::MarkdownLine
