#pragma once

#include <QTextBlock>
#include <QTextCursor>

#include <optional>

/// Moves text into and out of a QTextDocument unit for unit.
///
/// Left to itself, a document turns carriage returns, paragraph separators and two noncharacters into line feeds. Each
/// of them enters as a stand-in whose format remembers the original, so positions agree and undo brings it back.
/// A line too long for one block is broken at one of its own characters, which enters as a block separator whose
/// format remembers it. Where that is the last unit of a character made of several, such as a surrogate pair or a flag,
/// the others enter as stand-ins.
namespace penvar::VerbatimText {

/// Replaces the cursor's selection, as one undo step.
void insert(QTextCursor& cursor, const QString& text);

/// The text that the cursor selects.
QString selected(const QTextCursor& cursor);

/// The character of the text at which a long line was broken after `block`. A block that ends its line has none.
std::optional<QChar> brokenAfter(const QTextBlock& block);

/// The whole character of that break, with the units before the separator that entered as stand-ins at the end of the
/// block.
QString characterBrokenAfter(const QTextBlock& block);

} // namespace penvar::VerbatimText
