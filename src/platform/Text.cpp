#include "platform/Text.h"

#include <QStringDecoder>
#include <QStringTokenizer>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace penvar::Text {

namespace {

/// Below the combining marks no two characters join, except a carriage return and its line feed.
constexpr char16_t firstCombiningMark = 0x300;
/// How far the search for a grapheme boundary looks at a time. The longest emoji take 15 units.
constexpr qsizetype graphemeWindow = 32;

bool isPlainBoundary(QStringView text, qsizetype position)
{
    if (position == 0 || position == text.size())
        return true;
    const char16_t before = text[position - 1].unicode();
    return before != u'\r' && before < firstCombiningMark && text[position].unicode() < firstCombiningMark;
}

/// Text reduced for caseless, canonical comparison.
struct FoldedText {
    static constexpr qsizetype insideGrapheme = -1;

    QString text;
    /// For each unit of `text`, and for its end: the position in the original, or `insideGrapheme`.
    QList<qsizetype> origins;
};

FoldedText fold(QStringView text)
{
    FoldedText folded;
    folded.text.reserve(text.size());
    folded.origins.reserve(text.size() + 1);
    for (qsizetype start = 0, end = 0; start < text.size(); start = end) {
        end = nextGrapheme(text, start);
        folded.origins.append(start);
        if (end == start + 1 && text[start].unicode() < 0x80) {
            folded.text += text[start].toLower();
            continue;
        }
        // The way through upper case expands "ß" and ligatures, which folding alone does not.
        const QString grapheme = text.sliced(start, end - start).toString();
        folded.text += normalized(grapheme.toLower().toUpper().toCaseFolded(), QString::NormalizationForm_D);
        folded.origins.resize(folded.text.size(), FoldedText::insideGrapheme);
    }
    folded.origins.append(text.size());
    return folded;
}

/// Whether a regional indicator begins at `at`.
bool isFlagLetterAt(QStringView text, qsizetype at)
{
    return at >= 0 && at < text.size() && isFlagLetter(scalarAt(text, at));
}

/// Qt's boundaries of user-perceived characters in a stretch of text, except between two regional indicators. There
/// Qt 6.4 loses count after an emoji, and parts 🇯🇵 in 👦🇯🇵, where Unicode pairs them up from the start of their run,
/// whatever stands before it.
class GraphemeFinder {
public:
    /// Looks at `text` from `start` to `end`. At `from`, which is not after `start`, a character surely begins.
    GraphemeFinder(QStringView text, qsizetype from, qsizetype start, qsizetype end)
        : m_text(text)
        , m_from(from)
        , m_start(start)
        , m_finder(QTextBoundaryFinder::Grapheme, text.sliced(start, end - start))
    {
    }

    bool isBoundary(qsizetype position)
    {
        if (const auto endsFlag = flagEndsAt(position))
            return *endsFlag;
        m_finder.setPosition(position - m_start);
        return m_finder.isAtBoundary();
    }

    /// The first boundary after `position`, which is one, or -1 when there is none before the end of the stretch.
    qsizetype boundaryAfter(qsizetype position)
    {
        m_finder.setPosition(position - m_start);
        for (qsizetype next = m_finder.toNextBoundary(); next >= 0; next = m_finder.toNextBoundary()) {
            // Qt may also pair the second letter of one flag with the first of the next.
            for (qsizetype at = position + 1; at < m_start + next; ++at) {
                if (flagEndsAt(at) == true)
                    return at;
            }
            position = m_start + next;
            if (flagEndsAt(position) != false)
                return position;
        }
        return -1;
    }

private:
    /// Where two regional indicators meet: whether one flag ends there.
    std::optional<bool> flagEndsAt(qsizetype position) const
    {
        if (position - 2 < m_from || !isFlagLetterAt(m_text, position - 2) || !isFlagLetterAt(m_text, position))
            return std::nullopt;
        qsizetype before = 1;
        while (position - 2 * (before + 1) >= m_from && isFlagLetterAt(m_text, position - 2 * (before + 1)))
            ++before;
        return before % 2 == 0;
    }

    QStringView m_text;
    qsizetype m_from;
    qsizetype m_start;
    QTextBoundaryFinder m_finder;
};

} // namespace

