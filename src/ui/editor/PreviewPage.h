#pragma once

#include "ui/editor/PreviewRowLayout.h"

#include <map>
#include <memory>

namespace penvar {

/// A note's rows, one below the other. Only rows that are looked at are laid out; the others have an estimated height.
///
/// Whatever moves rows takes the `top` of the view and returns the one at which the view shows the same place.
class PreviewPage {
public:
    explicit PreviewPage(PreviewStyle style);

    /// Rows before and after the change keep their measured heights.
    [[nodiscard]] int setMarkdown(const QString& markdown, int top);
    /// The same for rows parsed elsewhere: they are swapped with the page's, which `change` tells them from.
    [[nodiscard]] int swapRows(PreviewRows& rows, const Difference& change, int top);
    /// Another thread may read them: the page never changes rows that it has handed out, but goes on with a copy.
    std::shared_ptr<const PreviewRows> allRows() const { return m_rows; }
    /// Forgets all rows, for a text that has nothing to do with the one before.
    void clear();
    [[nodiscard]] int setStyle(PreviewStyle style, int top);
    [[nodiscard]] int setWidth(int width, int top);
    /// Lays out the rows in a view of `height`, and forgets the layout of all others.
    [[nodiscard]] int layOutView(int top, int height);

    const PreviewStyle& style() const { return m_style; }
    int height() const { return m_tops.back(); }
    /// The exact height at another width, for which every row is laid out.
    int heightForWidth(int width) const;

    /// Draws the rows that are laid out and reach into `clip`.
    void draw(QPainter& painter, const QRect& clip) const;

private:
    struct Extent {
        int height = 0;
        bool isMeasured = false;
    };

    const std::vector<PreviewRow>& rows() const { return m_rows->all(); }
    PreviewRows& rowsToChange();
    [[nodiscard]] int estimateAllRows(int top);
    [[nodiscard]] int takeChange(const Difference& change, int top);
    Extent estimate(const PreviewRow& row) const;
    int layOutRow(size_t index);
    void addUpHeights();
    size_t rowAt(int y) const;

    PreviewStyle m_style;
    int m_width = 0;
    std::shared_ptr<PreviewRows> m_rows = std::make_shared<PreviewRows>();
    std::vector<Extent> m_extents;
    /// One for each row, and then the bottom of the last.
    std::vector<int> m_tops{0};
    std::map<size_t, PreviewRowLayout> m_layouts;
};

} // namespace penvar
