#include "caldav/ICal.h"

#include "caldav/ICalStart.h"
#include "caldav/RuleShift.h"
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
        , m_rule(movedRule(object.master()->value(u"RRULE")))
    {
    }

    /// Whether the rule can give every occurrence its moved time. Where it cannot, nothing is to be moved.
    bool isPossible() const { return m_rule.has_value(); }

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
        if (m_rule != master.value(u"RRULE"))
            master.set(ICalLine::make("RRULE", *m_rule));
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

    /// A new time of day can lie on another day in the series' zone, though not in ours, and the days that the rule
    /// names move with it. The rule has to give every occurrence just as it gave it, moved by as much as the start.
    std::optional<QString> movedRule(const QString& rule) const
    {
        if (rule.isEmpty())
            return rule;
        // Times of day that the rule names move with the start, or the start would no longer be one of them.
        std::optional<QString> moved = rule;
        if (!m_from.isDate() && !m_to.isDate())
            moved = RuleTimes::moved(rule, m_from.value.wall, m_to.value.wall - m_from.value.wall);
        if (moved)
            moved = RuleShift::movedDays(*moved, int(dateOf(m_from.value.wall).daysTo(dateOf(m_to.value.wall))));
        if (!moved)
            return std::nullopt;
        QStringList parts = moved->split(';');
        for (QString& part : parts) {
            if (part.section('=', 0, 0).trimmed().toUpper() == "UNTIL")
                part = "UNTIL=" + movedUntil(part.section('=', 1));
        }
        const QString written = parts.join(';');
        return RuleShift::follows(rule, m_from, written, m_to) ? std::optional(written) : std::nullopt;
    }

    ICalTimeReader m_times;
    ICalTime m_from;
    ICalTime m_to;
    std::optional<QString> m_rule;
};

/// Where the series starts now and where it is to start, unless it has no start to move.
std::optional<std::pair<ICalTime, ICalTime>> startsOf(ICalText& object, const CalEvent& event)
{
    const auto from = masterStart(object);
    if (!from || !object.isSeries())
        return std::nullopt;
    const ICalTime to = prepareStart(object, event);
    if (to.value.wall == from->value.wall && to.isDate() == from->isDate())
        return std::nullopt;
    return std::pair(*from, to);
}

} // namespace

bool canShiftSeries(const QString& text, const CalEvent& event)
{
    ICalText object(text);
    const auto starts = startsOf(object, event);
    return !starts || Shift(object, starts->first, starts->second).isPossible();
}

QString shiftSeries(const QString& text, const CalEvent& event)
{
    ICalText object(text);
    const auto starts = startsOf(object, event);
    if (!starts)
        return text;
    const Shift shift(object, starts->first, starts->second);
    if (!shift.isPossible())
        return text;
    shift.applyToMaster(*object.master());
    for (ICalComponent& component : object.components) {
        if (object.isOverride(component))
            shift.applyToOverride(component, event);
    }
    return object.toString();
}

} // namespace penvar::ICal
