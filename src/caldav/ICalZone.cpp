/*
 * Converts between wall-clock readings and points in time, and reads and writes the times in
 * iCalendar lines. An ICalZone is just a function from a moment to its offset from UTC, and wall
 * and instant work the same whether that function comes from the system or from a VTIMEZONE.
 * ICalTime joins a value to its zone, and ICalTimeReader makes such times from a line, resolving
 * each zone name once. The caches are filled without a lock, and copies of a zone share theirs.
 */
#include "caldav/ICalZone.h"

#include "caldav/VTimeZone.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace penvar {
namespace {

using namespace std::chrono;

constexpr qint64 secondsPerDay = seconds(days(1)).count();
/// Finding and reading a definition takes time, and no real object needs more.
constexpr qsizetype maxDefinedZones = 16;

/// Only names from the system's list are tried, because Qt would open any other as a path.
std::optional<ICalZone> systemZone(const QString& name)
{
    // Kept for the whole run, so only system zones belong here: two objects may define the same
    // name differently. Names that are not found are not remembered.
    static QHash<QString, ICalZone> loaded;
    if (const auto known = loaded.constFind(name); known != loaded.cend())
        return *known;

    // The name is tried as an IANA one first, then as a Windows one: "W. Europe Standard Time"
    // becomes "Europe/Berlin".
    QByteArray id = name.toUtf8();
    if (!QTimeZone::isTimeZoneIdAvailable(id))
        id = QTimeZone::windowsIdToDefaultIanaId(id);
    const QTimeZone zone = id.isEmpty() ? QTimeZone() : QTimeZone(id);
    if (!zone.isValid())
        return {};
    return *loaded.insert(name, ICalZone::of(zone));
}

} // namespace

ICalZone::ICalZone(OffsetAt offsetAt)
    : m_offsetAt(std::move(offsetAt))
{
}

ICalZone ICalZone::local()
{
    return ICalZone([](qint64 moment) { return QDateTime::fromSecsSinceEpoch(moment).offsetFromUtc(); });
}

ICalZone ICalZone::utc()
{
    return ICalZone([](qint64) { return 0; });
}

ICalZone ICalZone::of(const QTimeZone& zone)
{
    const auto lookUp = [zone](qint64 moment) {
        return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(moment, Qt::UTC));
    };
    // A month's occurrences ask about the same few days thousands of times, and most days have one offset throughout.
    return ICalZone([lookUp, steady = std::make_shared<QHash<qint64, int>>()](qint64 moment) {
        // Rounding down matters before 1970: second -1 lies in day -1, where plain division would
        // give day 0.
        const qint64 day = floor<days>(seconds(moment)).count();
        if (const auto known = steady->constFind(day); known != steady->cend())
            return *known;
        // Equal offsets at both ends of a UTC day make it steady. In Berlin, 30 March 2025 begins
        // with 3600 and ends with 7200, so it is not stored and each moment is looked up by
        // itself.
        const int offset = lookUp(day * secondsPerDay);
        return offset == lookUp((day + 1) * secondsPerDay) ? *steady->insert(day, offset) : lookUp(moment);
    });
}

ICalZone ICalZone::named(const QString& name, const ICalText& text)
{
    // The system's rules win even when the text defines a zone of the same name.
    if (const auto zone = systemZone(name))
        return *zone;
    const ICalComponent* definition = VTimeZone::find(text, name);
    OffsetAt offsetAt = definition ? VTimeZone::offsets(*definition) : nullptr;
    return offsetAt ? ICalZone(std::move(offsetAt)) : local();
}

WallTime ICalZone::wall(Timestamp time) const
{
    constexpr Timestamp limit = 4e11; // Beyond the years that iCalendar can write.
    // Clamping comes before the cast, because converting a double beyond the range of qint64 is
    // undefined. Rounding down turns -0.5 into -1.
    const auto moment = qint64(std::floor(std::clamp(time, -limit, limit)));
    return WallTime(seconds(moment + m_offsetAt(moment)));
}

Timestamp ICalZone::instant(WallTime wall) const
{
    // The reading is counted as if it were UTC, and the offsets a day to either side show whether
    // the clock changes nearby. The later offset is taken only if the earlier one no longer holds
    // at the moment it gives, and the later one does. In Berlin on 30 March 2025, 03:30 becomes
    // 01:30 UTC with 7200. The skipped 02:30 fits neither offset, so it keeps 3600 and is 01:30
    // UTC too.
    const qint64 reading = wall.time_since_epoch().count();
    const int before = m_offsetAt(reading - secondsPerDay);
    const int after = m_offsetAt(reading + secondsPerDay);
    const bool changed =
        before != after && m_offsetAt(reading - before) != before && m_offsetAt(reading - after) == after;
    return Timestamp(reading - (changed ? after : before));
}

