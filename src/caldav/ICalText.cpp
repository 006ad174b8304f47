/*
 * Takes iCalendar text apart into components of lines and puts it together again. The constructor
 * unfolds the text, parses each line and groups the lines. Every line keeps its source, and
 * toString joins only those, so an untouched line keeps its folds and spelling while a changed one
 * must come from make or makeText. Lookups see a component's own lines, not those nested in it.
 * The pointers that find and master return last only until the lists change.
 */
#include "caldav/ICalText.h"

#include <algorithm>

namespace penvar {
namespace {

constexpr qsizetype maxLineOctets = 75;

/// The first `separator` that stands outside double quotes, or the end of the text.
qsizetype findUnquoted(QStringView text, QChar separator, qsizetype from = 0)
{
    bool quoted = false;
    for (; from < text.size() && (quoted || text[from] != separator); ++from)
        quoted ^= text[from] == u'"';
    return from;
}

// Folds by UTF-8 bytes, not characters. The space that opens a continuation counts towards the
// limit, so 200 ASCII bytes become pieces of 75, 74 and 51.
QString folded(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    const auto continuesCharacter = [&](qsizetype at) { return at < bytes.size() && (bytes[at] & 0xC0) == 0x80; };
    QByteArrayList pieces;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = std::min(start + maxLineOctets - (start > 0), bytes.size());
        // Steps back to the first byte of a character, which would otherwise be torn in two by the
        // fold.
        while (continuesCharacter(end))
            --end;
        pieces.append(bytes.sliced(start, end - start));
        start = end;
    }
    return QString::fromUtf8(pieces.join("\r\n "));
}

// A colon or semicolon in quotes does not split, so DTSTART;TZID="A:B":20260710 has the value
// 20260710. The parameters keep their leading semicolon, which make and parameter count on. A line
// without a colon has an empty value.
ICalLine parseLine(const QString& unfolded, const QString& source)
{
    const qsizetype colon = findUnquoted(unfolded, u':');
    const QString head = unfolded.left(colon);
    const qsizetype nameEnd = findUnquoted(head, u';');
    return {.name = head.left(nameEnd).trimmed().toUpper(),
        .parameters = head.mid(nameEnd),
        .value = unfolded.mid(colon + 1),
        .source = source};
}

/// Lines may end in CR LF, in LF or in CR: XML transport alone turns the first into the second.
QList<ICalLine> unfoldedLines(QStringView text)
{
    QList<ICalLine> lines;
    QString unfolded;
    QString source;
    const auto finishLine = [&] {
        if (!source.isEmpty())
            lines.append(parseLine(unfolded, source));
    };
    for (qsizetype start = 0, end = 0; start < text.size(); start = ++end) {
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView physical = text.sliced(start, end - start);
        // The gap between CR and LF counts as an empty line, so skipping these is also what makes
        // CR LF one line end.
        if (physical.isEmpty())
            continue;
        if (!source.isEmpty() && (physical[0] == u' ' || physical[0] == u'\t')) {
            unfolded += physical.sliced(1);
            source.append("\r\n").append(physical);
        } else {
            finishLine();
            source = unfolded = physical.toString();
        }
    }
    finishLine();
    return lines;
}

QString componentName(const ICalLine& beginOrEnd)
{
    return beginOrEnd.value.trimmed().toUpper();
}

// Only components below VCALENDAR are counted as open. The calendar's own lines, such as VERSION,
// thus become nameless components of one line each, which keeps them in place for toString. In an
// event, its own lines including BEGIN and END have depth 0, and those of an alarm in it depth 1.
QList<ICalComponent> grouped(QList<ICalLine> lines)
{
    QList<ICalComponent> components;
    int open = 0;
    for (ICalLine& line : lines) {
        const bool begins = line.name == u"BEGIN" && componentName(line) != u"VCALENDAR";
        if (open == 0)
            components.append(ICalComponent());
        open += begins;
        line.depth = std::max(open - 1, 0);

        ICalComponent& current = components.last();
        current.lines.append(line);
        // The name is set only once the matching END is reached. A component cut short stays
        // nameless, so searches for VEVENT pass over it, yet its text is still written.
        if (open > 0 && line.name == u"END" && --open == 0 && componentName(line) == componentName(current.lines[0]))
            current.name = componentName(line);
    }
    return components;
}

// The depth keeps the DESCRIPTION of an alarm from being taken for the event's notes.
auto isOwnLine(QStringView name)
{
    return [name](const ICalLine& line) { return line.depth == 0 && line.name == name; };
}

/// A start and a rule or added dates: enough to unfold, whether or not the component also names an occurrence.
bool carriesSeries(const ICalComponent& component)
{
    return component.find(u"DTSTART") && (component.find(u"RRULE") || component.find(u"RDATE"));
}

} // namespace

ICalLine ICalLine::make(const QString& name, const QString& value, const QString& parameters)
{
    // A line break would start a line of somebody else's making, and other control characters are not legal in the XML
    // that servers wrap the text in.
    QString clean = value;
    clean.removeIf([](QChar c) { return (c < u' ' && c != u'\t') || c.unicode() == 0x7F || c.unicode() >= 0xFFFE; });
    return {.name = name, .parameters = parameters, .value = clean, .source = folded(name + parameters + ':' + clean)};
}

