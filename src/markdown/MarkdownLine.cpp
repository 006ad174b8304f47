/*
 * Classifies and trims single lines for the block parser, without any state. The trimmed results
 * are views into the caller's text, which must outlive them.
 */
#include "markdown/MarkdownLine.h"

#include "platform/Text.h"

#include <algorithm>
#include <array>

namespace penvar::MarkdownLine {

namespace {

constexpr qsizetype tabWidth = 4;
constexpr std::array<QStringView, 3> breakTags{u"<br>", u"<br/>", u"<br />"};

bool isIndent(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QStringView ltrim(QStringView line)
{
    return {std::find_if_not(line.begin(), line.end(), isIndent), line.end()};
}

QStringView rtrim(QStringView line)
{
    return {line.begin(), std::find_if_not(line.rbegin(), line.rend(), isIndent).base()};
}

qsizetype indentWidth(QStringView line)
{
    const QStringView indent = line.chopped(ltrim(line).size());
    // A tab is already counted once in the size, so it adds three more: a tab and a space make 2 +
    // 3 = 5.
    return indent.size() + indent.count(u'\t') * (tabWidth - 1);
}

bool isOrdered(QStringView line)
{
    qsizetype end = 0;
    while (end < line.size() && Text::isNumber(Text::scalarAt(line, end)))
        end = Text::nextGrapheme(line, end);
    return end > 0 && line.sliced(end).startsWith(u". ");
}

bool isListItem(QStringView line)
{
    return line.startsWith(u"- ") || line.startsWith(u"* ") || isOrdered(line);
}

Ending stripHardMarker(QStringView line)
{
    // The tag and the backslash are looked for behind trailing blanks, but the two spaces must be
    // tested on the untrimmed line.
    const QStringView text = rtrim(line);
    if (text.endsWith(u'\\'))
        return {text.chopped(1), true};
    if (text.endsWith(u'>')) {
        for (const QStringView tag : breakTags) {
            if (text.endsWith(tag, Qt::CaseInsensitive))
                return {text.chopped(tag.size()), true};
        }
    }
    return {text, line.endsWith(u"  ")};
}

QString withLineBreaks(QString text)
{
    const QStringView source = text;
    QString result;
    qsizetype copied = 0;
    for (qsizetype at = source.indexOf(u'<'); at >= 0; at = source.indexOf(u'<', at + 1)) {
        for (const QStringView tag : breakTags) {
            // No tag is the beginning of another, so at most one matches at a position.
            if (source.sliced(at).startsWith(tag, Qt::CaseInsensitive)) {
                result.append(source.sliced(copied, at - copied)).append(u'\n');
                copied = at + tag.size();
            }
        }
    }
    // A tag found even at 0 moves copied past it, so 0 means that there was none.
    return copied == 0 ? text : result.append(source.sliced(copied));
}

} // namespace penvar::MarkdownLine
