#pragma once

#include "model/Language.h"
#include "platform/Clock.h"

#include <QString>
#include <QTime>

#include <optional>

namespace penvar {

/// A CalDAV account. Its password lives in the keychain, under `id`.
struct DAVAccount {
    QString id;
    QString label;
    QString serverURL;
    QString username;
    QString principal;
    QString calendarHome;
    qint64 position = 0;

    bool operator==(const DAVAccount&) const = default;
};

struct DAVCalendar {
    QString id; ///< The account id, "|" and the calendar's absolute URL.
    QString accountID;
    QString href;
    QString displayName;
    QString colorHex; ///< "#" and six upper-case hexadecimal digits.
    QString ctag;     ///< The collection tag at the last completed download.
    bool readOnly = false;
    bool enabled = true;
    qint64 position = 0;

    /// The name, or a stand-in when the server has given none.
    QString title() const { return displayName.isEmpty() ? loc("Kalender", "Calendar") : displayName; }

    bool operator==(const DAVCalendar&) const = default;
};

/// A single event, the master of a series, or one displayed occurrence of a series.
struct CalEvent {
    QString id; ///< The calendar id, "::" and the UID.
    QString calendarID;
    QString uid;
    QString href;
    QString etag;
    QString summary;
    Timestamp start = 0;
    Timestamp end = 0;
    bool allDay = false;
    QString location;
    QString notes;
    QString rrule;
    QString rawICS;
    bool dirty = false;
    bool deleted = false;
    Timestamp lastModified = 0;
    /// The start that an occurrence has in its series. Only the copies that a series makes of itself for display carry
    /// it; it is never stored.
    std::optional<Timestamp> recurrenceID;
    /// A time of day that the clock of a series' own zone skips on its first day, which has moved `start` on by the
    /// skip. An edit of the whole series sets it, so that the series is written with that time and its other days keep
    /// it. It is never stored.
    std::optional<QTime> skippedStartTime;

    /// Whether this is one shown occurrence of a series, rather than a single event or a stored row.
    bool isOccurrence() const { return recurrenceID.has_value(); }

    bool operator==(const CalEvent&) const = default;
};

} // namespace penvar
