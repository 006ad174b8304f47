#pragma once

#include "model/Todo.h"
#include "ui/kit/Bound.h"
#include "ui/kit/Painted.h"

namespace penvar {

/// The tasks of one group as one painted widget. With the keyboard, Up and Down move through them and on into the
/// group above or below, Space ticks one off and Return edits it.
class TaskRows : public Painted<> {
public:
    struct Actions {
        std::function<void(const Todo&)> toggle, edit, remove;
    };

    TaskRows(Bound<QList<Todo>> tasks, Actions actions);

    /// With the gap below it, which takes the row's clicks too.
    QRect rowRect(qsizetype index) const;

private:
    void paint(QPainter& painter, const QRect& exposed) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QList<int> measure() const;
    /// -1 for none.
    qsizetype rowAt(int y) const;
    qsizetype focusedRow() const;
    void focusRow(qsizetype index);
    /// Moves the focus to the nearest last or first row of the group above or below, when there is one.
    void enterNeighbour(bool below);

    Bound<QList<Todo>> m_tasks;
    Actions m_actions;
    Bound<int> m_width;
    /// The top of each row, and the bottom of the last.
    Computed<QList<int>> m_edges{[this] { return measure(); }};
    Observed<qsizetype> m_focusedRow;
    qsizetype m_pressedRow = -1;
};

} // namespace penvar
