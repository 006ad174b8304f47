/*
 * Turns a text into blocks in one pass over its lines. For each block parseFrom skips the blank
 * lines, notes the position and lets readBlock choose a reader by the first line. The readers
 * share one LineReader and must leave it on the first line that they did not use. As they use at
 * least one line, the loop comes to an end. Inline markup other than line break tags stays in the
 * texts.
 */
#include "markdown/MarkdownParser.h"

#include "markdown/MarkdownLine.h"
#include "platform/Text.h"

#include <algorithm>

namespace penvar {

namespace {

using namespace MarkdownLine;

constexpr QStringView fence = u"```";
constexpr int deepestHeading = 3;

/// A position in a text, read line by line. A carriage return before a line feed belongs to no line.
class LineReader {
public:
    LineReader(QStringView text, qsizetype from)
        : m_text(text)
        , m_next(from)
    {
        advance();
    }

    /// Where the current line begins.
    qsizetype position() const { return m_raw.begin() - m_text.begin(); }
    bool atEnd() const { return m_atEnd; }
    /// The current line, which is empty at the end.
    QStringView raw() const { return m_raw; }
    QStringView trimmed() const { return m_trimmed; }

    void advance()
    {
        // The text's size is still a valid start: an empty text, or one that ends in a line feed,
        // has a last empty line there. Once past it, m_next stays put, so advancing again at the
        // end does nothing.
        m_atEnd = m_next > m_text.size();
        if (m_atEnd) {
            m_raw = m_trimmed = {};
            return;
        }
        const qsizetype lineFeed = m_text.indexOf(u'\n', m_next);
        const qsizetype end = lineFeed < 0 ? m_text.size() : lineFeed;
        m_raw = m_text.sliced(m_next, end - m_next);
        if (lineFeed >= 0 && m_raw.endsWith(u'\r'))
            m_raw.chop(1);
        m_trimmed = Text::withoutBlanks(m_raw);
        m_next = end + 1;
    }

    /// Returns whether there was a blank line to skip.
    bool skipBlankLines()
    {
        const qsizetype before = m_next;
        while (!m_atEnd && m_trimmed.isEmpty())
            advance();
        return m_next != before;
    }

    QStringView peekTrimmed() const
    {
        // A copy runs ahead, so the current line of this reader stays as it is.
        LineReader ahead = *this;
        ahead.advance();
        return ahead.trimmed();
    }

private:
    QStringView m_text;
    QStringView m_raw;
    QStringView m_trimmed;
    qsizetype m_next = 0;
    bool m_atEnd = false;
};

/// Makes the items of one list from its lines.
class ListBuilder {
public:
    // Takes effect if the next line continues the item; a new item starts with an empty text and
    // so gets no separator.
    void addBlankLine() { m_hardBreak = true; }

    void addLine(QStringView line)
    {
        const QStringView content = ltrim(line);
        if (isListItem(content))
            startItem(content, depthOf(indentWidth(line)));
        else if (!m_items.isEmpty())
            appendText(content);
    }

    MDList finish()
    {
        for (MDListItem& item : m_items)
            item.text = withLineBreaks(std::move(item.text));
        return {std::move(m_items)};
    }

private:
    int depthOf(qsizetype width)
    {
        // Closes the levels that are as deep as this one or deeper, which keeps the widths rising
        // and makes their count the depth. Widths 0, 4, 2, 0 give depths 0, 1, 1, 0.
        while (!m_widths.empty() && m_widths.back() >= width)
            m_widths.pop_back();
        m_widths.push_back(width);
        return int(m_widths.size()) - 1;
    }

    void startItem(QStringView content, int depth)
    {
        // Drops the numbers of closed levels and starts new ones at 0, while a sibling's number
        // lives on. Numbered items at widths 0, 2, 2, 0, 2 become 1, 1, 2, 2, 1, whatever numerals
        // were written.
        m_numbers.resize(m_widths.size());
        MDListItem& item = m_items.emplace_back();
        item.indent = depth;
        // A list item has a space behind its marker, so indexOf finds one.
        QStringView text = ltrim(content.sliced(content.indexOf(u' ')));
        if (isOrdered(content)) {
            item.number = ++m_numbers.back();
        } else {
            constexpr QStringView openBox = u"[ ] ";
            item.done = text.startsWith(u"[x] ") || text.startsWith(u"[X] ");
            item.task = item.done || text.startsWith(openBox);
            // The ticked boxes are as long as the open one, so its size fits them all.
            if (item.task)
                text = text.sliced(openBox.size());
        }
        appendText(text);
    }

    void appendText(QStringView line)
    {
        QString& text = m_items.last().text;
        // The break asked for by the previous line is added once more text follows, so one at the
        // end of an item leaves nothing behind.
        if (!text.isEmpty())
            text += m_hardBreak ? u'\n' : u' ';
        const Ending ending = stripHardMarker(line);
        text += ending.text;
        m_hardBreak = ending.hard;
    }

