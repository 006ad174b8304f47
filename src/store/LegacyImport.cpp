/*
 * Collects notes, tasks and settings from the older store's plain files into one payload. A single
 * reader goes through them all, so that the notes draw on one shared size allowance and problem
 * files end up in the payload's two lists. Notes are split into front matter and body here, while
 * tasks are handed on as raw bytes and settings as text.
 */
#include "store/LegacyImport.h"

#include "platform/Dates.h"
#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <QDir>
#include <QRegularExpression>

namespace penvar::LegacyImport {

namespace {

/// Reads the files of the older store, and notes those that it cannot read and those too large to be read.
class Reader {
public:
    Reader(const QDir& base, Payload& payload)
        : m_base(base)
        , m_payload(payload)
    {
    }

    std::optional<QByteArray> bytes(const QString& path, qint64 limit)
    {
        // A file that does not exist goes into neither list, so absent settings or tasks are not
        // reported.
        Files::Content content = Files::read(path, limit);
        if (content.tooLarge)
            m_payload.tooLarge.append(m_base.relativeFilePath(path));
        else if (!content.bytes && QFileInfo::exists(path))
            m_payload.unreadable.append(m_base.relativeFilePath(path));
        return std::move(content.bytes);
    }

    std::optional<QString> text(const QString& path, qint64 limit) { return decoded(path, bytes(path, limit)); }

    /// A note file, within what is left for the notes together.
    std::optional<QString> note(const QString& path)
    {
        // The smaller limit wins. With 300 bytes left for all notes, one of 400 is listed as too
        // large, yet a later one of 200 is still read, because a refused note uses up nothing.
        const auto read = bytes(path, std::min(FileLimits::noteFile, m_notesRoom));
        auto text = decoded(path, read);
        if (text && FileLimits::hasTooManyLinesForANote(*text)) {
            m_payload.tooLarge.append(m_base.relativeFilePath(path));
            return std::nullopt;
        }
        if (text)
            m_notesRoom -= read->size();
        return text;
    }

private:
    std::optional<QString> decoded(const QString& path, const std::optional<QByteArray>& bytes)
    {
        auto text = bytes ? Text::decodeUtf8(*bytes) : std::nullopt;
        if (bytes && !text)
            m_payload.unreadable.append(m_base.relativeFilePath(path));
        return text;
    }

    const QDir& m_base;
    Payload& m_payload;
    qint64 m_notesRoom = FileLimits::notesTogether;
};

std::optional<Timestamp> parseTime(const QString& text)
{
    // The offset is required, since Qt would take a time without one for local time.
    // 2024-02-30T10:00:00Z fits the pattern but is no valid date, and gives nothing.
    static const QRegularExpression form(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)$)");
    const QDateTime time = form.match(text).hasMatch() ? QDateTime::fromString(text, Qt::ISODate) : QDateTime();
    return time.isValid() ? std::optional(Dates::timestamp(time)) : std::nullopt;
}

QStringList parseTags(QString list)
{
    // Only brackets at the two ends go: [a[1]b] becomes a[1]b.
    static const QRegularExpression outerBrackets(R"(^[\[\]]+|[\[\]]+$)");
    return Text::splitList(list.remove(outerBrackets));
}

void applyHeaderLine(ImportedNote& note, QString line, Timestamp now)
{
    if (line.endsWith(u'\r'))
        line.chop(1);
    // The line is split at its first colon, so a title such as "Plan: B" and the colons in a time
    // stay whole.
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

    // In "---\ntitle: A\n---\n\nHi" the closing mark is found at 12, so the header is what lies
    // from 3 up to 12. Its first line is empty, has no colon and is skipped. The body search
    // starts at 16, passes two line breaks and begins at 18 with "Hi".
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
    // The question mark asks for at least one character before the extension, as the base name
    // becomes the note's id and a file named just .md would give none.
    const QFileInfoList noteFiles =
        QDir(base.filePath("Notes")).entryInfoList({"?*.md"}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    if (noteFiles.isEmpty() && !base.exists(tasksFile))
        return std::nullopt;

    Payload payload;
    Reader reader(base, payload);
    for (const QFileInfo& file : noteFiles) {
        if (const auto text = reader.note(file.filePath()))
            payload.notes.append(parse(*text, file.completeBaseName(), now));
    }
    // Notes with equal times, such as undated ones that all got now, keep the order in which the
    // folder listed them.
    std::ranges::stable_sort(payload.notes, {}, &ImportedNote::created);
    payload.todosJSON = reader.bytes(base.filePath(tasksFile), FileLimits::olderTasks);
    payload.settingsJSON = reader.text(base.filePath(settingsFile), FileLimits::settingsFile);
    return payload;
}

} // namespace penvar::LegacyImport
