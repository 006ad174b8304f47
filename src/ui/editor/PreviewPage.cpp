/*
 * Keeps a height for each row and their running sums, and lays out just the rows in view. A change
 * first updates the rows, then `m_extents`, then `m_tops` through `addUpHeights`, and these have
 * to agree before rows are looked up again. Layouts are keyed by row index, so they are dropped
 * whenever text, style or width changes.
 */
#include "ui/editor/PreviewPage.h"

#include <QPainter>

#include <algorithm>

namespace penvar {

PreviewPage::PreviewPage(PreviewStyle style)
    : m_style(std::move(style))
{
}

int PreviewPage::setMarkdown(const QString& markdown, int top)
{
    return takeChange(rowsToChange().setMarkdown(markdown), top);
}

int PreviewPage::swapRows(PreviewRows& rows, const Difference& change, int top)
{
    // Leaves the page's former rows in `rows`.
    std::swap(rowsToChange(), rows);
    return takeChange(change, top);
}

void PreviewPage::clear()
{
    // A new object rather than an emptied one, so whoever still holds the old rows can go on
    // reading them.
    m_rows = std::make_shared<PreviewRows>();
    m_extents.clear();
    // One entry has to remain, since `height` reads the last.
    m_tops = {0};
    m_layouts.clear();
}

PreviewRows& PreviewPage::rowsToChange()
{
    // A parse aside may still be reading them.
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<PreviewRows>(*m_rows);
    return *m_rows;
}

int PreviewPage::takeChange(const Difference& change, int top)
{
    m_layouts.clear();
    std::vector<Extent> extents;
    for (qsizetype index = change.start; index < change.start + change.added; ++index)
        extents.push_back(estimate(rows()[index]));

    const int heightBefore = height();
    // `m_tops` still describes the old rows here. With tops 0, 50, 100, 150 and a view at 120, a
    // first row that grows from 50 to 80 ends above the view, so the top becomes 150 and the same
    // line stays in place.
    const int changeBottom = m_tops[change.start + change.removed];
    const bool isChangeAboveView = top > 0 && changeBottom <= top;
    splice(m_extents, change.start, change.removed, std::move(extents));
    addUpHeights();
    return isChangeAboveView ? top + height() - heightBefore : top;
}

int PreviewPage::setStyle(PreviewStyle style, int top)
{
    m_style = std::move(style);
    return estimateAllRows(top);
}

int PreviewPage::setWidth(int width, int top)
{
    // Called at each layout, so an unchanged width must cost nothing.
    return std::exchange(m_width, width) == width ? top : estimateAllRows(top);
}

int PreviewPage::estimateAllRows(int top)
{
    if (rows().empty())
        return top;
    const size_t anchor = rowAt(top);
    // The place is kept as a share of its row: 50 pixels into a row of 100 becomes 70 into the
    // same row at 140. The row is measured again below, so that the share applies to its real
    // height.
    const double share = double(top - m_tops[anchor]) / m_extents[anchor].height;
    m_layouts.clear();
    std::ranges::transform(rows(), m_extents.begin(), [this](const PreviewRow& row) { return estimate(row); });
    layOutRow(anchor);
    addUpHeights();
    return top <= 0 ? top : m_tops[anchor] + qRound(share * m_extents[anchor].height);
}

int PreviewPage::layOutView(int top, int height)
{
    if (rows().empty())
        return top;

    // What the reader has seen before stays where it is, and the newly measured rows grow away from it.
    size_t anchor = rowAt(top);
    if (top > 0) {
        const auto end = m_extents.begin() + rowAt(top + height) + 1;
        const auto measured = std::ranges::find_if(m_extents.begin() + anchor, end, &Extent::isMeasured);
        if (measured != end)
            anchor = measured - m_extents.begin();
    }
    // Negative when the anchor begins above the view. At 120, rows above it are laid out until
    // they fill those 120 pixels or run out, and the returned top puts the anchor 120 pixels down
    // again.
    const int anchorOffset = m_tops[anchor] - top;

    size_t first = anchor;
    for (int y = anchorOffset; first > 0 && y > 0;)
        y -= layOutRow(--first);
    size_t end = anchor;
    for (int y = anchorOffset; end < rows().size() && y < height;)
        y += layOutRow(end++);

    // The measured heights stay in `m_extents`; just the layouts go.
    std::erase_if(m_layouts, [&](const auto& entry) { return entry.first < first || entry.first >= end; });
    addUpHeights();
    return m_tops[anchor] - anchorOffset;
}

int PreviewPage::heightForWidth(int width) const
{
    int height = 0;
    for (const PreviewRow& row : rows())
        height += PreviewRowLayout(row, m_style, width).height();
    return height;
}

void PreviewPage::draw(QPainter& painter, const QRect& clip) const
{
    for (const auto& [index, layout] : m_layouts) {
        const QPoint origin(0, m_tops[index]);
        // The next row's top is this one's bottom, and the extra last entry makes that hold for
        // the last row too.
        if (m_tops[index + 1] < clip.top() || origin.y() > clip.bottom())
            continue;
        painter.translate(origin);
        layout.draw(painter, clip.translated(-origin));
        painter.translate(-origin);
    }
}

PreviewPage::Extent PreviewPage::estimate(const PreviewRow& row) const
{
    return {PreviewRowLayout::estimatedHeight(row, m_style, m_width), false};
}

int PreviewPage::layOutRow(size_t index)
{
    // Builds a layout only if the row has none, so repeated rounds over the same view stay cheap.
    const int height = m_layouts.try_emplace(index, rows()[index], m_style, m_width).first->second.height();
    m_extents[index] = {height, true};
    return height;
}

void PreviewPage::addUpHeights()
{
    m_tops.resize(rows().size() + 1);
    for (size_t index = 0; index < rows().size(); ++index)
        m_tops[index + 1] = m_tops[index] + m_extents[index].height;
}

size_t PreviewPage::rowAt(int y) const
{
    // The first and last entries are left out of the search, so any y gives a valid row: with tops
    // 0, 50, 120, 49 gives row 0, and both 50 and 500 give row 1. There has to be at least one
    // row.
    return std::upper_bound(m_tops.begin() + 1, m_tops.end() - 1, y) - m_tops.begin() - 1;
}

} // namespace penvar
