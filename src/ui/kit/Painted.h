#pragma once

#include "platform/Observed.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace penvar {

inline constexpr qreal disabledOpacity = 0.4;

/// The base of a widget that draws itself. It is painted again when an observed value that `paint` has read changes,
/// the theme and the language included, and it is dimmed while disabled.
template <typename Base = QWidget>
class Painted : public Base, Observer {
public:
    using Base::Base;

protected:
    /// The painter antialiases. Whatever lies outside `exposed` may be skipped.
    virtual void paint(QPainter& painter, const QRect& exposed) = 0;

private:
    void paintEvent(QPaintEvent* event) final
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!this->isEnabled())
            painter.setOpacity(disabledOpacity);
        // What an earlier paint has read is still on the screen outside the exposed part.
        recordMore([&] { paint(painter, event->rect()); });
    }

    void invalidate() final { this->update(); }
};

} // namespace penvar
