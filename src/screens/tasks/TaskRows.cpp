/*
 * Paints the tasks of one group as a stack of cards, and turns clicks, keys and the context menu
 * into the callbacks of Actions. Everything rests on m_edges, the running sum of the row heights:
 * rowRect() reads a row's place from it and rowAt() searches it. It is computed from the tasks and
 * the width, so the widget's height, the painting and the hit tests follow a change of either.
 */
#include "screens/tasks/TaskRows.h"

#include "screens/tasks/TaskCard.h"
#include "ui/kit/Dynamic.h"
#include "ui/kit/Scroll.h"
#include "ui/kit/UltrabeamMenu.h"

namespace penvar {

namespace {

constexpr int rowGap = 10;

QRect cardOf(const QRect& row)
{
    return row.adjusted(0, 0, 0, -rowGap);
}

} // namespace

TaskRows::TaskRows(Bound<QList<Todo>> tasks, Actions actions)
    : m_tasks(std::move(tasks))
    , m_actions(std::move(actions))
    , m_width(widthOf(this))
{
    setFocusPolicy(Qt::TabFocus);
    // With no tasks the focused row is -1, for which value() returns a default task and so an
    // empty name.
    View(this).fillWidth().height([this] { return m_edges().last(); }).accessibleName([this] {
        return m_tasks().value(focusedRow()).text;
    });
    UltrabeamMenu::attach(this, [this](QPoint position) -> QList<UBItem> {
        const qsizetype index = rowAt(position.y());
        if (index < 0)
            return {};
        // The task is copied into both menu entries, so they act on the one that was clicked even
        // if the list changes while the menu is open.
        const Todo todo = m_tasks().at(index);
        return UltrabeamMenu::editAndDelete(std::bind(m_actions.edit, todo), std::bind(m_actions.remove, todo));
    });
}

QList<int> TaskRows::measure() const
{
    const TaskCard card;
    const QList<Todo> tasks = m_tasks();
    // The leading 0 keeps last() valid for an empty list, and gives one edge more than there are
    // tasks: cards of 60 and 80 give 0, 70, 160.
    QList<int> edges{0};
    for (const Todo& todo : tasks)
        edges << edges.last() + card.height(todo, m_width()) + rowGap;
    return edges;
}

QRect TaskRows::rowRect(qsizetype index) const
{
    const QList<int>& edges = m_edges();
    return {0, edges[index], width(), edges[index + 1] - edges[index]};
}

qsizetype TaskRows::rowAt(int y) const
{
    const QList<int>& edges = m_edges();
    // With edges 0, 70, 160, a y of 69 gives row 0, 70 gives row 1, and 160 gives -1. A negative y
    // also gives -1.
    return y < edges.last() ? std::ranges::upper_bound(edges, y) - edges.begin() - 1 : -1;
}

qsizetype TaskRows::focusedRow() const
{
    // The list may have become shorter since the row was focused, so the index is limited to the
    // last row. An empty list gives -1.
    return std::min(m_focusedRow(), m_tasks().size() - 1);
}

void TaskRows::focusRow(qsizetype index)
{
    m_focusedRow = index;
    reveal(this, rowRect(index));
}

void TaskRows::enterNeighbour(bool below)
{
    // The groups follow one another in the focus chain as they do on the screen; the chain also wraps around, so
    // only a group on the side that was asked for counts.
    const int top = mapToGlobal(QPoint()).y();
    for (QWidget* next = below ? nextInFocusChain() : previousInFocusChain(); next != this;
         next = below ? next->nextInFocusChain() : next->previousInFocusChain()) {
        auto* rows = dynamic_cast<TaskRows*>(next);
        if (!rows || !rows->isVisible() || rows->m_tasks().isEmpty())
            continue;
        // The first usable group met lies on the wrong side only when the chain has wrapped
        // around, so there is no neighbour and the focus stays.
        if (below != (rows->mapToGlobal(QPoint()).y() > top))
            return;
        rows->setFocus(below ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        rows->focusRow(below ? 0 : rows->m_tasks().size() - 1);
        return;
    }
}

void TaskRows::paint(QPainter& painter, const QRect& exposed)
{
    const TaskCard card;
    const QList<Todo> tasks = m_tasks();
    // Starts at the first exposed row and stops at the first one below the exposed area, so a long
    // list costs only what is visible.
    for (qsizetype i = rowAt(exposed.top()); i >= 0 && i < tasks.size() && rowRect(i).top() <= exposed.bottom(); ++i) {
        card.paint(painter, cardOf(rowRect(i)), tasks[i]);
        if (hasFocus() && i == focusedRow())
            paintFocusRing(painter, cardOf(rowRect(i)), TaskCard::corner);
    }
}

void TaskRows::mousePressEvent(QMouseEvent* event)
{
    // Another button stores -1, which makes the release do nothing.
    m_pressedRow = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint().y()) : -1;
}

void TaskRows::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    const qsizetype index = std::exchange(m_pressedRow, -1);
    // Press and release must hit the same row. As the index equals a fresh rowAt(), it is also
    // valid if the tasks changed in between.
    if (index < 0 || index != rowAt(position.y()))
        return;
    // The checkbox takes clicks up to 6 pixels around it; the rest of the row, its gap included,
    // edits the task.
    const bool onCheckbox = (TaskCard::checkboxRect(cardOf(rowRect(index))) + QMargins(6, 6, 6, 6)).contains(position);
    (onCheckbox ? m_actions.toggle : m_actions.edit)(m_tasks().at(index));
}

void TaskRows::keyPressEvent(QKeyEvent* event)
{
    const qsizetype index = focusedRow();
    if (index < 0)
        return event->ignore();
    switch (event->key()) {
    case Qt::Key_Up: return index > 0 ? focusRow(index - 1) : enterNeighbour(false);
    case Qt::Key_Down: return index + 1 < m_tasks().size() ? focusRow(index + 1) : enterNeighbour(true);
    case Qt::Key_Space: return m_actions.toggle(m_tasks().at(index));
    case Qt::Key_Return:
    case Qt::Key_Enter: return m_actions.edit(m_tasks().at(index));
    default: event->ignore();
    }
}

} // namespace penvar
