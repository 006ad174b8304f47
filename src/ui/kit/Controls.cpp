/*
 * Builds segments, chips, switches and check boxes from check buttons, labels and painted plates.
 * Each control reads its state through a bound function, and a click only runs the action it was
 * given, so the picture changes once the owner of the value has changed it. Where a control takes
 * a binding, flip() supplies that action. Segments get their shared keyboard behaviour from
 * joinAsOneTabStop().
 */
#include "ui/kit/Controls.h"

#include "ui/kit/Button.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Label.h"
#include "ui/kit/Shapes.h"

namespace penvar {

namespace {

View choiceButton(Caption title, Bound<bool> selected, Action select)
{
    return checkButton(label(std::move(title))
                           .font(Fonts::mono, 11)
                           .tracking(0.5)
                           .color(when(selected, &Theme::text, &Theme::textDim))
                           .keepWidth(),
        selected, std::move(select));
}

Action flip(Binding<bool> value)
{
    // The value is read at the click, not when the control is built, so a change made elsewhere in
    // between is respected.
    return [value = std::move(value)] { value.set(!value.get()); };
}

/// The content of a button covers its focus ring, so a control that is all content draws the ring itself.
void paintRingIfFocused(QPainter& painter, const QWidget& content, qreal radius)
{
    // The cast is unchecked: the content must be the direct child of a Button.
    if (static_cast<const Button*>(content.parentWidget())->showsFocus())
        paintFocusRing(painter, content.rect(), radius);
}

View toggleTrack(Bound<bool> isOn)
{
    return drawing({44, 26}, [isOn = std::move(isOn)](QPainter& painter, const QWidget& self) {
        const bool on = isOn();
        paintPlate(painter, self.rect(), capsule, on ? theme().gradient : theme().surface2);
        // The knob keeps a margin of 3 in the 44 wide track: it covers 3 to 23 when off and 21 to
        // 41 when on.
        paintPlate(painter, QRectF(on ? 21 : 3, 3, 20, 20), capsule, on ? QColor(Qt::white) : theme().textMute);
        paintRingIfFocused(painter, self, capsule);
    });
}

View checkMark(int edge, Bound<bool> checked)
{
    return drawing({edge, edge}, [checked = std::move(checked)](QPainter& painter, const QWidget& self) {
        TodoCheckbox::paint(painter, self.rect(), checked());
        // In checkbox() the mark sits in a row beside the title, so its parent is no Button and it
        // draws no ring.
        if (dynamic_cast<const Button*>(self.parentWidget()))
            paintRingIfFocused(painter, self, 6);
    });
}

} // namespace

void joinAsOneTabStop(const Views& choices)
{
    QList<QAbstractButton*> buttons;
    for (const View& choice : choices) {
        // A modifier may have wrapped the button in a box.
        auto* button = qobject_cast<QAbstractButton*>(choice.widget());
        // Each choice must be a button or contain one, as the pointers are used below without a
        // check.
        buttons << (button ? button : choice.widget()->findChild<QAbstractButton*>());
    }
    // A change of choice toggles two buttons, one after the other. Each toggle works out all the
    // stops anew, so the last one leaves them right, whatever the order.
    const auto updateStops = [buttons] {
        const bool anyChecked = std::ranges::any_of(buttons, &QAbstractButton::isChecked);
        for (QAbstractButton* button : buttons)
            button->setFocusPolicy(
                button->isChecked() || (!anyChecked && button == buttons.first()) ? Qt::TabFocus : Qt::NoFocus);
    };
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QObject::connect(buttons[i], &QAbstractButton::toggled, buttons[i], updateStops);
        onEvent(buttons[i], buttons[i], {QEvent::KeyPress}, [buttons, i](QEvent& event) {
            const int key = static_cast<QKeyEvent&>(event).key();
            // Keys other than the arrows also end at -1. With three buttons, Right on the last
            // gives 3, which is out of range: the arrow is still used up, so Qt's own arrow
            // handling can't move the focus, while other keys go on to the button.
            const qsizetype next = key == Qt::Key_Left ? i - 1 : key == Qt::Key_Right ? i + 1 : -1;
            if (next < 0 || next >= buttons.size())
                return key == Qt::Key_Left || key == Qt::Key_Right;
            buttons[next]->setFocus(key == Qt::Key_Left ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            // Runs the same action as a mouse click, so the choice still goes through the owner of
            // the value.
            buttons[next]->click();
            return true;
        });
    }
    updateStops();
}

View Segmented::segment(Caption title, Bound<bool> selected, Action select, SegmentedStyle style)
{
    View view = choiceButton(std::move(title), selected, std::move(select));
    view.padding(style.compact ? 12 : 0, style.compact ? 5 : 7)
        .plate({.radius = style.compact ? 7.0 : 8.0, .fill = when(selected, &Theme::surface3)});
    return style.equalWidth ? view.fillWidth() : view;
}

View Segmented::frame(Views segments, SegmentedStyle style)
{
    for (size_t i = 0; i < segments.size(); ++i)
        segments[i].name(QString("segment%1").arg(i));
    joinAsOneTabStop(segments);
    const int space = style.compact ? 3 : 4;
    return row({.spacing = space, .padding = space}, segments).plate(card(style.compact ? 9 : 11));
}

NeonToggle::NeonToggle(Bound<bool> isOn, Action action)
    : View(checkButton(toggleTrack(isOn), isOn, std::move(action)).plate({.radius = capsule}))
{
}

NeonToggle::NeonToggle(Binding<bool> value)
    : NeonToggle(value.get, flip(value))
{
}

TodoCheckbox::TodoCheckbox(Bound<bool> done, Action action)
    : View(checkButton(checkMark(edge, done), done, std::move(action)))
{
}

void TodoCheckbox::paint(QPainter& painter, const QRectF& square, bool done)
{
    // Radius and tick follow the square: at an edge of 17 the scale is about 0.77, the radius
    // about 4.6 and the tick 8.5. The outline stays 1.7 wide.
    const qreal scale = square.width() / edge;
    if (!done) {
        paintPlate(painter, square, 6 * scale, {}, theme().border, 1.7);
        return;
    }
    paintPlate(painter, square, 6 * scale, theme().gradient);
    MI::paintSymbol(painter, square, "checkmark", 11 * scale, Qt::white);
}

View checkbox(Caption title, Binding<bool> value)
{
    // The title is part of the button's content, so a click on it flips the value too.
    return checkButton(
        row(checkMark(17, value.get), label(std::move(title)).color(&Theme::textDim)), value.get, flip(value))
        .padding({0, 2, 4, 2});
}

View choiceChip(Caption title, Bound<bool> selected, Action select)
{
    return choiceButton(std::move(title), selected, std::move(select))
        .padding(12, 7)
        .plate({.radius = 8,
            .fill = when(selected, &Theme::surface3, &Theme::surface),
            .stroke = when(selected, faded(&Theme::primary, 0.6), &Theme::border)});
}

} // namespace penvar
