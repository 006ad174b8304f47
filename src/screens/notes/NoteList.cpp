/*
 * Turns mouse, keyboard and drag events on the cards into opening, reordering and menus, while the
 * base class lays out and paints the cards themselves. A press only remembers a card: the release
 * opens it, or enough travel before that starts a drag. The drag's position is kept in one
 * optional, which the painting of the drop line and the scrolling near an edge both read, and
 * emptying it ends both.
 */
#include "screens/notes/NoteList.h"

#include "screens/notes/NoteActions.h"
#include "screens/notes/NoteDrag.h"
#include "state/AppState.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QScrollBar>

namespace penvar {

NoteList::NoteList(AppState& state, NoteActions& actions)
    : CardScroller(state)
    , m_actions(actions)
{
    View(this).name("noteList").accessibleName({"Notizen", "Notes"});
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    UltrabeamMenu::attach(viewport(), [this](QPoint position) { return m_actions.cardMenu(idAt(position.y())); });
}

bool NoteList::event(QEvent* event)
{
    const bool handled = CardScroller::event(event);
    switch (event->type()) {
    // A spontaneous show comes from the window system, as when the window is restored, and leaves
    // the scroll position alone.
    case QEvent::Show:
        if (!event->spontaneous())
            untracked([this] { reveal(m_state.selectedNoteID()); });
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The ring appears only when the focus came by Tab or Backtab, so a click on a card does
        // not draw it.
        m_showsFocus = hasFocus() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
        viewport()->update();
        break;
    }
    case QEvent::ContextMenu:
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            openMenuAtSelection();
            event->accept();
        }
        break;
    default: break;
    }
    return handled;
}

void NoteList::paintEvent(QPaintEvent* event)
{
    CardScroller::paintEvent(event);
    QPainter painter(viewport());
    // Painted after the base class, so that the ring and the drop line lie over the cards.
    if (const QRect selected = cardRect(m_state.selectedNoteID.peek()); m_showsFocus && selected.isValid())
        paintFocusRing(painter, selected, NoteCard::corner);
    // The line sits just above the card under the pointer, because a drop puts the note in front
    // of that card.
    if (const QRect target = m_dragY ? cardRect(idAt(*m_dragY)) : QRect(); target.isValid())
        painter.fillRect(target.left() + 6, target.top() - 2, target.width() - 12, 2, theme().primary);
}

void NoteList::keyPressEvent(QKeyEvent* event)
{
    // Two cards fewer than are in view, so that some stay visible as a landmark; at least one, so
    // that the key still moves in a very low window.
    const qsizetype page = std::max<qsizetype>(idsInView().size() - 2, 1);
    switch (event->key()) {
    case Qt::Key_Up: return step(-1);
    case Qt::Key_Down: return step(1);
    case Qt::Key_PageUp: return step(-page);
    case Qt::Key_PageDown: return step(page);
    // As many steps as there are cards overshoot from any row, and step() clamps them to the end.
    case Qt::Key_Home: return step(-ids().size());
    case Qt::Key_End: return step(ids().size());
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_state.editorTextView)
            m_state.editorTextView->takeFocus();
        break;
    default: event->ignore();
    }
}

void NoteList::step(qsizetype cards)
{
    if (ids().isEmpty())
        return;
    // A selected note that is not in the list gives row -1: one step down lands on the first card,
    // and a step up is clamped to it as well.
    const qsizetype row = ids().indexOf(m_state.selectedNoteID()) + cards;
    const QString id = ids()[std::clamp<qsizetype>(row, 0, ids().size() - 1)];
    m_actions.open(id);
    reveal(id);
}

void NoteList::openMenuAtSelection()
{
    const QString id = m_state.selectedNoteID();
    reveal(id);
    if (const QRect card = cardRect(id); card.isValid()) {
        // Sent as a mouse click at the card's centre, so the viewport's menu finds the card by
        // position. With the reason Mouse it also cannot enter the keyboard branch of event()
        // again.
        QContextMenuEvent click(QContextMenuEvent::Mouse, card.center(), viewport()->mapToGlobal(card.center()));
        QApplication::sendEvent(viewport(), &click);
    }
}

void NoteList::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = event->position().toPoint();
    m_pressedID = event->button() == Qt::LeftButton ? idAt(m_pressPosition.y()) : QString();
}

void NoteList::mouseMoveEvent(QMouseEvent* event)
{
    const int travel = (event->position().toPoint() - m_pressPosition).manhattanLength();
    // Taking the id out starts the drag once per press, and leaves the release nothing to open.
    if (travel >= QApplication::startDragDistance() && cardRect(m_pressedID).isValid())
        startDrag(std::exchange(m_pressedID, {}));
}

void NoteList::mouseReleaseEvent(QMouseEvent* event)
{
    const QString id = std::exchange(m_pressedID, {});
    // Released over another card than the pressed one, the click counts for neither.
    if (!id.isEmpty() && id == idAt(event->position().toPoint().y()))
        m_actions.open(id);
}

void NoteList::startDrag(const QString& id)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(NoteDrag::payload(id));
    // Beside the pointer, where it does not hide what it is about to be dropped on.
    drag->setPixmap(picture(id));
    drag->setHotSpot({-14, -14});
    // Copy has to be among the offered actions, since acceptDrop() chooses it.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void NoteList::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends no moves after an enter that was not accepted, so dragMoveEvent() need not look at
    // the payload again.
    if (NoteDrag::noteID(*event->mimeData()))
        dragMoveEvent(event);
}

void NoteList::dragMoveEvent(QDragMoveEvent* event)
{
    acceptDrop(*event);
    dragTo(event->position().toPoint().y());
}

void NoteList::dropEvent(QDropEvent* event)
{
    dragTo(std::nullopt);
    const auto noteID = NoteDrag::noteID(*event->mimeData());
    if (!noteID)
        return event->ignore();
    acceptDrop(*event);
    m_state.reorderNote(*noteID, idAt(event->position().toPoint().y()));
}

void NoteList::acceptDrop(QDropEvent& event) const
{
    // Nothing is taken away from where the card came from.
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

void NoteList::dragTo(std::optional<int> y)
{
    m_dragY = y;
    viewport()->update();
    // A pending tick is left to run: restarting it at each move would put the scrolling off for as
    // long as the pointer moves.
    if (!m_dragScroll.isPending())
        m_dragScroll.restart();
}

/// The nearer the drag is to the upper or lower edge, the faster.
void NoteList::scrollUnderDrag()
{
    constexpr int edge = 36;
    if (!m_dragY)
        return;
    // Zero between the two edge zones, negative in the upper, positive in the lower. In a viewport
    // 400 high, y = 10 gives 10 - 36 = -26 and scrolls up by 13 a tick. The max keeps the clamp's
    // bounds in order when the viewport is lower than two edges.
    const int overshoot = *m_dragY - std::clamp(*m_dragY, edge, std::max(edge, viewport()->height() - edge));
    if (overshoot == 0)
        return;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + overshoot / 2);
    m_dragScroll.restart();
}

} // namespace penvar
