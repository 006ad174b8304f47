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
        Binding<double> width;
        ColumnResizer::Widths widths;
        /// Called when the user has settled on a width.
        Action onCommit;
    };

    SlidingColumn(View content, Options options);

private:
    void slideTo(qreal openness);
    void place();
    void resizeEvent(QResizeEvent*) override { place(); }

    Options m_options;
    QWidget* m_content;
    /// From 0 for shut to 1.
    Observed<qreal> m_openness;
    QVariantAnimation m_slide;
};

} // namespace penvar
