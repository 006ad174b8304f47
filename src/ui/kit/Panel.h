#pragma once

#include "ui/kit/Painted.h"
#include "ui/kit/View.h"

namespace penvar {

/// A frameless window with rounded corners and an outline, always as large as its content asks to be.
/// Closing it deletes it.
class Panel : public Painted<> {
public:
    /// The window belongs to `parent`. Call `open` once the derived class is complete.
    Panel(QWidget* parent, Qt::WindowFlags type, View content, qreal corner);

    void open();

protected:
    /// Where the window goes at this size, in screen coordinates. It is then moved onto the screen.
    virtual QPoint position(const QSize& size) const = 0;

    void paint(QPainter& painter, const QRect& exposed) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitContent();

    qreal m_corner;
    QWidget* m_rim;
};

} // namespace penvar
