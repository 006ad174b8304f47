/*
 * Shows a colour as a small button whose popover edits it. The picker splits the colour into a hue
 * and a shade, and each has a pad with a knob. Dragging a knob stores the new parts and writes the
 * colour made of them to the binding, while a swatch sets the parts from its own colour and writes
 * that colour unchanged. The parts are read from the binding once, when the picker is built.
 */
#include "ui/kit/ColorWell.h"

#include "ui/kit/Button.h"
#include "ui/kit/Popover.h"
#include "ui/kit/Shapes.h"

namespace penvar {

namespace {

// Also the corner radius of the pads and half the height of the hue strip, whose knob therefore
// has no room to move up or down.
constexpr int knobRadius = 7;

/// A surface with a knob that is dragged, or moved with the arrow keys. Both coordinates run from 0 to 1.
class Pad : public Painted<> {
public:
    using Fill = std::function<QList<QBrush>()>;

    // `layers` is called at each painting, so a fill can depend on observed values such as the
    // hue.
    Pad(Binding<QPointF> knob, Fill layers)
        : m_knob(std::move(knob))
        , m_layers(std::move(layers))
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::CrossCursor);
    }

private:
    /// Where the knob's centre can be.
    QRectF travel() const { return QRectF(rect()).adjusted(knobRadius, knobRadius, -knobRadius, -knobRadius); }

    void paint(QPainter& painter, const QRect&) override
    {
        // Later layers cover earlier ones, so the order of the list matters.
        for (const QBrush& layer : m_layers())
            paintPlate(painter, rect(), knobRadius, layer);
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
            paintFocusRing(painter, rect(), knobRadius);

        // In a pad 114 wide the centre travels from 7 to 107, so an x of 0.25 puts it at 32.
        const QPointF at = m_knob.get();
        const QPointF centre = travel().topLeft() + QPointF(at.x() * travel().width(), at.y() * travel().height());
        const QRectF knob(centre - QPointF(knobRadius, knobRadius), centre + QPointF(knobRadius, knobRadius));
        // The wider dark ring lies under the white one, so the knob stands out on light and dark
        // colours alike.
        paintPlate(painter, knob, capsule, {}, Color::faded(Qt::black, 0.45), 4);
        paintPlate(painter, knob.adjusted(1, 1, -1, -1), capsule, {}, Qt::white, 2);
    }

    // A press counts as a move, so the knob jumps to the pointer at once.
    void mousePressEvent(QMouseEvent* event) override { mouseMoveEvent(event); }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPointF offset = event->position() - travel().topLeft();
        // The inverse of the placing in `paint`. The hue strip is 14 high and its vertical travel
        // 14 - 2 * 7 = 0. Dividing by that could give NaN, which `std::clamp` lets through.
        moveKnob({offset.x() / travel().width(), offset.y() / std::max(1.0, travel().height())});
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        constexpr qreal step = 0.02;
        switch (event->key()) {
        case Qt::Key_Left: moveKnob(m_knob.get() - QPointF(step, 0)); break;
        case Qt::Key_Right: moveKnob(m_knob.get() + QPointF(step, 0)); break;
        case Qt::Key_Up: moveKnob(m_knob.get() - QPointF(0, step)); break;
        case Qt::Key_Down: moveKnob(m_knob.get() + QPointF(0, step)); break;
        default: event->ignore();
        }
    }

    // Dragging may leave the pad and a key step may pass its edge, and the knob then stops there:
    // 1.23 becomes 1.
    void moveKnob(const QPointF& to) { m_knob.set({std::clamp(to.x(), 0.0, 1.0), std::clamp(to.y(), 0.0, 1.0)}); }

    Binding<QPointF> m_knob;
    Fill m_layers;
};

/// Runs through the colours at even distances, from the top left of whatever it fills towards `end`.
QBrush ramp(const QPointF& end, const QList<QColor>& colors)
{
    // In object mode the coordinates are fractions of the filled shape, so an end of (1, 0) is its
    // right edge at any size.
    QLinearGradient gradient({0, 0}, end);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    // Needs at least two colours, as the last index is the divisor. Seven colours stand at 0, 1/6,
    // 2/6 and so on up to 1.
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(qreal(i) / (colors.size() - 1), colors[i]);
    return gradient;
}

