#pragma once

#include "ui/kit/ColumnResizer.h"
#include "ui/kit/View.h"

#include <QVariantAnimation>

namespace penvar {

/// A column whose width can be dragged, and which slides shut while it is `hidden`. Its content keeps the full width
/// meanwhile, and is cut off.
class SlidingColumn : public QWidget {
public:
    struct Options {
        Bound<bool> hidden;
        /// Set when a drag ends, and not while it goes on.
        Binding<double> width;
        ColumnResizer::Widths widths;
        Action onCommit;
    };

    /// It is named `name` + "Column", and its handle `name` + "Resizer".
    SlidingColumn(const QString& name, View content, Options options);

    /// A row of the column and `rest`. Once `rest` is as narrow as it can be, the column gives way, down to its least
    /// width. The width that was chosen for it is kept for when there is room again.
    View beside(View rest);

    QSize sizeHint() const override { return {maximumWidth(), 0}; }

private:
    double fullWidth() const;
    void commitWidth();
    void slideTo(qreal openness);
    void place();
    void resizeEvent(QResizeEvent*) override { place(); }

    Options m_options;
    QWidget* m_content;
    Observed<std::optional<double>> m_draggedWidth;
    /// From 0 for shut to 1.
    Observed<qreal> m_openness;
    QVariantAnimation m_slide;
};

} // namespace penvar
