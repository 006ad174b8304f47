#pragma once

#include "screens/sidebar/SearchItems.h"
#include "ui/kit/Painted.h"

#include <QVariantAnimation>

class QScrollArea;

namespace penvar {

/// The card that lists the palette's entries and keeps the highlighted one in view. It never takes the focus, so the
/// palette is still open when a click reaches its row.
class SearchDropdown : public Painted<> {
public:
    /// Shows itself in the window of `bar`, under the bar's right end, and follows it.
    SearchDropdown(const SearchItems& items, QWidget* bar);
    ~SearchDropdown() override;

private:
    void paint(QPainter& painter, const QRect&) override;
    void hideEvent(QHideEvent*) override;
    void showEvent(QShowEvent*) override;

    void hangUnder(const QWidget* bar);
    void scrollToMiddle(const QRect& row);

    QScrollArea* m_area = nullptr;
    /// A widget of its own, which lets clicks through.
    QPointer<QWidget> m_shadow;
    QVariantAnimation m_glide;
};

} // namespace penvar
