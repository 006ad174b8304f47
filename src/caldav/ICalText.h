#pragma once

#include <QList>
#include <QString>

namespace penvar {

/// One unfolded line of iCalendar text. It remembers how it was written, so that an untouched line is written back
/// exactly as it came.
struct ICalLine {
    QString name;       ///< In upper case.
    QString parameters; ///< Everything between the name and the value's colon, such as ";TZID=Europe/Berlin".
    QString value;
    QString source; ///< The folded form.
    /// 0 for a component's own lines, 1 for those of a component within it (an alarm, an observance), and so on.
    int depth = 0;

    static ICalLine make(const QString& name, const QString& value, const QString& parameters = {});
    /// A line whose value is free text, which needs escaping.
    static ICalLine makeText(const QString& name, const QString& text);

    /// Without its quotes; empty when the line has no such parameter.
    QString parameter(QStringView key) const;
    /// The value with its escapes resolved.
    QString text() const;
};

/// A component directly inside the calendar, from its BEGIN line to its END line. The lines between components, and a
/// component that never ends, form nameless ones.
struct ICalComponent {
    QString name;
    QList<ICalLine> lines;

    /// The first of its own lines with that name.
    const ICalLine* find(QStringView lineName) const;
    QString value(QStringView lineName) const;

    /// Puts the line in place of those of its name, or adds it.
    void set(const ICalLine& line);
    /// Adds the line after the component's other properties.
    void add(const ICalLine& line);
    void remove(QStringView lineName);

    /// The components directly inside this one.
    QList<ICalComponent> children() const;
};

/// iCalendar text taken apart just far enough to change single lines and leave all others alone. Any text can be read.
struct ICalText {
    QList<ICalComponent> components;

    explicit ICalText(QStringView text);
    QString toString() const;

    /// The first VEVENT without a RECURRENCE-ID. When all have one: the first with a start and a rule or added dates
    /// of its own, which is how some programs write a whole series, or else the first VEVENT.
    const ICalComponent* master() const;
    ICalComponent* master();

    /// Whether the master unfolds into occurrences: it has a start and an RRULE or RDATE of its own, and it does not
    /// stand for a single occurrence. An RDATE alone makes a series of the start and the added dates.
    bool isSeries() const;
    /// Whether a component is a VEVENT that stands in for one occurrence of the master's series.
    bool isOverride(const ICalComponent& component) const;
};

} // namespace penvar
