/*
 * Turns Markdown into rows and, after an edit, replaces just the rows near it. `setMarkdown`
 * compares the old text with the new, steps back to an earlier block and parses from there until a
 * block behind the edit begins where a known one began. A visitor turns the blocks into rows, and
 * splits a row with a very long cell into pieces. `m_rows` and `m_starts` run in parallel, and
 * `m_starts` must stay sorted because it is searched by bisection.
 */
#include "ui/editor/PreviewRow.h"

#include "markdown/MarkdownParser.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <span>

namespace penvar {

namespace {

using Kind = PreviewRow::Kind;
using Marker = PreviewRow::Marker;

// A long text is cut at a line break, where the cut cannot be seen. Only one far beyond any real paragraph is cut at
// a space, or at last anywhere.
constexpr qsizetype cutAtLineBreak = 1000;
constexpr qsizetype cutAtSpace = 6000;
constexpr qsizetype cutAnywhere = 6200;
/// Longer than any character of any writing, some emoji included.
constexpr qsizetype longestCharacter = 64;

constexpr int listItemGap = 6;

int gapAbove(Kind kind)
{
    switch (kind) {
    case Kind::heading1: return 26;
    case Kind::heading2:
    case Kind::rule: return 24;
    case Kind::heading3: return 20;
    case Kind::paragraph:
    case Kind::listItem: return 12;
    case Kind::code:
    case Kind::quote:
    case Kind::tableHeader: return 16;
    case Kind::tableRow: return 0;
    }
    Q_UNREACHABLE();
}

// Makes one plain run without looking for inline markup, so asterisks in code stay visible.
MDInlineRuns verbatim(const QString& text)
{
    return {{text, MDInlineStyle::plain}};
}

bool isLong(const MDInlineRuns& runs)
{
    qsizetype length = 0;
    for (const MDInlineRun& run : runs)
        length += run.text.size();
    return length > cutAtLineBreak;
}

// Returns at least one piece, even for no runs, which `addInPieces` relies on. With line breaks at
// 900, 1100 and 2300 in a text of 2500 characters, the cuts fall at 1100 and 2300: the first break
// comes too early.
QList<MDInlineRuns> cutIntoPieces(const MDInlineRuns& runs)
{
    QList<MDInlineRuns> pieces(1);
    qsizetype length = 0;
    for (const auto& [text, style] : runs) {
        qsizetype start = 0;
        for (qsizetype at = 0; at < text.size(); ++at, ++length) {
            const bool isSeam = text[at] == u'\n' ? length >= cutAtLineBreak : text[at] == u' ' && length >= cutAtSpace;
            // Anywhere else, a piece ends between two characters, unless one of them is a pile of marks.
            const bool isCut = length >= cutAnywhere && !text[at].isLowSurrogate()
                && (length >= cutAnywhere + longestCharacter || Text::isGraphemeBoundary(text, at, start));
            if (isSeam || isCut) {
                // The break or space at a seam is dropped, because the next piece starts on a new
                // line anyway. A cut elsewhere keeps its character for the next piece.
                pieces.last().append({text.mid(start, at - start), style});
                pieces.emplace_back();
                start = isSeam ? at + 1 : at;
                length = 0;
            }
        }
        if (start < text.size())
            pieces.last().append({text.mid(start), style});
    }
    return pieces;
}

// A task takes precedence over a number, so a numbered task gets a checkbox.
Marker markerOf(const MDListItem& item)
{
    if (item.task)
        return item.done ? Marker::doneTask : Marker::openTask;
    return item.number ? Marker::number : Marker::bullet;
}

/// Visits the blocks of a note in order.
class RowBuilder {
public:
    bool startsPage = false;
    std::vector<PreviewRow> rows;

    void operator()(const MDHeading& heading)
    {
        constexpr std::array kinds{Kind::heading1, Kind::heading2, Kind::heading3};
        // The level must be from 1 to 3; `at` throws for anything else.
        const Kind kind = kinds.at(heading.level - 1);
        add(kind, {verbatim(kind == Kind::heading3 ? heading.text.toUpper() : heading.text)});
    }

    void operator()(const MDParagraph& paragraph) { add(Kind::paragraph, {MarkdownInline::scan(paragraph.text)}); }
    void operator()(const MDCode& code) { add(Kind::code, {verbatim(code.text)}); }
    void operator()(const MDQuote& quote) { add(Kind::quote, {MarkdownInline::scan(quote.lines.join(u' '))}); }
    void operator()(const MDRule&) { add(Kind::rule, {}); }

