#pragma once

#include "model/Calendar.h"

#include <QDate>
#include <QFont>
#include <QRect>

class QPainter;

namespace penvar {

class AppState;

/// The colour that a calendar's events and marks are drawn in.
QColor calendarColor(const AppState& state, const QString& calendarID);
QString eventTitle(const CalEvent& event);

/// Draws the days of the month grid. Make one for each paint: it holds the fonts of the current skin.
class DayCell {
public:
    static constexpr int maxChips = 4;

    struct Day {
        QDate date;
        bool inMonth = false;
        /// The first `maxChips` of its events.
        QList<CalEvent> chips;
        qsizetype moreEvents = 0;
    };

    explicit DayCell(const AppState& state);

    /// Chips move closer together in a cell that is too low for them. Empty for a chip that the day does not have.
    QRect chipRect(const QRect& cell, const Day& day, qsizetype index) const;
    void paint(QPainter& painter, const QRect& cell, const Day& day, bool isToday) const;

private:
    void paintNumber(QPainter& painter, const QRect& cell, const Day& day, bool isToday) const;
    void paintChip(QPainter& painter, const QRect& chip, const CalEvent& event) const;
    void paintMoreCount(QPainter& painter, const QRect& cell, const Day& day) const;

    const AppState& m_state;
    QFont m_titleFont;
    QFont m_smallFont;
    int m_chipHeight;
};

} // namespace penvar
