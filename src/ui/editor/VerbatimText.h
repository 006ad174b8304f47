#pragma once

#include <QTextCursor>

/// Moves text into and out of a QTextDocument unit for unit.
///
/// Left to itself, a document turns carriage returns, paragraph separators and two noncharacters into line feeds. Each
/// of them enters as a stand-in whose format remembers the original, so positions agree and undo brings it back.
namespace penvar::VerbatimText {

/// Replaces the cursor's selection, as one undo step.
void insert(QTextCursor& cursor, const QString& text);

/// The text that the cursor selects.
QString selected(const QTextCursor& cursor);

} // namespace penvar::VerbatimText
