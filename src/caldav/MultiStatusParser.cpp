/*
 * Reads a WebDAV multistatus document into one DAVResponse for each response element. One stream
 * reader is passed down from the document to resource, property group and property, and
 * forEachChild keeps the nesting in step at each level. Elements are matched by local name,
 * whatever their namespace. Errors are not handled on the way: they end the loops, and parse
 * checks for them once at the end.
 */
#include "caldav/MultiStatusParser.h"

#include <QHash>
#include <QXmlStreamReader>

namespace penvar::MultiStatusParser {
namespace {

QString readText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
}

/// The number in a line such as "HTTP/1.1 200 OK".
int readStatus(QXmlStreamReader& reader)
{
    // "HTTP/1.1 404 Not Found" gives 404, and a line without a number in second place gives 0.
    return readText(reader).simplified().section(' ', 1, 1).toInt();
}

/// Calls `read` at each child of the current element. A child that it does not read to its end is skipped.
void forEachChild(QXmlStreamReader& reader, const std::function<void(const QString& name)>& read)
{
    while (reader.readNextStartElement()) {
        read(reader.name().toString());
        // A callback must leave the reader on the child's start tag or on its end tag. Anywhere
        // between, the loop would lose its level.
        if (reader.isStartElement())
            reader.skipCurrentElement();
    }
}

QString readHref(QXmlStreamReader& reader)
{
    QString href;
    forEachChild(reader, [&](const QString& name) {
        if (name == "href" && href.isEmpty())
            href = readText(reader);
    });
    return href;
}

bool readIsReadOnly(QXmlStreamReader& reader)
{
    // Names are collected two levels down, since each privilege element wraps the name of what it
    // grants.
    QStringList privileges;
    forEachChild(
        reader, [&](const QString&) { forEachChild(reader, [&](const QString& name) { privileges << name; }); });
    // A property that the server does not know comes back empty.
    return !privileges.isEmpty() && !privileges.contains("write") && !privileges.contains("write-content")
        && !privileges.contains("all");
}

void readProperty(QXmlStreamReader& reader, const QString& name, DAVResponse& response)
{
    static const QHash<QString, QString DAVResponse::*> texts{{"displayname", &DAVResponse::displayName},
        {"getetag", &DAVResponse::etag}, {"getctag", &DAVResponse::ctag}, {"calendar-color", &DAVResponse::color},
        {"calendar-data", &DAVResponse::calendarData}};

    // An unknown name gives a null member pointer and so moves on to the branches below.
    if (const auto field = texts.value(name)) {
        // The same property may come again, empty, in a group for what was not found, and must not
        // erase the text.
        if (const QString text = readText(reader); !text.isEmpty())
            response.*field = text;
    } else if (name == "current-user-principal") {
        response.principal = readHref(reader);
    } else if (name == "calendar-home-set") {
        response.calendarHome = readHref(reader);
    } else if (name == "current-user-privilege-set") {
        response.readOnly = readIsReadOnly(reader);
    } else if (name == "resourcetype") {
        forEachChild(reader, [&](const QString& type) {
            response.isCollection |= type == "collection";
            response.isCalendar |= type == "calendar";
        });
    } else if (name == "supported-calendar-component-set") {
        forEachChild(reader, [&](const QString&) {
            // Set per child, so an empty list counts as no list. The attributes have to be read
            // while the reader is still on the start tag.
            response.listsComponents = true;
            response.supportsVEVENT |= reader.attributes().value("name").toString().toUpper() == "VEVENT";
        });
    }
}

void readPropertyGroup(QXmlStreamReader& reader, DAVResponse& response)
{
    forEachChild(reader, [&](const QString& name) {
        // Groups with 200 and 404 give 404, so a high status does not mean that no property was
        // found.
        if (name == "status")
            response.propertyStatus = std::max(response.propertyStatus, readStatus(reader));
        else if (name == "prop")
            forEachChild(reader, [&](const QString& property) { readProperty(reader, property, response); });
    });
}

DAVResponse readResponse(QXmlStreamReader& reader)
{
    DAVResponse response;
    forEachChild(reader, [&](const QString& name) {
        if (name == "href")
            response.href = readText(reader);
        else if (name == "status")
            response.status = readStatus(reader);
        else if (name == "propstat")
            readPropertyGroup(reader, response);
    });
    return response;
}

} // namespace

std::optional<QList<DAVResponse>> parse(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // No server needs a document type, and its entities are the way to blow up a small answer.
    while (!reader.atEnd() && !reader.isStartElement() && !reader.isDTD())
        reader.readNext();
    // A document type has stopped the loop before any element, so it ends here, as does empty
    // input.
    if (!reader.isStartElement() || reader.name() != u"multistatus")
        return {};

    QList<DAVResponse> responses;
    forEachChild(reader, [&](const QString& name) {
        if (name == "response")
            responses.append(readResponse(reader));
    });
    // Input that breaks off inside an element sets the error, and what was read is dropped. A
    // complete document without responses gives an empty list instead.
    return reader.hasError() ? std::nullopt : std::optional(responses);
}

} // namespace penvar::MultiStatusParser