bool isBlank(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

bool isLineBreak(QChar character)
{
    return character.isSpace() && !isBlank(character);
}

bool isLetter(char32_t scalar)
{
    return QChar::isLetter(scalar) || (scalar >= 0x80 && QChar::category(scalar) == QChar::Number_Letter);
}

bool isNumber(char32_t scalar)
{
    return QChar::isNumber(scalar);
}

bool isFlagLetter(char32_t scalar)
{
    return scalar >= 0x1f1e6 && scalar <= 0x1f1ff;
}

QString trimBlanks(const QString& text)
{
    return withoutBlanks(text).toString();
}

QStringView withoutBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QStringList splitList(QStringView text)
{
    QStringList items;
    for (const QStringView piece : qTokenize(text, u',')) {
        if (const QStringView item = withoutBlanks(piece); !item.isEmpty())
            items.append(item.toString());
    }
    return items;
}

char32_t scalarAt(QStringView text, qsizetype position)
{
    const QChar unit = text[position];
    if (unit.isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[position + 1]);
    return unit.unicode();
}

qsizetype nextGrapheme(QStringView text, qsizetype position)
{
    if (isPlainBoundary(text, position + 1))
        return position + 1;
    for (qsizetype reach = graphemeWindow;; reach *= 2) {
        const qsizetype end = std::min(text.size(), position + reach);
        const qsizetype next = GraphemeFinder(text, position, position, end).boundaryAfter(position);
        // A boundary at the window's edge may be an artefact of the cut, which can also halve a surrogate pair.
        if (next >= 0 && (next < position + reach - 1 || end == text.size()))
            return next;
    }
}

qsizetype previousGrapheme(QStringView text, qsizetype position)
{
    // Flags pair up from the left, so go back to a character that surely stands alone and count forward from there.
    qsizetype start = position - 1;
    while (start > 0 && (text[start].unicode() >= firstCombiningMark || text[start] == u'\n'))
        --start;
    for (qsizetype next = nextGrapheme(text, start); next < position; next = nextGrapheme(text, next))
        start = next;
    return start;
}

bool isGraphemeBoundary(QStringView text, qsizetype position, qsizetype from)
{
    if (isPlainBoundary(text, position))
        return true;
    qsizetype start = std::max(from, position - graphemeWindow);
    if (start > from && text[start].isLowSurrogate())
        --start;
    const qsizetype end = std::min(text.size(), position + graphemeWindow);
    return GraphemeFinder(text, from, start, end).isBoundary(position);
}

qsizetype graphemeCount(QStringView text)
{
    // Written without an early end, so that the compiler takes many units at a time: a line may be very long.
    bool isPlain = true;
    for (const QChar unit : text)
        isPlain &= (unit.unicode() < firstCombiningMark) & (unit != u'\r');
    if (isPlain)
        return text.size();
    qsizetype count = 0;
    for (qsizetype position = 0; position < text.size(); position = nextGrapheme(text, position))
        ++count;
    return count;
}

QStringList graphemes(QStringView text)
{
    QStringList pieces;
    for (qsizetype start = 0, end = 0; start < text.size(); start = end) {
        end = nextGrapheme(text, start);
        pieces.append(text.sliced(start, end - start).toString());
    }
    return pieces;
}

QString prefix(QStringView text, qsizetype count)
{
    qsizetype end = 0;
    for (; count > 0 && end < text.size(); --count)
        end = nextGrapheme(text, end);
    return text.first(end).toString();
}

QString normalized(const QString& text, QString::NormalizationForm form)
{
    constexpr int highestPile = 30;
    QString result;
    qsizetype start = 0;
    int pile = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].isLowSurrogate())
            continue;
        pile = text[at].unicode() >= firstCombiningMark && QChar::isMark(scalarAt(text, at)) ? pile + 1 : 0;
        if (pile > highestPile) {
            result += text.sliced(start, at - start).normalized(form);
            start = at;
            pile = 1;
        }
    }
    return start == 0 ? text.normalized(form) : result + text.sliced(start).normalized(form);
}

bool precedes(QStringView a, QStringView b)
{
    // Surrogates stand for the highest code points, although they are not the highest units.
    const auto rank = [](QChar unit) { return unit.unicode() + (unit.isSurrogate() ? 0x10000 : 0); };
    return std::ranges::lexicographical_compare(a, b, {}, rank, rank);
}

QList<TextRange> findAll(QStringView text, QStringView query)
{
    if (query.isEmpty())
        return {};
    const FoldedText haystack = fold(text);
    const QString needle = fold(query).text;

    QList<TextRange> matches;
    for (qsizetype at = haystack.text.indexOf(needle); at >= 0; at = haystack.text.indexOf(needle, at)) {
        const qsizetype start = haystack.origins[at];
        const qsizetype end = haystack.origins[at + needle.size()];
        const bool whole = start != FoldedText::insideGrapheme && end != FoldedText::insideGrapheme;
        if (whole)
            matches.append({.location = start, .length = end - start});
        at += whole ? needle.size() : 1;
    }
    return matches;
}

std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    if (!bytes.isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

QString decodeFile(QByteArrayView bytes)
{
    constexpr QByteArrayView littleEndianMark("\xff\xfe");
    constexpr QByteArrayView bigEndianMark("\xfe\xff");
    for (const auto& [mark, encoding] :
        {std::pair(littleEndianMark, QStringConverter::Utf16LE), std::pair(bigEndianMark, QStringConverter::Utf16BE)}) {
        if (bytes.startsWith(mark))
            return QStringDecoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)(
                bytes.sliced(mark.size()));
    }
    if (auto utf8 = decodeUtf8(bytes))
        return *std::move(utf8);
    return QString::fromLatin1(bytes);
}

} // namespace penvar::Text
