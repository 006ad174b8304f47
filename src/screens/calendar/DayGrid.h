#pragma once

#include "screens/calendar/DayCell.h"
#include "ui/kit/Bound.h"
#include "ui/kit/Painted.h"

namespace penvar {

/// The weeks of a month with their events, as one painted widget. With the keyboard, the arrows move through the
/// events and Return opens one.
class DayGrid : public Painted<> {
public:
    static constexpr int spacing = 8;

    struct Actions {
        std::function<void(QDate)> create;
        std::function<void(const CalEvent&)> edit;
    };

    DayGrid(const AppState& state, Bound<QDate> month, Actions actions);

    const QList<DayCell::Day>& days() const { return m_days(); }
    QRect cellRect(QDate day) const;
    QRect chipRect(QDate day, qsizetype index) const;

private:
    struct Chip {
        QRect rect;
        CalEvent event;
    };

    void paint(QPainter& painter, const QRect& exposed) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QList<DayCell::Day> collectDays() const;
    /// Invalid between the cells.
    QDate dayAt(QPoint position) const;
    /// In the order of the days.
    QList<Chip> chips() const;
    std::optional<CalEvent> eventAt(QPoint position) const;
    std::optional<Chip> focusedChip() const;

    const AppState& m_state;
    Bound<QDate> m_month;
    Actions m_actions;
    Computed<QList<DayCell::Day>> m_days{[this] { return collectDays(); }};
    Observed<qsizetype> m_focusedChip;
    std::optional<CalEvent> m_pressed;
};

} // namespace penvar
