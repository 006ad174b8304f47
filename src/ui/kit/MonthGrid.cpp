#include "ui/kit/MonthGrid.h"

#include "model/Language.h"
#include "platform/Dates.h"

namespace penvar {

MonthGrid::MonthGrid(QDate day)
    : firstOfMonth(day.year(), day.month(), 1)
    , firstShown(Dates::startOfWeek(firstOfMonth))
    , weeks(std::max(5, (Dates::weekday(firstOfMonth) + day.daysInMonth() + 6) / 7))
{
}

QString MonthGrid::title() const
{
    return LocState::locale().standaloneMonthName(firstOfMonth.month()) + ' ' + QString::number(firstOfMonth.year());
}

QString weekdayLabel(int weekday)
{
    static constexpr const char* german[]{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    static constexpr const char* english[]{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return loc(german[weekday], english[weekday]);
}

} // namespace penvar