    QList<MDListItem> m_items;
    /// The indentation and the running number of each open level.
    std::vector<qsizetype> m_widths;
    std::vector<int> m_numbers;
    bool m_hardBreak = false;
};

/// Returns 0 for a line that is no heading.
int headingLevel(QStringView line)
{
    int level = 0;
    while (level < deepestHeading && line.sliced(level).startsWith(u'#'))
        ++level;
    // "#### a" stops at level 3 with another "#" ahead instead of a space, so it is no heading.
    return line.sliced(level).startsWith(u' ') ? level : 0;
}

bool endsParagraph(QStringView line)
{
    // Wider than what readBlock accepts as a block: "#a" ends a paragraph and then begins one
    // itself. The empty line at the end of the text stops a paragraph too.
    return line.isEmpty() || line.startsWith(u'#') || line.startsWith(u'>') || line.startsWith(u'|')
        || line.startsWith(fence) || line == u"---" || isListItem(line);
}

QStringList cells(QStringView row)
{
    if (row.startsWith(u'|'))
        row = row.sliced(1);
    if (row.endsWith(u'|'))
        row.chop(1);
    QStringList result;
    for (const QStringView cell : row.tokenize(u'|'))
        result << Text::withoutBlanks(cell).toString();
    return result;
}

MDCode readCode(LineReader& lines)
{
    QString text;
    // Raw lines keep the indentation of the code. The rest of the opening fence line is dropped,
    // and an unclosed fence runs to the end of the text.
    for (lines.advance(); !lines.atEnd() && !lines.trimmed().startsWith(fence); lines.advance())
        text.append(lines.raw()).append(u'\n');
    lines.advance();
    text.chop(1);
    return {text};
}

MDQuote readQuote(LineReader& lines)
{
    MDQuote quote;
    for (; lines.trimmed().startsWith(u'>'); lines.advance())
        quote.lines << Text::withoutBlanks(lines.trimmed().sliced(1)).toString();
    return quote;
}

MDTable readTable(LineReader& lines)
{
    MDTable table{cells(lines.trimmed()), {}};
    // This steps onto the separator line, and the loop's first advance leaves it. Rows may have
    // more or fewer cells than the header.
    lines.advance();
    for (lines.advance(); lines.trimmed().startsWith(u'|'); lines.advance())
        table.rows << cells(lines.trimmed());
    return table;
}

/// Without a blank line between them, everything at the list's indentation belongs to it, even a heading or a fence.
MDList readList(LineReader& lines)
{
    const qsizetype base = indentWidth(lines.raw());
    ListBuilder list;
    while (true) {
        const bool afterBlank = lines.skipBlankLines();
        const qsizetype width = indentWidth(lines.raw());
        const bool isItem = isListItem(lines.trimmed());
        // After a blank line, text must be indented deeper than the first item, while an item may
        // also be level with it. Without one, an item belongs even when it is indented less.
        const bool belongs = afterBlank ? width > base || (isItem && width == base) : width >= base || isItem;
        if (lines.atEnd() || !belongs)
            return list.finish();
        if (afterBlank)
            list.addBlankLine();
        list.addLine(lines.raw());
        lines.advance();
    }
}

MDParagraph readParagraph(LineReader& lines)
{
    QString text;
    while (true) {
        const QStringView line = ltrim(lines.raw());
        lines.advance();
        // The next line tells whether this one is the last. If so, its trailing blanks go but a
        // final backslash stays, as there is no line to break to.
        if (endsParagraph(lines.trimmed())) {
            text += rtrim(line);
            return {withLineBreaks(std::move(text))};
        }
        const Ending ending = stripHardMarker(line);
        text.append(ending.text).append(ending.hard ? u'\n' : u' ');
    }
}

MDBlock readBlock(LineReader& lines)
{
    const QStringView line = lines.trimmed();
    if (line.startsWith(fence))
        return readCode(lines);
    if (const int level = headingLevel(line)) {
        lines.advance();
        return MDHeading{level, line.sliced(level + 1).toString()};
    }
    if (line == u"---" || line == u"***" || line == u"___") {
        lines.advance();
        return MDRule{};
    }
    if (line.startsWith(u'>'))
        return readQuote(lines);
    // A line with a pipe but no "---" below it falls through to the paragraph.
    if (line.startsWith(u'|') && lines.peekTrimmed().contains(u"---"))
        return readTable(lines);
    if (isListItem(line))
        return readList(lines);
    return readParagraph(lines);
}

} // namespace

void MarkdownParser::parseFrom(QStringView text, qsizetype from, const std::function<bool(qsizetype, MDBlock)>& take)
{
    LineReader lines(text, from);
    for (lines.skipBlankLines(); !lines.atEnd(); lines.skipBlankLines()) {
        const qsizetype start = lines.position();
        // The position counts from the start of the whole text, even if reading began later. When
        // take returns false, no further block is read.
        if (!take(start, readBlock(lines)))
            return;
    }
}

std::vector<MDBlock> MarkdownParser::parse(QStringView text)
{
    std::vector<MDBlock> blocks;
    parseFrom(text, 0, [&](qsizetype, MDBlock block) {
        blocks.push_back(std::move(block));
        return true;
    });
    return blocks;
}

} // namespace penvar
