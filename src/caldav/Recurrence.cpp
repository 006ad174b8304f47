#include "caldav/Recurrence.h"

#include "caldav/ICalStart.h"

#include <cmath>

namespace penvar {
namespace {

using namespace std::chrono;

/// The most by which a change of the clock moves the wall time against the real one.
constexpr seconds clockChange = 2h;

ICalTime startOf(const CalEvent& master, const ICalText& object)
{
    if (master.allDay)
        return ICalTime::date(master.start);
    const auto written = ICal::masterStart(object);
    if (!written || written->isDate())
        return ICalTime().at(master.start);
    // The written form is better where it agrees: it may name a time that the clock skipped on that first day.
    return written->instant() == master.start ? *written : written->at(master.start);
}

seconds lengthOf(const CalEvent& master)
{
    if (!master.allDay)
        return std::max(ICalZone::utc().wall(master.end) - ICalZone::utc().wall(master.start), 0s);
    const ICalZone local = ICalZone::local();
    return std::max(round<days>(local.wall(master.end) - local.wall(master.start)), days(1));
}

RecurrenceRule ruleOf(const CalEvent& master, const ICalTime& start)
{
    return RecurrenceRule(master.rrule, start.value, [&](WallTime utc) {
        const ICalTime until = ICalTime::utc(0).at(utc);
        return start.isDate() ? until.day() : start.zone.wall(until.instant());
    });
}

qint64 minuteOf(Timestamp time)
{
    return qint64(std::floor(time / 60));
}

/// Whether a line of the text begins with the name, in any case: much quicker than reading the text.
bool mayHaveLine(QStringView text, QStringView name)
{
    for (qsizetype line = 0; line >= 0;) {
        if (text.sliced(line).startsWith(name, Qt::CaseInsensitive))
            return true;
        const qsizetype end = text.indexOf(u'\n', line);
        line = end < 0 ? end : end + 1;
    }
    return false;
}

} // namespace

Series::Series(const CalEvent& master)
    : Series(master, ICalText(master.rawICS))
{
}

Series::Series(const CalEvent& master, const ICalText& object)
    : m_master(master)
    , m_start(startOf(master, object))
    , m_length(lengthOf(master))
    , m_rule(ruleOf(master, m_start))
{
    readDates(object);
    if (std::ranges::any_of(object.components, std::bind_front(&ICalText::isOverride, &object)))
        m_overrides = ICal::overrides(master.rawICS);
}

QList<Timestamp> Series::starts(TimeWindow window, qsizetype limit) const
{
    QList<Timestamp> found;
    const WallTime from = m_start.zone.wall(window.start) - m_length - clockChange;
    m_rule.forEach(from, m_start.zone.wall(window.end) + clockChange, [&](WallTime wall) {
        const Timestamp start = m_start.at(wall).instant();
        // A skipped time is the same moment as the one an hour later.
        const bool isNew = found.isEmpty() || start > found.last();
        if (!isExcluded(start, dateOf(wall)) && isNew && found.size() < limit && window.overlaps(start, endOf(start)))
            found.append(start);
        return found.size() < limit;
    });
    if (m_added.isEmpty())
        return found;

    const qsizetype ruled = found.size();
    QSet<qint64> ruledMinutes;
    for (const Timestamp start : std::as_const(found))
        ruledMinutes.insert(minuteOf(start));
    // A period can be longer than the series' own length, so the added dates are looked through from the first.
    for (const Timestamp start : m_added) {
        if (start >= window.end)
            break;
        const bool excluded = isExcluded(start, dateOf(m_start.zone.wall(start)));
        if (!excluded && !ruledMinutes.contains(minuteOf(start)) && window.overlaps(start, endOf(start)))
            found.append(start);
    }
    std::inplace_merge(found.begin(), found.begin() + ruled, found.end());
    found.resize(std::min(found.size(), limit));
    return found;
}

QList<CalEvent> Series::occurrences(TimeWindow window, qsizetype limit) const
{
    QList<CalEvent> shown;
    QSet<const ICal::Override*> used;
    const auto show = [&](Timestamp recurrenceID) {
        if (const ICal::Override* changed = overrideOf(recurrenceID)) {
            if (used.contains(changed) || !window.overlaps(changed->event.start, changed->event.end))
                return;
            used.insert(changed);
        }
        shown.append(occurrence(recurrenceID));
    };
    for (const Timestamp start : starts(window, limit))
        show(start);
    for (const ICal::Override& changed : m_overrides) {
        if (shown.size() < limit && window.overlaps(changed.event.start, changed.event.end))
            show(changed.recurrenceID);
    }
    return shown;
}

CalEvent Series::occurrence(Timestamp recurrenceID) const
{
    CalEvent copy = m_master;
    if (const ICal::Override* changed = overrideOf(recurrenceID)) {
        ICal::copyFields(changed->event, copy);
        copy.recurrenceID = changed->recurrenceID;
    } else {
        copy.start = recurrenceID;
        copy.end = endOf(recurrenceID);
        copy.recurrenceID = recurrenceID;
    }
    return copy;
}

void Series::readDates(const ICalText& object)
{
    const ICalComponent* master = object.master();
    if (!master)
        return;
    const ICalTimeReader times(object);
    for (const ICalLine& line : master->lines) {
        if (line.depth > 0 || (line.name != u"EXDATE" && line.name != u"RDATE"))
            continue;
        for (const ICalPeriod& listed : times.periods(line)) {
            if (line.name == u"RDATE")
                add(listed);
            else if (m_master.allDay || listed.start.isDate())
                m_excludedDays.insert(dateOf(listed.start.day()));
            else
                m_excludedMinutes.insert(minuteOf(listed.start.instant()));
        }
    }
    // Without a rule to begin with it, the start is the first occurrence of those that RDATE adds.
    if (m_master.rrule.isEmpty())
        m_added.append(m_start.instant());
    std::ranges::sort(m_added);
    const auto [duplicates, end] = std::ranges::unique(m_added, {}, minuteOf);
    m_added.erase(duplicates, end);
}

void Series::add(const ICalPeriod& added)
{
    // An added date takes the form of the series: a day of an all-day series, or the series' time of day on it.
    Timestamp start = added.start.instant();
    if (m_master.allDay)
        start = m_start.at(added.start.day()).instant();
    else if (added.start.isDate())
        start = m_start.at(added.start.value.wall + (m_start.value.wall - midnightOf(m_start.value.wall))).instant();
    m_added.append(start);
    if (added.end && !m_master.allDay && !added.start.isDate())
        m_addedLengths.insert(minuteOf(start), std::max(*added.end - start, Timestamp(0)));
}

bool Series::isExcluded(Timestamp start, QDate day) const
{
    return m_excludedMinutes.contains(minuteOf(start)) || m_excludedDays.contains(day);
}

Timestamp Series::endOf(Timestamp start) const
{
    if (m_master.allDay)
        return m_start.at(m_start.zone.wall(start) + m_length).instant();
    return start + m_addedLengths.value(minuteOf(start), Timestamp(m_length.count()));
}

const ICal::Override* Series::overrideOf(Timestamp recurrenceID) const
{
    const auto found = std::ranges::find_if(m_overrides, [&](const ICal::Override& changed) {
        return ICal::isSameOccurrence(changed.recurrenceID, recurrenceID, m_master.allDay);
    });
    return found == m_overrides.end() ? nullptr : &*found;
}

bool Recurrence::recurs(const CalEvent& event)
{
    if (!event.rrule.isEmpty())
        return true;
    // Most single events have no RDATE, and they are spared the reading.
    return mayHaveLine(event.rawICS, u"RDATE") && ICalText(event.rawICS).isSeries();
}

QList<Timestamp> Recurrence::occurrences(const CalEvent& event, TimeWindow window, qsizetype limit)
{
    return Series(event).starts(window, limit);
}

} // namespace penvar
