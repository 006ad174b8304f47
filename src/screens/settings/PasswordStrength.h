#pragma once

#include <QString>

namespace penvar {

/// In user-perceived characters, for passwords and passphrases alike.
inline constexpr int shortestPassword = 8;

enum class PwStrength { tooShort, weak, medium, strong };

/// Advice only: nothing but the length keeps a password from being accepted.
PwStrength strength(const QString& password);

} // namespace penvar
