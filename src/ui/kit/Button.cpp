/*
 * Makes any content pressable by putting it into a centred layout inside one widget. Pointer and
 * focus events only set two observed flags, and painting reads the focus flag for its ring. Mouse,
 * Space and Return all end in the `clicked` signal, which runs the action. The check button and
 * the two styled buttons are built on the plain one.
 */
#include "ui/kit/Button.h"

#include "ui/kit/Label.h"
#include "ui/kit/Shapes.h"

#include <QKeyEvent>

namespace penvar {

namespace {

// Searches depth first, an object before its children, so a label nested in an earlier child wins
// over one directly in a later child. Null if there is none.
const Label* firstLabel(const QObject* object)
{
    if (const auto* label = dynamic_cast<const Label*>(object))
        return label;
    for (const QObject* child : object->children()) {
        if (const Label* label = firstLabel(child))
            return label;
    }
    return nullptr;
}

} // namespace

Button::Button(Action action)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(this, &Button::clicked, this, std::move(action));
}

void Button::paint(QPainter& painter, const QRect&)
{
    paintOwnPlate(painter, *this);
    if (m_showsFocus())
        paintFocusRing(painter, rect(), plate ? plate->radius : 6);
}

bool Button::event(QEvent* event)
{
    switch (event->type()) {
    // A disabled button doesn't count as hovered. Hiding counts as leaving, so a button hidden
    // under the pointer doesn't come back highlighted.
    case QEvent::Enter: m_hovered = isEnabled(); break;
    case QEvent::Leave:
    case QEvent::Hide: m_hovered = false; break;
    case QEvent::FocusIn: {
        // Focus that merely falls to a button, as when its window opens, is not worth a ring.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Both must hold: Qt sets the attribute on a window once the user has moved the focus by
        // keyboard, so a Tab reason without it gives no ring.
        m_showsFocus = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            && window()->testAttribute(Qt::WA_KeyboardFocusChange);
        break;
    }
    case QEvent::FocusOut: m_showsFocus = false; break;
    default: break;
    }
    return Painted::event(event);
}

bool isPlainReturn(const QKeyEvent& event)
{
    const bool isReturn = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, which must not make it count as
    // modified.
    return isReturn && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Return clicks at once, while Space is left to QAbstractButton, which clicks on release. Ignored
// keys go on to the parent, and the arrow keys don't reach QAbstractButton, which would move the
// focus with them.
void Button::keyPressEvent(QKeyEvent* event)
{
    if (isPlainReturn(*event))
        click();
    else if (event->key() == Qt::Key_Space)
        Painted::keyPressEvent(event);
    else
        event->ignore();
}

View button(View content, Action action)
{
    auto* button = new Button(std::move(action));
    auto* layout = new StackLayout(Qt::Horizontal, {.justify = Align::center});
    button->setLayout(layout);
    content.addTo(*layout);
    // The content must be in the layout by now, since the search goes through the button's
    // children. The guarded pointer gives an empty name if the label is deleted before the button.
    if (const QPointer<const Label> title = firstLabel(button))
        View(button).accessibleName([title] { return title ? title->text() : QString(); });
    return button;
}

View checkButton(View content, Bound<bool> checked, Action action)
{
    Button* widget = nullptr;
    const View view = button(content, std::move(action)).as(widget);
    widget->setCheckable(true);
    // A click only runs the action. The checked state changes when the action changes what
    // `checked` reads.
    watch(widget, std::move(checked), std::bind_front(&Button::setChecked, widget));
    return view;
}

GradientButton::GradientButton(Caption title, Action action, Bound<bool> busy)
    : View(button(row(spinner(12, Qt::white).visible(std::move(busy)),
                      label(std::move(title)).font(Fonts::display, 12, QFont::Bold).tracking(0.5).color(Qt::white)),
        std::move(action)))
{
    constexpr qreal corner = 9;
    padding(15, 9).plate({.radius = corner, .fill = &Theme::gradient}).glow(corner).keepWidth();
}

TitlebarIconButton::TitlebarIconButton(Bound<QChar> glyph, Bound<bool> active, Caption help, Action action)
    : View(button(MIcon(std::move(glyph), 18, when(active, &Theme::text, onHover(&Theme::text, &Theme::textMute))),
        std::move(action)))
{
    plate({.radius = 10, .fill = onHover(&Theme::surface2, &Theme::surface), .stroke = &Theme::border});
    size(34, 34).help(std::move(help));
}

} // namespace penvar
