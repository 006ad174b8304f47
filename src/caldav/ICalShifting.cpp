#include "caldav/ICal.h"

#include "caldav/ICalStart.h"
#include "caldav/RuleTimes.h"

namespace penvar::ICal {
namespace {

using namespace std::chrono;

/// The move of a series from one start to another, on the series' own wall clock.
class Shift {
public:
    Shift(const ICalText& object, ICalTime from, ICalTime to)
        : m_times(object)
        , m_from(std::move(from))
        , m_to(std::move(to))
    {
    }

    void applyToMaster(ICalComponent& master) const
    {
        QList<ICalLine> lines;
        for (const ICalLine& line : std::as_const(master.lines)) {
            const bool listsSlots = line.depth == 0 && (line.name == u"EXDATE" || line.name == u"RDATE");
            const QList<ICalPeriod> listed = listsSlots ? m_times.periods(line) : QList<ICalPeriod>();
            for (const ICalPeriod& slot : listed)
                lines.append(moved(slot, line.name));
            if (listed.isEmpty())
                lines.append(line);
        }
        master.lines = lines;
        if (const QString rule = master.value(u"RRULE"); movedRule(rule) != rule)
            master.set(ICalLine::make("RRULE", movedRule(rule)));
    }

    void applyToOverride(ICalComponent& component, const CalEvent& series) const
    {
        const auto slot = m_times.find(component, u"RECURRENCE-ID");
        if (!slot)
            return;
        const ICalTime newSlot = moved(*slot);
        component.set(newSlot.line("RECURRENCE-ID"));

        const auto start = m_times.find(component, u"DTSTART");
        if (!start || start->isDate() != m_from.isDate() || start->instant() != slot->instant())
            return;
        component.set(newSlot.line("DTSTART"));
        const auto end = m_times.find(component, u"DTEND");
        if (m_to.isDate() != m_from.isDate()) {
            component.remove(u"DURATION");
            component.set(
                newSlot.at(newSlot.value.wall + (m_to.zone.wall(series.end) - m_to.value.wall)).line("DTEND"));
        } else if (end) {
            component.set(moved(*end).line("DTEND"));
        }
    }

private:
    /// A period keeps its length: a written duration stays as it is, and a written end moves with its start.
    ICalLine moved(const ICalPeriod& slot, const QString& name) const
    {
        const ICalTime start = moved(slot.start);
        if (slot.rest.isEmpty() || start.isDate())
            return start.line(name);
        const bool endsAtATime = slot.end && WallValue::parse(slot.rest);
        const QString rest =
            endsAtATime ? start.at(start.instant() + (*slot.end - slot.start.instant())).value.toString() : slot.rest;
        const ICalLine line = start.line(name);
        return ICalLine::make(name, line.value + '/' + rest, line.parameters + ";VALUE=PERIOD");
    }

    ICalTime moved(const ICalTime& slot) const
    {
        const seconds timeOfDay = m_from.value.wall - midnightOf(m_from.value.wall);
        const WallTime wall =
            m_from.isDate() || slot.isDate() ? slot.day() + timeOfDay : m_from.zone.wall(slot.instant());
        return m_to.at(wall + (m_to.value.wall - m_from.value.wall));
    }

    QString movedUntil(const QString& text) const
    {
        const auto value = WallValue::parse(text);
        if (!value)
            return text;
        const ICalTime until = moved({*value, {}, value->form == WallValue::Form::utc ? ICalZone::utc() : m_from.zone});
        // Beside a start that names its zone, the end has to be given in UTC.
        return (until.zoneName.isEmpty() ? until : ICalTime::utc(until.instant())).value.toString();
    }

    /// A new time of day can lie on another weekday in the series' zone, though not in ours.
    QString movedWeekdays(const QString& list) const
    {
        const qint64 dayShift = dateOf(m_from.value.wall).daysTo(dateOf(m_to.value.wall)) % 7 + 7;
        QStringList codes = list.split(',');
        for (QString& code : codes) {
            if (const qsizetype day = weekdayCodes().indexOf(code); day >= 0)
                code = weekdayCodes()[(day + dayShift) % 7];
        }
        return codes.join(',');
    }

    QString movedRule(const QString& rule) const
    {
        // Times of day that the rule names move with the start, or the start would no longer be one of them.
        QString movedTimes = rule;
        if (!m_from.isDate() && !m_to.isDate())
            movedTimes = RuleTimes::moved(rule, m_from.value.wall, m_to.value.wall - m_from.value.wall).value_or(rule);
        QStringList parts = movedTimes.split(';');
        for (QString& part : parts) {
            const QString name = part.section('=', 0, 0).toUpper();
            if (name == "UNTIL")
                part = "UNTIL=" + movedUntil(part.section('=', 1));
            else if (name == "BYDAY")
                part = "BYDAY=" + movedWeekdays(part.section('=', 1).toUpper());
        }
        return parts.join(';');
    }

    ICalTimeReader m_times;
    ICalTime m_from;
    ICalTime m_to;
};

} // namespace

QString shiftSeries(const QString& text, const CalEvent& event)
{
    ICalText object(text);
    const auto from = masterStart(object);
    if (!from || !object.isSeries())
        return text;
    const ICalTime to = prepareStart(object, event);
    if (to.value.wall == from->value.wall && to.isDate() == from->isDate())
        return text;

    const Shift shift(object, *from, to);
    shift.applyToMaster(*object.master());
    for (ICalComponent& component : object.components) {
        if (object.isOverride(component))
            shift.applyToOverride(component, event);
    }
    return object.toString();
}

} // namespace penvar::ICal
