/*
 * Defines the choices of look, each enumeration paired with the texts that `rawValue` and
 * `fromRawValue` convert it to and from.
 */
#pragma once

#include "model/RawValue.h"

namespace penvar {

enum class Appearance { light, dark };
template <>
inline constexpr std::array rawValues<Appearance>{"light", "dark"};

enum class Skin { neon, macOS };
// Position ties a text to its case, so both lists must keep one order. Matching is exact: "neon"
// does not give `Skin::neon`.
template <>
inline constexpr std::array rawValues<Skin>{"Neon", "macOS"};

enum class Accent { magenta, cyan, violett };
template <>
inline constexpr std::array rawValues<Accent>{"Magenta", "Cyan", "Violett"};

enum class Density { comfortable, compact };
template <>
inline constexpr std::array rawValues<Density>{"Komfortabel", "Kompakt"};

/// Which decoy the boss key shows.
enum class BossStyle { spreadsheet, lcars };
template <>
inline constexpr std::array rawValues<BossStyle>{"spreadsheet", "lcars"};

} // namespace penvar