ICalLine ICalLine::makeText(const QString& name, const QString& text)
{
    QString escaped = text;
    // Backslashes come first, or those added for semicolons and commas would be doubled. Likewise
    // CR LF goes before its single characters, or it would give two breaks.
    escaped.replace('\\', "\\\\").replace(';', "\\;").replace(',', "\\,");
    escaped.replace("\r\n", "\\n").replace('\r', "\\n").replace('\n', "\\n");
    return make(name, escaped);
}

QString ICalLine::parameter(QStringView key) const
{
    for (qsizetype start = 1; start < parameters.size();) {
        const qsizetype end = findUnquoted(parameters, u';', start);
        const QStringView entry = QStringView(parameters).sliced(start, end - start);
        // The equals sign has to stand right after the key, so a search for TZ does not find TZID.
        if (entry.indexOf(u'=') == key.size() && entry.startsWith(key, Qt::CaseInsensitive))
            return entry.sliced(key.size() + 1).toString().remove('"');
        start = end + 1;
    }
    return {};
}

// Undoes the escapes in one pass, so an escaped backslash followed by n stays a backslash and an
// n. A backslash before any other character, or at the very end, is kept as it is.
QString ICalLine::text() const
{
    QString result;
    result.reserve(value.size());
    for (qsizetype at = 0; at < value.size(); ++at) {
        if (value[at] != u'\\' || at + 1 == value.size() || !QStringView(u"nN\\;,:\"").contains(value[at + 1]))
            result += value[at];
        else
            result += value[++at].toLower() == u'n' ? QChar(u'\n') : value[at];
    }
    return result;
}

const ICalLine* ICalComponent::find(QStringView lineName) const
{
    const auto line = std::ranges::find_if(lines, isOwnLine(lineName));
    return line == lines.end() ? nullptr : &*line;
}

QString ICalComponent::value(QStringView lineName) const
{
    const ICalLine* line = find(lineName);
    return line ? line->value.trimmed() : QString();
}

void ICalComponent::set(const ICalLine& line)
{
    const ICalLine* old = find(line.name);
    if (!old)
        return add(line);
    // An index outlives the removal, which the pointer does not. Further lines of the same name go
    // as well, and none stood before this position.
    const qsizetype position = old - lines.constData();
    remove(line.name);
    lines.insert(position, line);
}

void ICalComponent::add(const ICalLine& line)
{
    const auto firstChild = std::ranges::find_if(lines, [](const ICalLine& other) { return other.depth > 0; });
    // Goes ahead of the first nested component, or of the closing END where there is none. The
    // component must already have its lines.
    lines.insert(std::min<qsizetype>(firstChild - lines.begin(), lines.size() - 1), line);
}

void ICalComponent::remove(QStringView lineName)
{
    lines.removeIf(isOwnLine(lineName));
}

QList<ICalComponent> ICalComponent::children() const
{
    QList<ICalLine> inner = lines;
    inner.removeIf([](const ICalLine& line) { return line.depth == 0; });
    // Grouping the inner lines again counts their depth from 0, so find works on a child. The
    // children are copies, and changing one leaves this component as it was.
    return grouped(inner);
}

ICalText::ICalText(QStringView text)
    : components(grouped(unfoldedLines(text)))
{
}

QString ICalText::toString() const
{
    QString text;
    for (const ICalComponent& component : components) {
        for (const ICalLine& line : component.lines)
            text.append(line.source).append("\r\n");
    }
    return text;
}

// The first VEVENT without a RECURRENCE-ID wins wherever it stands. Failing that, it is the first
// that carries a series, then the first override; null without any VEVENT.
const ICalComponent* ICalText::master() const
{
    const ICalComponent* firstWithRecurrenceID = nullptr;
    const ICalComponent* firstWithRule = nullptr;
    for (const ICalComponent& component : components) {
        if (component.name != u"VEVENT")
            continue;
        if (!component.find(u"RECURRENCE-ID"))
            return &component;
        if (!firstWithRecurrenceID)
            firstWithRecurrenceID = &component;
        if (!firstWithRule && carriesSeries(component))
            firstWithRule = &component;
    }
    return firstWithRule ? firstWithRule : firstWithRecurrenceID;
}

ICalComponent* ICalText::master()
{
    // The const overload does not detach, so without this a write through the pointer could reach
    // a list shared with a copy.
    components.detach();
    return const_cast<ICalComponent*>(std::as_const(*this).master());
}

bool ICalText::isSeries() const
{
    const ICalComponent* series = master();
    return series && carriesSeries(*series) && !isOverride(*series);
}

bool ICalText::isOverride(const ICalComponent& component) const
{
    if (component.name != u"VEVENT" || !component.find(u"RECURRENCE-ID"))
        return false;
    if (!carriesSeries(component))
        return true;
    // Compared by content, since the component may be a copy, or the list may be in the middle of a change.
    const ICalComponent* series = master();
    // A VEVENT with both a RECURRENCE-ID and a rule is the series itself when master picks it, and
    // an override when another one is picked.
    return !series || !std::ranges::equal(series->lines, component.lines, {}, &ICalLine::source, &ICalLine::source);
}

} // namespace penvar