class ColorPicker : public QWidget {
public:
    ColorPicker(Binding<QColor> color, const QList<QColor>& suggestions)
        : m_color(std::move(color))
    {
        showColor(m_color.get());
        Views swatches;
        for (const QColor& suggestion : suggestions)
            swatches.push_back(swatch(suggestion));
        column({.spacing = 12, .padding = 12, .align = Align::fill}, shadePlane(), hueStrip(),
            row({.spacing = 4, .uniform = true}, swatches))
            .background(&Theme::surface)
            .width(232)
            .attachTo(this);
    }

private:
    View shadePlane()
    {
        // The picture matches what `pick` computes: saturation grows to the right, and the black
        // ramp takes the value from 1 at the top to 0 at the bottom.
        const auto layers = [this] {
            return QList{
                ramp({1, 0}, {Qt::white, QColor::fromHsvF(m_hue(), 1, 1)}), ramp({0, 1}, {Qt::transparent, Qt::black})};
        };
        return View(new Pad({m_shade, [this](const QPointF& shade) { pick(m_hue(), shade); }}, layers))
            .height(140)
            .accessibleName({"Sättigung und Helligkeit", "Saturation and brightness"})
            .name("shade");
    }

    View hueStrip()
    {
        const auto layers = [] {
            // Red stands at both ends because hue is a circle. The colours between are a sixth of
            // it apart, so a place on the strip is the hue itself.
            return QList{ramp({1, 0}, {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::red})};
        };
        const Binding<QPointF> knob(
            [this] { return QPointF(m_hue(), 0); }, [this](const QPointF& at) { pick(at.x(), m_shade()); });
        return View(new Pad(knob, layers)).height(2 * knobRadius).accessibleName({"Farbton", "Hue"}).name("hue");
    }

    View swatch(const QColor& color)
    {
        const auto isCurrent = [this, color] { return m_color.get() == color; };
        const auto choose = [this, color] {
            // The knobs move to the swatch's colour, but the colour itself is written, not one
            // computed back from the parts, so `isCurrent` finds it equal.
            showColor(color);
            m_color.set(color);
        };
        return centered(checkButton(dot(20, color), isCurrent, choose)
                            .padding(4)
                            .plate({.radius = capsule,
                                .stroke = when(isCurrent, &Theme::text, onHover(&Theme::textMute)),
                                .strokeWidth = 1.5})
                            .accessibleName(Color::hexRGB(color)));
    }

    void showColor(const QColor& color)
    {
        // Qt gives greys a hue of -1, which becomes 0, the red end of the strip.
        m_hue = std::max(0.0f, color.hsvHueF());
        m_shade = QPointF(color.hsvSaturationF(), 1 - color.valueF());
    }

    // The parts are kept as given, not read back from the colour. Dragging down to black and up
    // again thus returns to the same hue and saturation.
    void pick(qreal hue, const QPointF& shade)
    {
        m_hue = hue;
        m_shade = shade;
        // `rgb()` turns the HSV colour into an RGB one. QColor holds colours of different models
        // unequal, so without it no RGB suggestion could show as current.
        m_color.set(QColor::fromHsvF(hue, shade.x(), 1 - shade.y()).rgb());
    }

    Binding<QColor> m_color;
    // Kept beside the colour, because grey has no hue and black no saturation.
    Observed<qreal> m_hue;
    // The saturation as x, and 1 minus the value as y, so that bright colours are at the top.
    Observed<QPointF> m_shade;
};

View well(const Binding<QColor>& color, const QList<QColor>& suggestions)
{
    const auto self = std::make_shared<QWidget*>();
    // Each click builds a new picker, which starts from the colour of that moment. `self` is
    // filled below, before any click can come.
    const auto open = [=] { Popover::show(*self, new ColorPicker(color, suggestions)); };
    return button(shape(36, 18, {.radius = 5, .fill = color.get}), open)
        .padding(4)
        .plate({.radius = 8, .fill = onHover(&Theme::surface3, &Theme::surface2), .stroke = &Theme::border})
        .as(*self);
}

} // namespace

ColorWell::ColorWell(Binding<QColor> color, const QList<QColor>& suggestions)
    : View(well(color, suggestions))
{
}

} // namespace penvar
