/*
 * Turns a drag over a column's edge into writes of the bound width. The handle lives beside the
 * column in its parent, or inside it when the column is a window, and moves along whenever the
 * column is shown, hidden, moved or resized. A press only notes the position; the first real
 * movement starts the drag, and a release or a blocking window commits it.
 */
#include "ui/kit/ColumnResizer.h"

#include "ui/kit/EventHook.h"
#include "ui/theme/Theme.h"

namespace penvar {

namespace {

constexpr int handleWidth = 12;
constexpr int lineWidth = 2;

} // namespace

ColumnResizer::ColumnResizer(QWidget* column, Binding<double> width, Widths widths, Action onCommit)
    : Painted(column)
    , m_width(std::move(width))
    , m_widths(widths)
    , m_onCommit(std::move(onCommit))
{
    setCursor(Qt::SplitHCursor);
    // After follow() has moved the handle to the column's parent, the column's end no longer
    // deletes it as a child.
    connect(column, &QObject::destroyed, this, [this] { delete this; });
    onEvent(this, column, {QEvent::Show, QEvent::Hide, QEvent::Move, QEvent::Resize},
        [this, column](QEvent&) { follow(*column); });
}

void ColumnResizer::follow(QWidget& column)
{
    QWidget* host = column.isWindow() ? &column : column.parentWidget();
    if (parentWidget() != host)
        setParent(host);
    // For a column 200 wide the handle spans 198 to 210: two pixels over the column, ten beyond
    // it.
    setGeometry({column.mapTo(host, QPoint(column.width() - lineWidth, 0)), QSize(handleWidth, column.height())});
    // Comes after setParent(), which hides a widget.
    setVisible(!column.isHidden() && column.width() > 0);
    raise();
}

void ColumnResizer::paint(QPainter& painter, const QRect&)
{
    if (m_startWidth() || underMouse())
        painter.fillRect(0, 0, lineWidth, height(), theme().primary);
}

bool ColumnResizer::event(QEvent* event)
{
    // A window that opens over this one, such as the decoy, takes the rest of the drag away: it ends at the width
    // shown.
    if (event->type() == QEvent::WindowBlocked)
        finishDrag();
    return Painted::event(event);
}

void ColumnResizer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressX = event->globalPosition().x();
}

void ColumnResizer::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressX)
        return;
    const qreal travel = event->globalPosition().x() - *m_pressX;
    // Waiting for movement keeps a plain click from committing.
    if (!m_startWidth() && std::abs(travel) >= 1)
        m_startWidth = m_width.get();
    if (m_startWidth())
        m_width.set(std::clamp(*m_startWidth() + travel, m_widths.least, m_widths.most));
}

void ColumnResizer::mouseReleaseEvent(QMouseEvent*)
{
    finishDrag();
}

void ColumnResizer::finishDrag()
{
    m_pressX.reset();
    if (m_startWidth()) {
        m_startWidth = std::nullopt;
        m_onCommit();
    }
}

void ColumnResizer::mouseDoubleClickEvent(QMouseEvent*)
{
    m_width.set(m_widths.standard);
    m_onCommit();
}

} // namespace penvar
