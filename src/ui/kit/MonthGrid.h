#pragma once

#include <QDate>

namespace penvar {

/// The days that a month's page shows: five or six whole weeks, from a Monday.
struct MonthGrid {
    /// For the month that the day lies in.
    explicit MonthGrid(QDate day);

    QDate firstOfMonth;
    QDate firstShown;
    int weeks;

    int dayCount() const { return weeks * 7; }
    /// Such as "März 2026", in the interface language.
    QString title() const;
};

/// "Mo" or "Mon" for 0, in the interface language.
QString weekdayLabel(int weekday);

} // namespace penvar
