#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace penvar {

/// What a multistatus answer says about one resource. Texts are as sent, but trimmed.
struct DAVResponse {
    QString href;
    QString displayName;
    QString etag;
    QString ctag;
    QString color;
    QString calendarData;
    QString principal;
    QString calendarHome;
    bool isCollection = false;
    bool isCalendar = false;
    bool supportsVEVENT = false;
    /// A calendar that does not list the components it takes, takes all.
    bool listsComponents = false;
    /// The server has listed the user's privileges, and none of them allows writing.
    bool readOnly = false;
    /// The status of the resource as a whole; 0 when only its properties have one.
    int status = 0;
    /// The highest status among its properties.
    int propertyStatus = 0;
};

namespace MultiStatusParser {

/// Nothing unless the bytes are one complete multistatus document: half an answer must not pass for a short one.
std::optional<QList<DAVResponse>> parse(const QByteArray& xml);

} // namespace MultiStatusParser

} // namespace penvar
