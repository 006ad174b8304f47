#pragma once

#include <QList>
#include <QString>

namespace penvar {

/// An entry of the weekly planner. It has a weekday but no date, so it comes back every week.
struct PlannerEvent {
    /// The `time` of an entry that takes the whole day, in both languages.
    static inline const QString allDay = QStringLiteral("ganztägig");

    QString id;
    int weekday = 0; ///< 0 is Monday, 6 is Sunday.
    QString time;    ///< Free text such as "14:00".
    QString title;
    QString colorHex;

    bool operator==(const PlannerEvent&) const = default;
};

/// One column of the planner week as it is drawn.
struct PlannerDay {
    QString weekday;
    QString dayNumber;
    bool isToday = false;
    QList<PlannerEvent> events;

    bool operator==(const PlannerDay&) const = default;
};

} // namespace penvar
