#include "platform/TextFilter.h"

#include "platform/Text.h"

#include <algorithm>
#include <bitset>

namespace penvar {

namespace {

/// The inner loops run over this many units without a branch, which lets the compiler use vector instructions.
constexpr qsizetype blockSize = 32;
/// The capital I with a dot, whose lower case is two units long.
constexpr char16_t firstIrregular = 0x130;

QString folded(const QString& text)
{
    return Text::normalized(text.toLower());
}

/// Whether folding does more to a unit than to exchange a capital for its small letter.
bool foldsIrregularly(char16_t unit)
{
    const auto within = [unit](char16_t first, char16_t last) { return unit >= first && unit <= last; };
    const bool isVariationSelector = within(0xfe00, 0xfe0f);
    const bool isHangulSyllable = within(0xac00, 0xd7a3);
    const bool beginsEmoji = within(0xd83c, 0xd83e);
    const bool isJoiningJamo = within(0x1161, 0x11c2);
    if (isVariationSelector || isHangulSyllable || beginsEmoji)
        return false;

    const QChar character(unit);
    const QChar small = character.toLower();
    return character.isMark() || character.isHighSurrogate() || isJoiningJamo
        || (small != character && small.toUpper() != character)
        || (character.decompositionTag() == QChar::Canonical && folded(character) != small);
}

/// Most of western text: Latin letters, dashes and quotation marks. All of these are regular.
bool isCommon(char16_t unit)
{
    return (unit < firstIrregular) | ((unit >= 0x2010) & (unit <= 0x2026));
}

bool isIrregular(char16_t unit)
{
    static const auto table = [] {
        std::bitset<0x10000> units;
        for (size_t code = firstIrregular; code < units.size(); ++code)
            units[code] = foldsIrregularly(char16_t(code));
        return units;
    }();
    return table[unit];
}

/// Whether `holds` is true for a position below `count`. It is asked only in blocks where `mayHold` is true for one.
bool anyPosition(qsizetype count, auto mayHold, auto holds)
{
    const auto anyBetween = [&](qsizetype first, qsizetype end) {
        for (qsizetype at = first; at < end; ++at) {
            if (mayHold(at) && holds(at))
                return true;
        }
        return false;
    };
    qsizetype start = 0;
    for (; start + blockSize <= count; start += blockSize) {
        quint16 candidates = 0;
#pragma GCC unroll 4
        for (qsizetype offset = 0; offset < blockSize; ++offset)
            candidates += mayHold(start + offset);
        if (candidates > 0 && anyBetween(start, start + blockSize))
            return true;
    }
    return anyBetween(start, count);
}

bool hasIrregularUnit(QStringView text)
{
    const char16_t* units = text.utf16();
    return anyPosition(
        text.size(), [=](qsizetype at) { return !isCommon(units[at]); },
        [=](qsizetype at) { return isIrregular(units[at]); });
}

/// Tests one place of the phrase, in either case, for a match that would start at a given position of the text.
auto probe(QStringView text, QStringView phrase, qsizetype place)
{
    return [units = text.utf16() + place, small = phrase[place].unicode(), capital = phrase[place].toUpper().unicode()](
               qsizetype at) { return (units[at] == small) | (units[at] == capital); };
}

} // namespace

TextFilter::TextFilter(const QString& phrase)
    : m_phrase(folded(phrase))
{
}

bool TextFilter::matches(QStringView text) const
{
    if (isEmpty())
        return true;
    return hasIrregularUnit(text) ? folded(text.toString()).contains(m_phrase) : matchesUnitByUnit(text);
}

bool TextFilter::matchesUnitByUnit(QStringView text) const
{
    const qsizetype length = m_phrase.size();
    if (text.size() < length)
        return false;
    const auto first = probe(text, m_phrase, 0);
    const auto middle = probe(text, m_phrase, length / 2);
    const auto last = probe(text, m_phrase, length - 1);
    return anyPosition(
        text.size() - length + 1, [=](qsizetype at) { return first(at) & middle(at) & last(at); },
        [&](qsizetype at) {
            return std::ranges::equal(text.sliced(at, length), m_phrase, {}, [](QChar unit) { return unit.toLower(); });
        });
}

} // namespace penvar
