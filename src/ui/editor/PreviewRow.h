#pragma once

#include "markdown/MarkdownInline.h"

#include <optional>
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

std::vector<PreviewRow> previewRows(QStringView markdown);

} // namespace penvar
