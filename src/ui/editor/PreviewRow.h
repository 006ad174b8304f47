#pragma once

#include "markdown/MarkdownInline.h"
#include "platform/Difference.h"

#include <vector>

namespace penvar {

/// The unit in which the preview is laid out and drawn: a block, a list item, a table row, or a piece of a very long
/// one of these. No row is costly to lay out, whatever the note holds.
struct PreviewRow {
    enum class Kind { heading1, heading2, heading3, paragraph, code, listItem, quote, tableHeader, tableRow, rule };
    enum class Marker { none, bullet, number, openTask, doneTask };

    Kind kind = Kind::paragraph;
    /// One text, or one for each cell of a table row.
    QList<MDInlineRuns> cells;
    /// The space above the row.
    int gap = 0;
    /// A row that was not cut is its own first and last piece.
    bool isFirstPiece = true;
    bool isLastPiece = true;

    Marker marker = Marker::none;
    int number = 0;
    int indent = 0;

    bool operator==(const PreviewRow&) const = default;
};

/// The rows of a text. After an edit only the blocks around it are parsed again.
class PreviewRows {
public:
    /// Returns which rows have changed.
    Difference setMarkdown(const QString& markdown);

    const std::vector<PreviewRow>& all() const { return m_rows; }

private:
    qsizetype firstRowAffectedFrom(qsizetype position) const;

    QString m_markdown;
    std::vector<PreviewRow> m_rows;
    /// For each row, where its block begins in the text.
    std::vector<qsizetype> m_starts;
};

} // namespace penvar
