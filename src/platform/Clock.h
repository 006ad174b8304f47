#pragma once

#include <chrono>
#include <functional>

namespace penvar {

/// A point in time: seconds since 1970.
using Timestamp = double;

/// Tells the time. It is handed to whatever dates a row, so that tests can stop or skew it.
using Clock = std::function<Timestamp()>;

inline Timestamp systemTime()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace penvar
