#pragma once

#include <optional>

namespace penvar {

/// The answer to a search for one value. It is empty when there is no such value and also when the search itself
/// failed; whoever would do harm by confusing the two asks `failed`.
template <typename T>
struct Lookup : std::optional<T> {
    bool failed = false;

    static Lookup failure() { return {std::nullopt, true}; }
};

} // namespace penvar
