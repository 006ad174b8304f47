#pragma once

#include "support/Wait.h"

#include <QWidget>

#include <memory>

/// Uses widgets the way a person would. Every action lets the interface catch up before it returns.
namespace penvar::Ui {

/// Shows the widget as the active window.
std::unique_ptr<QWidget> show(QWidget* widget, QSize size = {900, 700});

/// The visible widget with this object name, or else with this accessible name (a button's title, a label's text),
/// in the topmost popup or modal window, or else in any window. Null when there is none.
QWidget* lookUp(const QString& name);

/// Like `lookUp`, but a missing widget ends the test.
template <typename Widget = QWidget>
Widget* find(const QString& name)
{
    if (auto* widget = dynamic_cast<Widget*>(lookUp(name)))
        return widget;
    throw std::runtime_error("no visible widget is called " + name.toStdString());
}

inline bool sees(const QString& name)
{
    return lookUp(name) != nullptr;
}

/// Without a position, in the middle.
void click(QWidget* widget, std::optional<QPoint> position = {}, Qt::KeyboardModifiers modifiers = {});
void click(const QString& name);
void rightClick(QWidget* widget, std::optional<QPoint> position = {});

/// Replaces what the field holds.
void enter(const QString& name, const QString& text);
/// Both go to the widget that has the keyboard.
void type(const QString& text);
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Answers the file dialog that is open.
void chooseFile(const QString& path);

} // namespace penvar::Ui
