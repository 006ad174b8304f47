#include "ui/kit/Panel.h"

#include "ui/kit/Shapes.h"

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

/// Lies over the content, cuts its corners off and draws the outline.
View rim(qreal corner)
{
    return drawing({}, [corner](QPainter& painter, const QWidget& self) {
        QPainterPath corners = rounded(self.rect(), corner);
        corners.addRect(self.rect());
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(corners, Qt::black);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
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
    // Without a compositor, transparent corners would be black. The offscreen platform knows no masks.
    if (QGuiApplication::platformName() == "xcb")
        setMask(rounded(rect(), m_corner - 1).toFillPolygon().toPolygon());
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
