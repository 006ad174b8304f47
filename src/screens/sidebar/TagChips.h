#pragma once

#include "state/AppState.h"
#include "ui/kit/PaintedItems.h"

namespace penvar {

/// A chip for each tag, wrapped into lines. A click on one lists its notes beside it.
class TagChips : public PaintedItems {
public:
    explicit TagChips(AppState& state);

    qsizetype count() const override { return m_state.sidebarTags().size(); }
    QRect itemRect(qsizetype index) const override { return places(width())[index]; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    void paintItem(QPainter& painter, qsizetype index, bool hovered) override;
    void activate(qsizetype index) override;

    QList<QSize> measure();
    const QList<QRect>& places(int width) const;

    AppState& m_state;
    /// By tag, so that a new tag costs one measurement.
    QHash<QString, int> m_textWidths;
    QFont m_measuredFont;
    Computed<QList<QSize>> m_sizes{[this] { return measure(); }};
    mutable std::optional<int> m_placedWidth;
    mutable QList<QRect> m_places;
};

} // namespace penvar
