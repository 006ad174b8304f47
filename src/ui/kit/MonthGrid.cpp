/*
 * Works out which weeks a month's page shows, and translates between weekday numbers and their
 * labels, which are the indexes of the two arrays.
 */
#include "ui/kit/MonthGrid.h"

#include "model/Language.h"
#include "platform/Dates.h"

namespace penvar {

// The week count rounds up: 31 days from a Saturday, weekday 5, give (5 + 31 + 6) / 7 = 6.
// February with 28 days from a Monday fills 4 and still gets 5.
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

namespace {

constexpr const char16_t* german[]{u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};
constexpr const char16_t* english[]{u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"};

} // namespace

QString weekdayLabel(int weekday)
{
    // `weekday` must lie from 0 to 6, as it is not checked.
    return loc(QString::fromUtf16(german[weekday]), QString::fromUtf16(english[weekday]));
}

std::optional<int> weekdayOfGermanLabel(QStringView label)
{
    const auto found = std::ranges::find_if(german, [label](const char16_t* day) { return label == day; });
    return found == std::end(german) ? std::nullopt : std::optional(int(found - std::begin(german)));
}

} // namespace penvar
