#include "caldav/ICalStart.h"

#include "caldav/VTimeZone.h"

namespace penvar::ICal {
namespace {

/// A time in the system's zone, or in UTC where that zone has no name that others would know.
ICalTime inSystemZone(Timestamp time)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.id().contains('/') || zone.id().startsWith("Etc/") || !QTimeZone::isTimeZoneIdAvailable(zone.id()))
        return ICalTime::utc(time);
    return ICalTime{.zoneName = QString::fromUtf8(zone.id()), .zone = ICalZone::of(zone)}.at(time);
}

} // namespace

std::optional<ICalTime> masterStart(const ICalText& object)
{
    const ICalComponent* master = object.master();
    return master ? ICalTimeReader(object).find(*master, u"DTSTART") : std::nullopt;
}

void defineZone(ICalText& object, const ICalTime& time)
{
    const QByteArray id = time.zoneName.toUtf8();
    if (id.isEmpty() || VTimeZone::find(object, time.zoneName) || !QTimeZone::isTimeZoneIdAvailable(id))
        return;
    const ICalText definition(VTimeZone::build(QTimeZone(id), time.instant()).join('\n'));
    const auto firstEvent = std::ranges::find(object.components, "VEVENT", &ICalComponent::name);
    object.components.insert(firstEvent, definition.components.first());
}

ICalTime prepareStart(ICalText& object, const CalEvent& event)
{
    if (event.allDay)
        return ICalTime::date(event.start);
    const auto current = masterStart(object);
    ICalTime start = current && !current->isDate() ? current->at(event.start) : inSystemZone(event.start);
    // A time that the object's clock skips is read as the time that it moved on to, on that day alone.
    if (event.skippedStartTime) {
        const auto time = std::chrono::seconds(event.skippedStartTime->msecsSinceStartOfDay() / 1000);
        const ICalTime skipped = start.at(midnightOf(start.value.wall) + time);
        if (skipped.instant() == event.start)
            start = skipped;
    }
    defineZone(object, start);
    return start;
}

} // namespace penvar::ICal
