#pragma once

#include <QStringView>

#include <algorithm>
#include <ranges>
#include <vector>

namespace penvar {

/// What lies between the common beginning and the common end of two sequences.
struct Difference {
    qsizetype start = 0;
    qsizetype removed = 0;
    qsizetype added = 0;
};

Difference differenceOf(const std::ranges::sized_range auto& before, const std::ranges::sized_range auto& after)
{
    const auto [oldFrom, newFrom] = std::ranges::mismatch(before, after);
    const auto [oldTo, newTo] = std::mismatch(std::rbegin(before), std::make_reverse_iterator(oldFrom),
        std::rbegin(after), std::make_reverse_iterator(newFrom));
    return {oldFrom - before.begin(), oldTo.base() - oldFrom, newTo.base() - newFrom};
}

/// The difference of two texts, widened until it begins and ends between whole user-perceived characters of both.
/// Replacing the half of a surrogate pair, one letter of a flag or a letter without its marks would leave the
/// document with a character that is split between two pieces, which its keys no longer treat as one.
Difference differenceInCharacters(QStringView before, QStringView after);

/// Where a caret of the text before `change` stands in the text after it, as if the change had been typed there: after
/// the same character as before, or at the end of what replaced the stretch that it stood inside.
qsizetype caretThrough(const Difference& change, qsizetype caret);

/// The two ends of a selection, as `caretThrough` moves a caret. What the change replaced drops out of the selection,
/// so a selection that lay inside it becomes a caret at its end. The anchor stays the anchor.
struct SelectionEnds {
    qsizetype anchor = 0;
    qsizetype position = 0;

    bool operator==(const SelectionEnds&) const = default;
};
SelectionEnds selectionThrough(const Difference& change, SelectionEnds selection);

/// Puts `replacement` in place of `count` items from `start` on.
template <typename T>
void splice(std::vector<T>& items, qsizetype start, qsizetype count, std::vector<T> replacement)
{
    const auto gap = items.erase(items.begin() + start, items.begin() + start + count);
    items.insert(gap, std::make_move_iterator(replacement.begin()), std::make_move_iterator(replacement.end()));
}

} // namespace penvar
