/*
 * Words a time by how far its local day lies from `today`, trying the nearest case first.
 */
#include "screens/notes/DateLabel.h"

#include "model/Language.h"
#include "platform/Dates.h"

namespace penvar::DateLabel {

QString string(Timestamp time, QDate today)
{
    const QDateTime moment = Dates::local(time);
    const QDate day = moment.date();
    const auto withTime = [&](const QString& dayName) { return dayName + " · " + moment.time().toString("HH:mm"); };

    if (day == today)
        return withTime(loc("Heute", "Today"));
    if (day == today.addDays(-1))
        return loc("Gestern", "Yesterday");
    // Today and yesterday are settled by now. What remains of the same week gets its weekday, and
    // any other day a date without a year.
    if (Dates::startOfWeek(day) == Dates::startOfWeek(today))
        return withTime(LocState::locale().toString(day, "ddd"));
    return LocState::locale().toString(day, loc("dd. MMMM", "MMMM d"));
}

} // namespace penvar::DateLabel
