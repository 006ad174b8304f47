/*
 * Turns a test's actions into Qt events. Names are resolved by lookUp, mouse positions by hit,
 * which descends to the child under the point, and keys go to whatever keyboardTarget finds at
 * that moment. The actions end in settle, so the next one meets an interface that has caught up.
 */
#include "support/Ui.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace penvar::Ui {

namespace {

QWidget* frontWindow()
{
    // A popup comes first, since a menu opened from a modal dialog takes the input before the
    // dialog does.
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::activeModalWidget();
}

QWidget* keyboardTarget()
{
    QWidget* window = frontWindow() ? frontWindow() : QApplication::activeWindow();
    if (!window)
        throw std::runtime_error("no window has the keyboard");
    return window->focusWidget() ? window->focusWidget() : window;
}

/// The innermost widget at the position, as the window system would find it.
std::pair<QWidget*, QPoint> hit(QWidget* widget, std::optional<QPoint> position)
{
    const QPoint at = position.value_or(widget->rect().center());
    QWidget* child = widget->childAt(at);
    // The point is given in the child's own coordinates: for a direct child at (10, 5), the point
    // (50, 20) becomes (40, 15).
    return child ? std::pair(child, child->mapFrom(widget, at)) : std::pair(widget, at);
}

} // namespace

std::unique_ptr<QWidget> show(QWidget* widget, QSize size)
{
    widget->resize(size);
    widget->show();
    widget->activateWindow();
    settle();
    // The caller owns the widget from here on, so it must have been created with new and have no
    // other owner.
    return std::unique_ptr<QWidget>(widget);
}

QWidget* lookUp(const QString& name)
{
    settle();
    for (QWidget* window : frontWindow() ? QWidgetList{frontWindow()} : QApplication::topLevelWidgets()) {
        // findChildren leaves out the window itself, so it is added.
        QWidgetList widgets = window->findChildren<QWidget*>() << window;
        widgets.removeIf([](const QWidget* widget) { return !widget->isVisible(); });
        // Within one window, an object name on any widget wins over an accessible name, which is
        // why the properties form the outer loop.
        for (const char* property : {"objectName", "accessibleName"}) {
            for (QWidget* widget : widgets) {
                if (widget->property(property).toString() == name)
                    return widget;
            }
        }
    }
    return nullptr;
}

void click(QWidget* widget, std::optional<QPoint> position, Qt::KeyboardModifiers modifiers)
{
    const auto [target, at] = hit(widget, position);
    // QTest takes a null point to mean the middle of the widget, so a click at (0, 0) is moved one
    // pixel to the right.
    QTest::mouseClick(target, Qt::LeftButton, modifiers, at.isNull() ? QPoint(1, 0) : at);
    settle();
}

void click(const QString& name)
{
    click(find(name));
}

void rightClick(QWidget* widget, std::optional<QPoint> position)
{
    const auto [target, at] = hit(widget, position);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    settle();
}

void enter(const QString& name, const QString& text)
{
    find(name)->setFocus();
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    type(text);
}

void type(const QString& text)
{
    // Going by code points keeps a character outside the basic plane in one key event. The target
    // is looked up again for each character, because a key may move the focus.
    for (const char32_t scalar : text.toUcs4()) {
        if (scalar == '\n')
            QTest::keyClick(keyboardTarget(), Qt::Key_Return);
        else if (scalar < 0x7f)
            QTest::keyClick(keyboardTarget(), char(scalar));
        else
            QTest::sendKeyEvent(QTest::Click, keyboardTarget(), Qt::Key_unknown, QString::fromUcs4(&scalar, 1), {});
    }
    settle();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(keyboardTarget(), key, modifiers);
    settle();
}

void chooseFile(const QString& path)
{
    auto* dialog = find<QDialog>("QFileDialog");
    // The parent window is remembered before the dialog closes, so the dialog needs a parent. It
    // is activated afterwards to give later keys a target.
    QWidget* window = dialog->parentWidget()->window();
    find<QLineEdit>("fileNameEdit")->setText(path);
    dialog->accept();
    settle();
    window->activateWindow();
    settle();
}

} // namespace penvar::Ui
