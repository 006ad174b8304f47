#pragma once

#include "ui/editor/PreviewStyle.h"

#include <QTextLayout>

#include <deque>

namespace penvar {

/// One row of the preview, broken into lines at one width. The row and the style must outlive it.
class PreviewRowLayout {
public:
    PreviewRowLayout(const PreviewRow& row, const PreviewStyle& style, int width);

    /// A guess at `height` that shapes no text.
    static int estimatedHeight(const PreviewRow& row, const PreviewStyle& style, int width);

    /// With the gap above the row.
    int height() const { return m_height; }

    void draw(QPainter& painter, const QRect& clip) const;

private:
    int layOutCell(const MDInlineRuns& runs, qreal left, qreal width);
    QTextCharFormat formatOf(MDInlineStyle style) const;
    QString markerText() const;
    QFont markerFont() const;
    int markerLeft() const;
    qreal markerWidth() const;

    void drawBox(QPainter& painter) const;
    void drawCells(QPainter& painter) const;
    void drawMarker(QPainter& painter) const;
    void drawCheckbox(QPainter& painter) const;

    const PreviewRow& m_row;
    const RowStyle& m_text;
    const Theme& m_theme;
    int m_width;
    int m_height = 0;
    std::deque<QTextLayout> m_cells;
};

} // namespace penvar
