#include "model/Note.h"

#include "platform/Text.h"

#include <QStringTokenizer>

namespace penvar {

namespace {

bool isAlphanumeric(char32_t scalar)
{
    return Text::isLetter(scalar) || Text::isNumber(scalar);
}

/// The tag that the "#" at `hash` introduces, or nothing when it stands inside a word or before anything but a letter.
QStringView hashtagAt(QStringView body, qsizetype hash)
{
    const qsizetype start = hash + 1;
    if (start == body.size() || !Text::isLetter(Text::scalarAt(body, start)))
        return {};
    if (hash > 0 && isAlphanumeric(Text::scalarAt(body, Text::previousGrapheme(body, hash))))
        return {};

    qsizetype end = start;
    while (end < body.size() && (body[end] == u'_' || isAlphanumeric(Text::scalarAt(body, end))))
        end = Text::nextGrapheme(body, end);
    return body.sliced(start, end - start);
}

} // namespace

TaskProgress Note::taskProgress() const
{
    TaskProgress progress;
    for (const QStringView rawLine : qTokenize(body, u'\n')) {
        const QStringView line = Text::withoutBlanks(rawLine);
        const bool done = line.startsWith(u"- [x] ") || line.startsWith(u"- [X] ");
        progress.done += done;
        progress.total += done || line.startsWith(u"- [ ] ") || line.startsWith(u"- [] ");
    }
    return progress;
}

QString Note::excerpt() const
{
    for (const QStringView rawLine : qTokenize(body, u'\n')) {
        QStringView line = Text::withoutBlanks(rawLine);
        while (line.startsWith(u'#'))
            line = line.sliced(1);
        line = Text::withoutBlanks(line);
        // A card shows two lines of it. The whole of a line of many megabytes would be copied at every key.
        constexpr qsizetype longestExcerpt = 2000;
        if (!line.isEmpty())
            return line.first(std::min(line.size(), longestExcerpt)).toString().remove("**").remove(u'_').remove(u'`');
    }
    return {};
}

QString Note::tagString() const
{
    return tags.isEmpty() ? QString() : "#" + tags.join("  #");
}

QStringList Note::allTags() const
{
    QStringList all = tags;
    for (qsizetype hash = body.indexOf(u'#'); hash >= 0; hash = body.indexOf(u'#', hash + 1)) {
        // Of a heading's run of hashes only the last can start a tag.
        while (hash + 1 < body.size() && body[hash + 1] == u'#')
            ++hash;
        if (const QStringView tag = hashtagAt(body, hash); !tag.isEmpty())
            all.append(tag.toString());
    }
    for (QString& tag : all)
        tag = Text::normalized(tag);
    all.removeDuplicates();
    return all;
}

} // namespace penvar
