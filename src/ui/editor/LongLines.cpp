#include "ui/editor/LongLines.h"

#include "platform/Text.h"

namespace penvar::LongLines {

namespace {

/// How much before the longest block's end a better place to break is looked for.
constexpr qsizetype searchBack = 2048;
/// Below it no character is a symbol, nor a picture then.
constexpr char16_t firstPicture = 0x2000;
constexpr char32_t zeroWidthJoiner = 0x200d;

/// How far a break keeps the user-perceived characters around it whole, from worst to best. At `clusterEnd` the
/// separator is the last unit of a character that began before it, whose other units then have to enter as stand-ins.
enum class Fit { none, parting, clusterEnd, pairEnd, anywhere, punctuation, space, lineBreak };

/// How many places near the bound are looked at closely for a better break once a whole character's end is found, so
/// that a line in which none is better stays quick.
constexpr int closeLooks = 8;

bool clingsToTheOneBefore(QChar character)
{
    return character.isMark() || character.isLowSurrogate() || character == QChar(0x200d) || character == QChar(0x200c);
}

Fit fitAt(QStringView text, qsizetype at)
{
    const QChar character = text[at];
    const QChar next = at + 1 < text.size() ? text[at + 1] : QChar(u' ');
    if (character == u'\r')
        return next == u'\n' ? Fit::none : Fit::lineBreak;
    if (character == QChar::LineSeparator || character == QChar::ParagraphSeparator)
        return Fit::lineBreak;
    // The second half of a pair enters as the separator, and the first as a stand-in at the end of the block before, so
    // the editor keeps both together as it does CR LF.
    if (character.isHighSurrogate())
        return next.isLowSurrogate() ? Fit::none : Fit::parting;
    if (character.isLowSurrogate() && at > 0 && text[at - 1].isHighSurrogate())
        return Fit::pairEnd;
    if (character.isSurrogate() || clingsToTheOneBefore(character) || clingsToTheOneBefore(next))
        return Fit::parting;
    if (character.isSpace())
        return Fit::space;
    return character.isPunct() ? Fit::punctuation : Fit::anywhere;
}

/// What a break at `at`, which `fitAt` gave `fit`, is once the characters around it are looked at.
Fit lookedAtClosely(QStringView text, qsizetype from, qsizetype at, Fit fit)
{
    if (!Text::isGraphemeBoundary(text, at + 1, from))
        return Fit::parting;
    const qsizetype separatorStart = fit == Fit::pairEnd ? at - 1 : at;
    return fit > Fit::clusterEnd && Text::isGraphemeBoundary(text, separatorStart, from) ? fit : Fit::clusterEnd;
}

/// Whether a picture starts at `scalar`, which follows `before` and a run of `flagLetters` regional indicators. The
/// second letter of a flag, a skin tone and what follows a joiner belong to the picture before them.
bool startsPicture(char32_t scalar, char32_t before, qsizetype flagLetters, const IsPicture& isPicture)
{
    if (scalar < firstPicture || QChar::category(scalar) != QChar::Symbol_Other || !isPicture)
        return false;
    if (Text::isFlagLetter(scalar) && flagLetters % 2 == 1)
        return false;
    return before != zeroWidthJoiner && isPicture(scalar);
}

/// Calls `fill(at, amount)` with what each code point of [start, end) fills, as long as it returns true. `start` is
/// where a character begins.
void walk(QStringView text, qsizetype start, qsizetype end, const IsPicture& isPicture, const auto& fill)
{
    qsizetype flagLetters = 0;
    char32_t before = 0;
    for (qsizetype at = start; at < end;) {
        // Most text is made of such units, and a line may have millions of them.
        if (text[at].unicode() < firstPicture) {
            if (!fill(at, 1))
                return;
            flagLetters = 0;
            before = text[at++].unicode();
            continue;
        }
        const char32_t scalar = Text::scalarAt(text, at);
        const qsizetype units = QChar::requiresSurrogates(scalar) ? 2 : 1;
        if (!fill(at, units + (startsPicture(scalar, before, flagLetters, isPicture) ? pictureWeight : 0)))
            return;
        flagLetters = Text::isFlagLetter(scalar) ? flagLetters + 1 : 0;
        before = scalar;
        at += units;
    }
}

/// The first place in [start, end) at which a character no longer fits into `room` after those from `start` on, or
/// `end` when all of them fit.
qsizetype fullAt(QStringView text, qsizetype start, qsizetype end, qsizetype room, const IsPicture& isPicture)
{
    qsizetype full = end;
    qsizetype filled = 0;
    walk(text, start, end, isPicture, [&](qsizetype at, qsizetype amount) {
        filled += amount;
        if (filled > room)
            full = at;
        return filled <= room;
    });
    return full;
}

struct Break {
    qsizetype at = -1;
    Fit fit = Fit::none;
};

/// The best place in [first, last], nearest to `last` among equally good ones. Where no whole character ends there, the
/// first place after `last` where one does, before `end`; at -1 when there is none. At `from`, not after `first`, a
/// character surely begins.
Break bestBreak(QStringView text, qsizetype from, qsizetype first, qsizetype last, qsizetype end)
{
    Break best;
    int looks = 0;
    for (qsizetype at = last; at >= first && best.fit != Fit::lineBreak; --at) {
        Fit fit = fitAt(text, at);
        const Fit atMost = fit == Fit::parting ? Fit::clusterEnd : fit;
        if (atMost <= best.fit)
            continue;
        // A line break stands alone in every writing. A character may be made of more pieces than there are looks.
        if (fit != Fit::lineBreak) {
            if (looks >= closeLooks && best.fit >= Fit::clusterEnd)
                continue;
            ++looks;
            fit = lookedAtClosely(text, from, at, fit);
        }
        if (fit > best.fit)
            best = {at, fit};
    }
    if (best.fit >= Fit::clusterEnd)
        return best;
    // The block rather grows by the rest of a character that reaches over the bound than parts it.
    for (qsizetype at = last + 1; at + 1 < end; ++at) {
        if (Text::isGraphemeBoundary(text, at + 1, from))
            return {at, Fit::clusterEnd};
    }
    return {};
}

} // namespace

qsizetype weightOf(QStringView text, const IsPicture& isPicture)
{
    qsizetype weight = 0;
    walk(text, 0, text.size(), isPicture, [&](qsizetype, qsizetype amount) {
        weight += amount;
        return true;
    });
    return weight;
}

std::vector<qsizetype> blockBreaks(QStringView text, qsizetype weightBefore, const IsPicture& isPicture)
{
    std::vector<qsizetype> breaks;
    // Where the current block's part of the text begins, and how much of the block is filled before it.
    qsizetype from = 0;
    qsizetype filled = weightBefore;
    for (;;) {
        const qsizetype feed = text.indexOf(u'\n', from);
        const qsizetype lineEnd = feed < 0 ? text.size() : feed;
        for (;;) {
            const qsizetype last = fullAt(text, from, lineEnd, longestBlock - filled, isPicture);
            if (last == lineEnd)
                break;
            const qsizetype first = fullAt(text, from, last, longestBlock - searchBack - filled, isPicture);
            const Break found = bestBreak(text, from, first, last, lineEnd);
            // A block that holds text already rather grows, up to twice the bound, than parts what belongs together.
            const bool mayGrow =
                filled > 0 && fullAt(text, from, lineEnd, 2 * longestBlock - filled, isPicture) == lineEnd;
            if (found.at < 0 || (found.fit <= Fit::pairEnd && mayGrow))
                break;
            breaks.push_back(found.at);
            from = found.at + 1;
            filled = 0;
        }
        if (feed < 0)
            return breaks;
        from = feed + 1;
        filled = 0;
    }
}

} // namespace penvar::LongLines
