/*
 * Lays out a column whose width is its full width times an openness from 0 to 1. Dragging and
 * sliding only write observed values, and `place` turns these into size limits and the content's
 * geometry. It runs again when one of them changes and at each resize.
 */
#include "ui/kit/SlidingColumn.h"

#include <QStyle>

namespace penvar {

namespace {

/// Asks for no more width than its content must have, so that it never takes any from a column that could keep it.
class Remainder : public QWidget {
    QSize sizeHint() const override { return minimumSizeHint(); }
};

} // namespace

SlidingColumn::SlidingColumn(const QString& name, View content, Options options)
    : m_options(std::move(options))
    , m_content(content.widget())
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_content->setParent(this);
    setObjectName(name + "Column");
    const Binding<double> draggedWidth(
        [this] { return double(width()); }, [this](double dragged) { m_draggedWidth = dragged; });
    View(new ColumnResizer(this, draggedWidth, m_options.widths, [this] { commitWidth(); })).name(name + "Resizer");

    m_slide.setDuration(240);
    m_slide.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Setting the start or end value can announce a value while the animation is stopped.
        // Taking it would make the column jump.
        if (m_slide.state() == QAbstractAnimation::Running)
            m_openness = value.toReal();
    });
    watch(this, m_options.hidden, [this](bool isHidden) { slideTo(isHidden ? 0 : 1); });
    observe(this, [this] { place(); });
}

View SlidingColumn::beside(View rest)
{
    auto* remainder = new Remainder;
    rest.attachTo(remainder);
    return row({.spacing = 0, .align = Align::fill}, this, View(remainder).expand());
}

double SlidingColumn::fullWidth() const
{
    return std::clamp(m_draggedWidth().value_or(m_options.width.get()), m_options.widths.least, m_options.widths.most);
}

void SlidingColumn::commitWidth()
{
    // Has to come before the reset, since `fullWidth` falls back to the stored width once there is
    // no dragged one.
    m_options.width.set(fullWidth());
    m_draggedWidth = std::nullopt;
    m_options.onCommit();
}

void SlidingColumn::slideTo(qreal openness)
{
    m_slide.stop();
    if (!isVisible() || style()->styleHint(QStyle::SH_Widget_Animation_Duration) == 0) {
        m_openness = openness;
        return;
    }
    // A slide that is turned round midway continues from where it is, for example from 0.6 back to
    // 1.
    m_slide.setStartValue(m_openness());
    m_slide.setEndValue(openness);
    m_slide.start();
}

void SlidingColumn::place()
{
    // With a least width of 200, a full width of 300 and an openness of 0.5, the column may be 100
    // to 150 wide while its content stays at 300. Fully open, the content follows the actual width
    // instead.
    setMinimumWidth(qRound(m_options.widths.least * m_openness()));
    setMaximumWidth(qRound(fullWidth() * m_openness()));
    m_content->setGeometry(0, 0, m_openness() < 1 ? qRound(fullWidth()) : width(), height());
    // What is merely cut off could still get the keyboard focus.
    m_content->setVisible(m_openness() > 0);
}

} // namespace penvar
