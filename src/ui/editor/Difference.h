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

/// Puts `replacement` in place of `count` items from `start` on.
template <typename T>
void splice(std::vector<T>& items, qsizetype start, qsizetype count, std::vector<T> replacement)
{
    const auto gap = items.erase(items.begin() + start, items.begin() + start + count);
    items.insert(gap, std::make_move_iterator(replacement.begin()), std::make_move_iterator(replacement.end()));
}

} // namespace penvar
