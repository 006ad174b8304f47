#include "platform/Difference.h"

#include "platform/Text.h"

namespace penvar {

Difference differenceInCharacters(QStringView before, QStringView after)
{
    Difference change = differenceOf(before, after);
    const auto isWholeAt = [&](qsizetype inBefore, qsizetype inAfter) {
        return Text::isGraphemeBoundary(before, inBefore) && Text::isGraphemeBoundary(after, inAfter);
    };
    // Before the start and after the end both texts are the same, so both widen by as many units.
    while (!isWholeAt(change.start, change.start)) {
        --change.start;
        ++change.removed;
        ++change.added;
    }
    while (!isWholeAt(change.start + change.removed, change.start + change.added)) {
        ++change.removed;
        ++change.added;
    }
    return change;
}

qsizetype caretThrough(const Difference& change, qsizetype caret)
{
    if (caret <= change.start)
        return caret;
    if (caret >= change.start + change.removed)
        return caret + change.added - change.removed;
    return change.start + change.added;
}

SelectionEnds selectionThrough(const Difference& change, SelectionEnds selection)
{
    if (selection.anchor == selection.position) {
        const qsizetype caret = caretThrough(change, selection.position);
        return {caret, caret};
    }
    const qsizetype replacedEnd = change.start + change.removed;
    const qsizetype shift = change.added - change.removed;
    // Text put in just before the first character or just after the last is no part of the selection.
    const auto first = [&](qsizetype start) {
        if (start < change.start)
            return start;
        return start < replacedEnd ? change.start + change.added : start + shift;
    };
    const auto last = [&](qsizetype end) {
        if (end <= change.start)
            return end;
        return end <= replacedEnd ? change.start : end + shift;
    };
    const bool isForward = selection.anchor < selection.position;
    const qsizetype start = first(std::min(selection.anchor, selection.position));
    const qsizetype end = last(std::max(selection.anchor, selection.position));
    if (end <= start)
        return {start, start};
    return isForward ? SelectionEnds{start, end} : SelectionEnds{end, start};
}

} // namespace penvar
