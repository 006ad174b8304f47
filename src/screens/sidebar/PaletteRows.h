#pragma once

#include "screens/sidebar/SearchItems.h"
#include "ui/kit/PaintedItems.h"

namespace penvar {

/// The rows of the palette, or the word that nothing was found. A click runs a row.
class PaletteRows : public PaintedItems {
public:
    /// Between the rows and the edge of their card.
    static constexpr int margin = 6;

    explicit PaletteRows(const SearchItems& items);

    qsizetype count() const override { return m_items.count(); }
    QRect itemRect(qsizetype index) const override;

private:
    void paint(QPainter& painter, const QRect& exposed) override;
    void paintItem(QPainter& painter, qsizetype index, bool hovered) override;
    void activate(qsizetype index) override { m_items.run(index); }

    const SearchItems& m_items;
};

} // namespace penvar
