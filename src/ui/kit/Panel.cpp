#include "ui/kit/Panel.h"

#include "ui/kit/Compositing.h"
#include "ui/kit/Shapes.h"

#include <QBitmap>
#include <QPainterPath>
#include <QScreen>

namespace penvar {

namespace {

QPainterPath rounded(const QRectF& rect, qreal corner)
{
    QPainterPath path;
    path.addRoundedRect(rect, corner, corner);
    return path;
}

/// The pixels whose centres lie inside the rounded shape, alike at all four corners.
QBitmap shapeOf(const QSize& size, qreal corner)
{
    QBitmap shape(size);
    shape.fill(Qt::color0);
    QPainter painter(&shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(QRectF(QPointF(), size), corner, corner);
    return shape;
}

/// Lies over the content and draws the outline. Unless a mask cuts the window to its shape, it clears the corners.
View rim(qreal corner)
{
    return drawing({}, [corner](QPainter& painter, const QWidget& self) {
        if (self.window()->mask().isEmpty()) {
            QPainterPath corners = rounded(self.rect(), corner);
            corners.addRect(self.rect());
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            painter.fillPath(corners, Qt::black);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        paintPlate(painter, self.rect(), corner, {}, Color::mixed(theme().border, theme().textMute, 0.35));
    });
}

} // namespace

Panel::Panel(QWidget* parent, Qt::WindowFlags type, View content, qreal corner)
    : Painted(parent, type | Qt::FramelessWindowHint)
    , m_corner(corner)
    , m_rim(rim(corner).widget())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    content.attachTo(this);
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    m_rim->setParent(this);
    m_rim->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Panel::open()
{
    ensurePolished();
    fitContent();
    show();
}

void Panel::fitContent()
{
    const QRect room = parentWidget()->screen()->availableGeometry();
    const int width = layout()->sizeHint().width();
    const QSize fitting = QSize(width, layout()->heightForWidth(width)).boundedTo(room.size());
    if (isVisible() && fitting == size())
        return;
    setFixedSize(fitting);
    const QPoint wanted = position(fitting);
    move(std::clamp(wanted.x(), room.x(), room.x() + room.width() - fitting.width()),
        std::clamp(wanted.y(), room.y(), room.y() + room.height() - fitting.height()));
    m_rim->setGeometry(rect());
    // Where the desktop does not blend, a pixel that is partly transparent shows darkened, and one that is fully so
    // black. The window is then cut to its shape, and every pixel that is left of it is painted opaque.
    if (desktopBlendsWindows())
        clearMask();
    else
        setMask(shapeOf(fitting, m_corner));
}

void Panel::paint(QPainter& painter, const QRect& exposed)
{
    painter.fillRect(exposed, theme().canvas);
}

bool Panel::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && isVisible())
        fitContent();
    return Painted::event(event);
}

void Panel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        Painted::keyPressEvent(event);
}

} // namespace penvar
