/*
 * Builds small display views, nearly all from one widget class that holds a size hint and a paint
 * function. Bound values and colours are resolved inside that function at each paint, not when the
 * view is built, so a change of an observed one leads to a repaint. An animation adds a phase that
 * requests repaints itself.
 */
#include "ui/kit/Shapes.h"

#include "ui/kit/EventHook.h"
#include "ui/kit/Painted.h"
#include "ui/theme/Logo.h"
#include "ui/theme/NeonGlyph.h"

#include <QVariantAnimation>

namespace penvar {

namespace {

class Drawing : public Painted<> {
public:
    using Function = std::function<void(QPainter&, const QWidget&)>;

    Drawing(QSize size, Function paint)
        : m_size(size)
        , m_paint(std::move(paint))
    {
        // A layout may stretch the widget beyond its hint, but not squeeze it below.
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    }

    QSize sizeHint() const override { return m_size; }

private:
    void paint(QPainter& painter, const QRect&) override { m_paint(painter, *this); }

    QSize m_size;
    Function m_paint;
};

QSize square(qreal edge)
{
    return {qRound(edge), qRound(edge)};
}

} // namespace

View drawing(QSize size, std::function<void(QPainter&, const QWidget&)> paint)
{
    return new Drawing(size, std::move(paint));
}

View animation(
    QSize size, std::chrono::milliseconds period, std::function<void(QPainter&, const QWidget&, qreal)> paint)
{
    auto* phase = new QVariantAnimation;
    phase->setStartValue(0.0);
    phase->setEndValue(1.0);
    phase->setDuration(int(period.count()));
    phase->setLoopCount(-1);
    // The function keeps a plain pointer to the animation, so the two must live equally long. That
    // is why the widget becomes its parent just below.
    QWidget* widget = new Drawing(size, [phase, paint = std::move(paint)](QPainter& painter, const QWidget& self) {
        paint(painter, self, phase->currentValue().toReal());
    });
    phase->setParent(widget);
    // The phase is not an observed value, so reading it in `paint` would not bring about the next
    // frame.
    QObject::connect(phase, &QVariantAnimation::valueChanged, widget, qOverload<>(&QWidget::update));
    // The animation runs only between show and hide, so a hidden one causes no ticks. It starts
    // over from 0 when shown again.
    onEvent(phase, widget, {QEvent::Show, QEvent::Hide},
        [phase](QEvent& event) { event.type() == QEvent::Show ? phase->start() : phase->stop(); });
    return widget;
}

View shape(int width, int height, Plate plate)
{
    return drawing({width, height}, [plate = std::move(plate)](QPainter& painter, const QWidget& self) {
        paintPlate(
            painter, self.rect(), plate.radius, plate.fill.brush(self), plate.stroke.brush(self), plate.strokeWidth);
    });
}

View dot(int diameter, Paint fill)
{
    // The size is set as well as hinted, since a stretched capsule would no longer be round.
    return shape(diameter, diameter, {.radius = capsule, .fill = std::move(fill)}).size(diameter, diameter);
}

View divider(Qt::Orientation direction, Paint color)
{
    return shape(1, 1, {.fill = std::move(color)}).expand(direction);
}

View progressBar(Bound<qreal> share, int height, Paint fill)
{
    const auto paint = [share = std::move(share), fill = std::move(fill)](QPainter& painter, const QWidget& self) {
        QRectF bar = self.rect();
        paintPlate(painter, bar, capsule, theme().surface2);
        // A share outside the range is clamped: 1.3 fills the whole track and -0.2 nothing. At
        // 0.25, a track 200 wide is filled for 50.
        bar.setWidth(bar.width() * std::clamp(share(), 0.0, 1.0));
        paintPlate(painter, bar, capsule, fill.brush(self));
    };
    return drawing({0, height}, paint).fillWidth();
}

View spinner(int size, Paint color)
{
    const auto paint = [color = std::move(color)](QPainter& painter, const QWidget& self, qreal phase) {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the negative start
        // makes it turn clockwise. At phase 0.25 the arc starts at -1440, a quarter turn on, and
        // spans 4320, which is 270 degrees. The inset of 1 keeps the round pen, 0.9 to each side,
        // inside the widget.
        constexpr int fullTurn = 360 * 16;
        painter.setPen(QPen(color.brush(self), 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(self.rect()).adjusted(1, 1, -1, -1), qRound(-phase * fullTurn), fullTurn * 3 / 4);
    };
    return animation(square(size), std::chrono::milliseconds(900), paint).size(size, size);
}

MIcon::MIcon(Bound<QChar> glyph, qreal size, Paint color)
    : View(drawing(square(size), [=](QPainter& painter, const QWidget& self) {
        MI::paintGlyph(painter, self.rect(), glyph(), size, color.color(self));
    }))
{
}

// The name is looked up at each paint, so a name that changes brings its new glyph. The size is
// scaled once, here.
Sym::Sym(Caption name, qreal size, Paint color)
    : MIcon([name = std::move(name)] { return MI::glyph(name()); }, size * MI::symbolScale, std::move(color))
{
}

SkinNavIcon::SkinNavIcon(const QString& symbol, qreal symSize, qreal neonSize, std::optional<Paint> tint)
    : View(drawing(square(std::max(neonSize, symSize * MI::symbolScale)), [=](QPainter& painter, const QWidget& self) {
        const auto color = tint ? std::optional(tint->color(self)) : std::nullopt;
        paintNavIcon(painter, self.rect(), symbol, {.symSize = symSize, .neonSize = neonSize, .tint = color});
    }))
{
}

LogoMark::LogoMark(int size)
    : View(drawing(square(size), [](QPainter& painter, const QWidget& self) { paintLogo(painter, self.rect()); }))
{
    // `this->` is needed because the parameter hides the method of the same name.
    this->size(size, size).glow(size * logoCornerShare);
}

} // namespace penvar