std::optional<Timestamp> ICalTime::after(const QString& duration) const
{
    // The digit limits keep the sums below from overflowing. A negative duration does not match.
    static const QRegularExpression form(R"(^\+?P(?:([0-9]{1,5})W)?(?:([0-9]{1,6})D)?)"
                                         R"((?:T(?:([0-9]{1,7})H)?(?:([0-9]{1,9})M)?(?:([0-9]{1,9})S)?)?$)");
    const auto match = form.match(duration.toUpper());
    if (!match.hasMatch())
        return {};
    const auto field = [&](int group) { return match.capturedView(group).toLongLong(); };
    const seconds exact = hours(field(3)) + minutes(field(4)) + seconds(field(5));
    // From noon in Berlin on 29 March 2025, "P1DT2H" first reaches noon on the 30th, which is
    // 10:00 UTC, and then 12:00 UTC. Adding 26 hours at once would end an hour later.
    return zone.instant(value.wall + weeks(field(1)) + days(field(2))) + Timestamp(exact.count());
}

WallTime ICalTime::day() const
{
    // Some clients tack the day's first or last second onto the date; others convert their own midnight to UTC.
    const seconds timeOfDay = value.wall - midnightOf(value.wall);
    // With Berlin as local zone, 20250504T220000Z means 5 May, while T000000Z and T235959Z keep
    // the date as written.
    const bool converted = value.form == WallValue::Form::utc && timeOfDay != 0s && timeOfDay != days(1) - 1s;
    return midnightOf(converted ? ICalZone::local().wall(instant()) : value.wall);
}

ICalTime ICalTime::at(WallTime wall) const
{
    return {{isDate() ? midnightOf(wall) : wall, value.form}, zoneName, zone};
}

ICalLine ICalTime::line(const QString& name) const
{
    // A colon, semicolon or comma would end an unquoted parameter, so zone names with one are
    // quoted.
    QString parameters;
    if (isDate())
        parameters = ";VALUE=DATE";
    else if (zoneName.contains(':') || zoneName.contains(';') || zoneName.contains(','))
        parameters = ";TZID=\"" + zoneName + '"';
    else if (!zoneName.isEmpty())
        parameters = ";TZID=" + zoneName;
    return ICalLine::make(name, value.toString(), parameters);
}

ICalTime ICalTime::date(Timestamp time)
{
    // The zone is left at its default, local time, so this is the local calendar day of that
    // moment.
    return ICalTime{.value = {.form = WallValue::Form::date}}.at(time);
}

ICalTime ICalTime::utc(Timestamp time)
{
    return ICalTime{.value = {.form = WallValue::Form::utc}, .zone = ICalZone::utc()}.at(time);
}

ICalTimeReader::ICalTimeReader(ICalText text)
    : m_text(std::move(text))
{
}

QList<ICalTime> ICalTimeReader::all(const ICalLine& line) const
{
    QList<ICalTime> times;
    for (const ICalPeriod& period : periods(line))
        times.append(period.start);
    return times;
}

QList<ICalPeriod> ICalTimeReader::periods(const ICalLine& line) const
{
    const QString zoneName = line.parameter(u"TZID");
    QList<ICalPeriod> found;
    for (const QStringView item : QStringView(line.value).tokenize(u',')) {
        const qsizetype slash = item.indexOf(u'/');
        const auto start = read(item.first(slash < 0 ? item.size() : slash), zoneName);
        if (!start)
            continue;
        // What follows the slash is tried as a time and then as a duration from the start. If it
        // is neither, the period stays in the list without an end.
        ICalPeriod period{.start = *start};
        if (slash >= 0) {
            period.rest = item.sliced(slash + 1).trimmed().toString();
            const auto end = read(period.rest, zoneName);
            period.end = end ? std::optional(end->instant()) : start->after(period.rest);
        }
        found.append(period);
    }
    return found;
}

std::optional<ICalTime> ICalTimeReader::read(QStringView item, const QString& zoneName) const
{
    const auto value = WallValue::parse(item);
    if (!value)
        return {};
    // The value's own form goes first: a TZID beside a UTC value or a date is ignored.
    if (value->form == WallValue::Form::utc)
        return ICalTime{.value = *value, .zone = ICalZone::utc()};
    if (value->form == WallValue::Form::date || zoneName.isEmpty())
        return ICalTime{.value = *value};
    if (!m_zones.contains(zoneName)) {
        // From the 17th name on, a zone is still looked up in the system, but no longer in the
        // object's definitions.
        const bool readsDefinition = m_zones.size() < maxDefinedZones;
        m_zones.insert(zoneName, ICalZone::named(zoneName, readsDefinition ? m_text : ICalText(u"")));
    }
    return ICalTime{*value, zoneName, *m_zones.constFind(zoneName)};
}

std::optional<ICalTime> ICalTimeReader::find(const ICalComponent& component, QStringView lineName) const
{
    const ICalLine* line = component.find(lineName);
    const QList<ICalTime> times = line ? all(*line) : QList<ICalTime>();
    return times.isEmpty() ? std::nullopt : std::optional(times.first());
}

} // namespace penvar
