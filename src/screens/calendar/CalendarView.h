#pragma once

#include "model/Calendar.h"
#include "ui/kit/View.h"

#include <QDate>

namespace penvar {

class AppState;

/// A month of the visible calendars, beginning with the current one.
class CalendarView : public QWidget {
public:
    explicit CalendarView(AppState& state);

private:
    View monthTitle();
    View header(Bound<bool> withTitle);
    View navButton(const QString& symbol, int months);
    static View weekdayRow();

    Timestamp defaultStart(QDate day) const;
    void newEvent(QDate day);
    void edit(const CalEvent& event);

    AppState& m_state;
    /// Its first day.
    Observed<QDate> m_month;
};

} // namespace penvar
