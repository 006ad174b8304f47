/*
 * Holds three iCalendar texts and two CalDAV answers as constants, each made to bring out
 * particular cases in the parsers. The checks in the self-test compare against literal values from
 * these texts, so a changed uid, time, title or colour needs the matching change there.
 */
#pragma once

/// What servers send, for the iCalendar self-test.
namespace penvar::ICalTest::Samples {

// A weekly event with a named zone. Its start, 10 July 2026, is a Friday and so agrees with
// BYDAY=FR. SUMMARY is folded in the middle of "folded": the space that opens the next line only
// marks the continuation and is not part of the text. SEQUENCE must hold a number that the patch
// check can see go up by one.
inline constexpr auto serverObject = "BEGIN:VCALENDAR\r\n"
                                     "VERSION:2.0\r\n"
                                     "PRODID:-//Nextcloud//EN\r\n"
                                     "BEGIN:VEVENT\r\n"
                                     "UID:abcd-1234\r\n"
                                     "DTSTART;TZID=Europe/Berlin:20260710T100000\r\n"
                                     "DTEND;TZID=Europe/Berlin:20260710T113000\r\n"
                                     "RRULE:FREQ=WEEKLY;BYDAY=FR\r\n"
                                     "SUMMARY:Team sync with a very long summary line that should be fol\r\n"
                                     " ded across two physical lines per RFC 5545 rules\r\n"
                                     "LOCATION:Room 1\r\n"
                                     "SEQUENCE:3\r\n"
                                     "END:VEVENT\r\n"
                                     "END:VCALENDAR\r";

/// It names a zone without defining it.
inline constexpr auto zoneReference = "BEGIN:VCALENDAR\r\n"
                                      "BEGIN:VEVENT\r\n"
                                      "UID:tz1\r\n"
                                      "DTSTART;TZID=Europe/Berlin:20260710T120000\r\n"
                                      "DTEND;TZID=Europe/Berlin:20260710T130000\r\n"
                                      "SUMMARY:TZ\r\n"
                                      "END:VEVENT\r\n"
                                      "END:VCALENDAR\r";

// Both events carry the uid m1, and only RECURRENCE-ID tells the exception from its series. It
// names 17 July 10:00, the second occurrence of the weekly series that starts on 10 July, and
// moves it to 12:00. The exception comes first on purpose for the check: a parser that simply took
// the first VEVENT would return "Override".
inline constexpr auto overrideFirst = "BEGIN:VCALENDAR\r\n"
                                      "VERSION:2.0\r\n"
                                      "BEGIN:VEVENT\r\n"
                                      "UID:m1\r\n"
                                      "RECURRENCE-ID:20260717T100000Z\r\n"
                                      "DTSTART:20260717T120000Z\r\n"
                                      "SUMMARY:Override\r\n"
                                      "END:VEVENT\r\n"
                                      "BEGIN:VEVENT\r\n"
                                      "UID:m1\r\n"
                                      "DTSTART:20260710T100000Z\r\n"
                                      "RRULE:FREQ=WEEKLY\r\n"
                                      "SUMMARY:Master\r\n"
                                      "END:VEVENT\r\n"
                                      "END:VCALENDAR\r";

// The calendar lines have to stay at the left margin, since a leading space would turn a line into
// the continuation of the one before. They end in a plain line feed, unlike the texts above, so
// the parser meets both kinds. The XML declaration has to be the very first thing in the string.
inline constexpr auto report = R"(<?xml version="1.0" encoding="utf-8"?>
<d:multistatus xmlns:d="DAV:" xmlns:cal="urn:ietf:params:xml:ns:caldav">
  <d:response>
    <d:href>/remote.php/dav/calendars/mara/personal/abc.ics</d:href>
    <d:propstat>
      <d:prop>
        <d:getetag>&quot;etag-123&quot;</d:getetag>
        <cal:calendar-data>BEGIN:VCALENDAR
VERSION:2.0
BEGIN:VEVENT
UID:xyz-1
DTSTART:20260710T100000Z
DTEND:20260710T110000Z
SUMMARY:Zahnarzt
END:VEVENT
END:VCALENDAR
</cal:calendar-data>
      </d:prop>
      <d:status>HTTP/1.1 200 OK</d:status>
    </d:propstat>
  </d:response>
</d:multistatus>)";

// The properties come from four XML namespaces, so a parser has to look past DAV: to find them
// all. The calendar element inside resourcetype is what sets a calendar apart from an ordinary
// collection. The ctag looks like an address but is only a marker to be compared whole.
inline constexpr auto propfind = R"(<?xml version="1.0" encoding="utf-8"?>
<d:multistatus xmlns:d="DAV:" xmlns:cal="urn:ietf:params:xml:ns:caldav" xmlns:cs="http://calendarserver.org/ns/"
               xmlns:ic="http://apple.com/ns/ical/">
  <d:response>
    <d:href>/remote.php/dav/calendars/mara/personal/</d:href>
    <d:propstat>
      <d:prop>
        <d:resourcetype><d:collection/><cal:calendar/></d:resourcetype>
        <d:displayname>Privat</d:displayname>
        <ic:calendar-color>#CE3A83FF</ic:calendar-color>
        <cs:getctag>http://cloud.example.org/ns/sync/42</cs:getctag>
        <cal:supported-calendar-component-set><cal:comp name="VEVENT"/></cal:supported-calendar-component-set>
      </d:prop>
      <d:status>HTTP/1.1 200 OK</d:status>
    </d:propstat>
  </d:response>
</d:multistatus>)";

} // namespace penvar::ICalTest::Samples
