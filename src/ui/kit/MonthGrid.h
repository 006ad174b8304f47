#pragma once

#include <QDate>

#include <optional>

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
/// The weekday, from 0 for Monday, whose German label `label` is, or nothing. Tasks store their day in German.
std::optional<int> weekdayOfGermanLabel(QStringView label);

} // namespace penvar