    void operator()(const MDList& list)
    {
        int gap = gapAbove(Kind::listItem);
        for (const MDListItem& item : list.items) {
            // The first item takes the gap of 12 that sets off the list, the later ones 6.
            add({.kind = Kind::listItem,
                .cells = {MarkdownInline::scan(item.text)},
                .gap = std::exchange(gap, listItemGap),
                .marker = markerOf(item),
                .number = item.number.value_or(0),
                .indent = item.indent});
        }
    }

    void operator()(const MDTable& table)
    {
        QList<MDInlineRuns> cells;
        for (const QString& header : table.headers)
            cells << verbatim(header.toUpper());
        add(Kind::tableHeader, std::exchange(cells, {}));
        for (const QStringList& row : table.rows) {
            for (const QString& cell : row)
                cells << MarkdownInline::scan(cell);
            add(Kind::tableRow, std::exchange(cells, {}));
        }
    }

private:
    void add(Kind kind, QList<MDInlineRuns> cells)
    {
        add({.kind = kind, .cells = std::move(cells), .gap = gapAbove(kind)});
    }

    void add(PreviewRow row)
    {
        // The gap goes only at the top of the page. When parsing starts further down, the first
        // row built has rows above it.
        if (startsPage && rows.empty())
            row.gap = 0;
        if (std::ranges::any_of(std::as_const(row.cells), isLong))
            addInPieces(std::move(row));
        else
            rows.push_back(std::move(row));
    }

    // Pieces of the same rank in different cells share a row. Cells of one and three pieces give
    // three rows, with the first cell empty in the last two.
    void addInPieces(PreviewRow row)
    {
        const QList<MDInlineRuns> cells = std::exchange(row.cells, QList<MDInlineRuns>(row.cells.size()));
        const size_t first = rows.size();
        row.isLastPiece = false;
        for (qsizetype column = 0; column < cells.size(); ++column) {
            size_t index = first;
            for (const MDInlineRuns& piece : cutIntoPieces(cells[column])) {
                if (index == rows.size()) {
                    rows.push_back(row);
                    // Later copies continue the same block, so they have neither a gap nor a
                    // first-piece edge.
                    row.gap = 0;
                    row.isFirstPiece = false;
                }
                rows[index++].cells[column] = piece;
            }
        }
        rows.back().isLastPiece = true;
    }
};

} // namespace

Difference PreviewRows::setMarkdown(const QString& markdown)
{
    const Difference edit = differenceOf(m_markdown, markdown);
    const qsizetype shift = edit.added - edit.removed;
    // `first` and `end` are indices into the old rows; the range between them is replaced. Without
    // a known block behind the edit, it reaches to the last row.
    const qsizetype first = firstRowAffectedFrom(edit.start);
    qsizetype end = std::ssize(m_rows);

    RowBuilder builder{.startsPage = first == 0};
    std::vector<qsizetype> starts;
    MarkdownParser::parseFrom(markdown, first == 0 ? 0 : m_starts[first], [&](qsizetype start, const MDBlock& block) {
        // Behind the edit, a block that begins where one began before is followed by the same rows as before.
        // The top of the page does not count, because its row has no gap.
        if (start >= edit.start + edit.added && !builder.rows.empty()) {
            // Old positions are found by undoing the shift: after two characters were inserted, a
            // block at 40 is looked up at 38. At least one row must have been built before, or a
            // block that has moved to the top would keep its gap.
            const auto known = std::ranges::lower_bound(m_starts, start - shift);
            if (known != m_starts.begin() && known != m_starts.end() && *known == start - shift) {
                end = known - m_starts.begin();
                return false;
            }
        }
        std::visit(builder, block);
        // Gives the rows just added the start of their block, so a list of three items has three
        // equal entries.
        starts.resize(builder.rows.size(), start);
        return true;
    });

    // Must come before the splices, which overwrite the old rows and move the new ones away. Its
    // start counts from `first` until that is added.
    Difference change = differenceOf(std::span(m_rows).subspan(first, end - first), builder.rows);
    change.start += first;
    for (qsizetype& start : std::span(m_starts).subspan(end))
        start += shift;
    splice(m_starts, first, end - first, std::move(starts));
    splice(m_rows, first, end - first, std::move(builder.rows));
    m_markdown = markdown;
    return change;
}

/// An edit can join its block to the one before, so that one is parsed again too.
qsizetype PreviewRows::firstRowAffectedFrom(qsizetype position) const
{
    // Rows of one block share a start, so searching for the start of the previous row finds the
    // first row of its block. With starts 0, 10, 10, 30 and position 35, the steps go to row 3 and
    // then row 1.
    auto row = std::ranges::lower_bound(m_starts, position);
    for (int blocks = 0; blocks < 2 && row != m_starts.begin(); ++blocks)
        row = std::ranges::lower_bound(m_starts, *std::prev(row));
    return row - m_starts.begin();
}

} // namespace penvar
