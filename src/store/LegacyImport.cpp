#include "store/LegacyImport.h"

#include "platform/Dates.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <QDir>
#include <QRegularExpression>

namespace penvar::LegacyImport {

namespace {

std::optional<QString> readText(const QString& path)
{
    const auto bytes = Files::read(path);
    return bytes ? Text::decodeUtf8(*bytes) : std::nullopt;
}

std::optional<Timestamp> parseTime(const QString& text)
{
    static const QRegularExpression form(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)$)");
    const QDateTime time = form.match(text).hasMatch() ? QDateTime::fromString(text, Qt::ISODate) : QDateTime();
    return time.isValid() ? std::optional(Dates::timestamp(time)) : std::nullopt;
}

QStringList parseTags(QString list)
{
    static const QRegularExpression outerBrackets(R"(^[\[\]]+|[\[\]]+$)");
    return Text::splitList(list.remove(outerBrackets));
}

void applyHeaderLine(ImportedNote& note, QString line, Timestamp now)
{
    if (line.endsWith(u'\r'))
        line.chop(1);
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return;
    const QString key = Text::trimBlanks(line.first(colon));
    const QString value = Text::trimBlanks(line.sliced(colon + 1));
    if (key == "title")
        note.title = value;
    else if (key == "notebook")
        note.notebookName = value;
    else if (key == "tags")
        note.tags = parseTags(value);
    else if (key == "created")
        note.created = parseTime(value).value_or(now);
    else if (key == "updated")
        note.updated = parseTime(value).value_or(now);
}

ImportedNote parse(const QString& text, const QString& id, Timestamp now)
{
    constexpr QStringView opening = u"---";
    constexpr QStringView closing = u"\n---";

    ImportedNote note{
        .id = id, .title = id, .notebookName = "Arbeit", .tags = {}, .created = now, .updated = now, .body = text};
    // A front matter that never closes may well be the note's own text, which is kept whole.
    const qsizetype headerEnd = text.startsWith(opening) ? text.indexOf(closing, opening.size()) : -1;
    if (headerEnd < 0)
        return note;

    for (const QString& line : text.first(headerEnd).sliced(opening.size()).split(u'\n'))
        applyHeaderLine(note, line, now);
    qsizetype bodyStart = headerEnd + closing.size();
    while (bodyStart < text.size() && (text[bodyStart] == u'\n' || text[bodyStart] == u'\r'))
        ++bodyStart;
    note.body = text.sliced(bodyStart);
    return note;
}

} // namespace

std::optional<Payload> load(const QString& baseDir, Timestamp now)
{
    const QDir base(baseDir);
    const QFileInfoList noteFiles =
        QDir(base.filePath("Notes")).entryInfoList({"?*.md"}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    if (noteFiles.isEmpty() && !base.exists("todos.json"))
        return std::nullopt;

    Payload payload;
    for (const QFileInfo& file : noteFiles) {
        if (const auto text = readText(file.filePath()))
            payload.notes.append(parse(*text, file.completeBaseName(), now));
        else
            payload.unreadable.append(base.relativeFilePath(file.filePath()));
    }
    std::ranges::stable_sort(payload.notes, {}, &ImportedNote::created);

    const auto readable = [&](const QString& name, auto content) {
        if (!content && base.exists(name))
            payload.unreadable.append(name);
        return content;
    };
    payload.todosJSON = readable("todos.json", Files::read(base.filePath("todos.json")));
    payload.settingsJSON = readable("settings.json", readText(base.filePath("settings.json")));
    return payload;
}

} // namespace penvar::LegacyImport
