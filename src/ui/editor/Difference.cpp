#include "ui/editor/Difference.h"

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

} // namespace penvar
