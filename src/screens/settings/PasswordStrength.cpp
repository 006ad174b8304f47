/*
 * Rates a password by its length and by the kinds of characters it mixes.
 */
#include "screens/settings/PasswordStrength.h"

#include "platform/Text.h"

#include <algorithm>

namespace penvar {

PwStrength strength(const QString& password)
{
    constexpr int longPassword = 12;
    const qsizetype length = Text::graphemeCount(password);
    if (length < shortestPassword)
        return PwStrength::tooShort;

    // Whole code points, so that a character beyond 16 bits is not tested as two surrogates.
    const QList<uint> scalars = password.toUcs4();
    const auto has = [&](auto test) { return std::ranges::any_of(scalars, test); };
    const bool mixesCase = has([](char32_t scalar) { return QChar::isLower(scalar); })
        && has([](char32_t scalar) { return QChar::isUpper(scalar) || QChar::isTitleCase(scalar); });
    const bool hasDigit = has([](char32_t scalar) { return QChar::isDigit(scalar); });
    // A combining mark belongs to its letter and is no symbol, but a space counts as one.
    const bool hasSymbol =
        has([](char32_t scalar) { return !QChar::isLetterOrNumber(scalar) && !QChar::isMark(scalar); });

    // "abcdefgh1234" gets one point for 12 characters and one for digits: medium. With "!" added
    // it is strong.
    const int score = (length >= longPassword) + mixesCase + hasDigit + hasSymbol;
    return score < 2 ? PwStrength::weak : score == 2 ? PwStrength::medium : PwStrength::strong;
}

} // namespace penvar
