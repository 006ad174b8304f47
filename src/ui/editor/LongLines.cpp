#include "ui/editor/LongLines.h"

#include "platform/Text.h"

namespace penvar::LongLines {

namespace {

/// How far before the longest block's end a better place to break is looked for.
constexpr qsizetype searchBack = 2048;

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

struct Break {
    qsizetype at = -1;
    Fit fit = Fit::none;
};

/// The best place in [from, last], nearest to `last` among equally good ones. Where no whole character ends there, the
/// first place after `last` where one does, before `end`; at -1 when there is none.
Break bestBreak(QStringView text, qsizetype from, qsizetype last, qsizetype end)
{
    Break best;
    int looks = 0;
    for (qsizetype at = last; at >= std::max(from, last - searchBack) && best.fit != Fit::lineBreak; --at) {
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

std::vector<qsizetype> blockBreaks(QStringView text, qsizetype lengthBefore)
{
    std::vector<qsizetype> breaks;
    // Where the current block begins, before the text when it goes on from what the block already holds.
    qsizetype blockStart = -lengthBefore;
    for (;;) {
        const qsizetype feed = text.indexOf(u'\n', std::max<qsizetype>(blockStart, 0));
        const qsizetype lineEnd = feed < 0 ? text.size() : feed;
        while (lineEnd - blockStart > longestBlock && std::max<qsizetype>(blockStart, 0) < lineEnd) {
            const qsizetype from = std::max<qsizetype>(blockStart, 0);
            const Break found = bestBreak(text, from, std::max(from, blockStart + longestBlock), lineEnd);
            // A block that holds text already rather grows, up to twice the bound, than parts what belongs together.
            const bool mayGrow = blockStart < 0 && lineEnd - blockStart <= 2 * longestBlock;
            if (found.at < 0 || (found.fit <= Fit::pairEnd && mayGrow))
                break;
            breaks.push_back(found.at);
            blockStart = found.at + 1;
        }
        if (feed < 0)
            return breaks;
        blockStart = feed + 1;
    }
}

} // namespace penvar::LongLines
