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
