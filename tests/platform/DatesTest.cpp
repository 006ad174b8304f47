/*
 * Checks the conversion between wall clock and UTC around the two clock changes of 2026 in Berlin,
 * and the arithmetic of days and weeks.
 */
#include "platform/Dates.h"

namespace penvar {
namespace {

Timestamp utc(const char* text)
{
    return Dates::timestamp(QDateTime::fromString(QString(text) + "Z", Qt::ISODate));
}

TEST(Dates, ASkippedTimeIsTheJumpAndARepeatedOneTheFirst)
{
    const struct {
        QDate date;
        QTime time;
        const char* expected;
    } cases[] = {
        {{2026, 1, 15}, {9, 12}, "2026-01-15T08:12:00"},
        {{2026, 3, 29}, {1, 59}, "2026-03-29T00:59:00"},
        {{2026, 3, 29}, {2, 30}, "2026-03-29T01:00:00"},
        {{2026, 3, 29}, {3, 30}, "2026-03-29T01:30:00"},
        {{2026, 10, 25}, {2, 30}, "2026-10-25T00:30:00"},
        {{2026, 10, 25}, {3, 0}, "2026-10-25T02:00:00"},
    };
    for (const auto& [date, time, expected] : cases) {
        // The call without a zone must agree with the one for Berlin, so the test process has to
        // run on Berlin's clock.
        EXPECT_EQ(Dates::at(date, time), utc(expected)) << expected;
        EXPECT_EQ(Dates::at(date, time, QTimeZone("Europe/Berlin")), utc(expected)) << expected;
    }
}

TEST(Dates, DaysFollowTheWallClockAndWeeksBeginOnMonday)
{
    // Noon to noon is 23 hours here: 11:00 UTC is 12:00 in winter time, and 12:00 in summer time
    // is 10:00 UTC.
    EXPECT_EQ(Dates::addDays(utc("2026-03-28T11:00:00"), 1), utc("2026-03-29T10:00:00"));
    EXPECT_EQ(Dates::startOfDay(utc("2026-03-29T22:30:00")), utc("2026-03-29T22:00:00"));
    EXPECT_EQ(Dates::startOfWeek({2026, 3, 29}), QDate(2026, 3, 23));
    EXPECT_EQ(Dates::startOfWeek({2026, 3, 23}), QDate(2026, 3, 23));
}

} // namespace
} // namespace penvar
