/*
 * Checks how a password is rated by its length and by the kinds of characters in it.
 */
#include "screens/settings/PasswordStrength.h"

namespace penvar {
namespace {

TEST(PasswordStrength, CountsCharactersAndTheirUnicodeCategories)
{
    using enum PwStrength;
    // A joined family counts as one character: "aB3!", the family and "ab" make 7, one short of
    // the 8 in "abcdefG1".
    const std::pair<QString, PwStrength> cases[] = {{"aB3!aB3", tooShort},
        {"aB3!👨‍👩‍👧‍👦ab", tooShort}, {"        ", weak}, {"abcdefghijkl", weak},
        {"12345678901", weak}, {"123456789012", medium}, {"abcdefG1", medium}, {"abcdeG1 ", strong},
        {"äöüßéñÄ٣", medium}, {"abcdefǅ1", medium}, {"abcdefg1e\u0301", weak}, {"abcdef1𐐨", weak},
        {"abcdef1🙂", medium}};
    for (const auto& [password, expected] : cases)
        EXPECT_EQ(strength(password), expected) << password.toStdString();
}

} // namespace
} // namespace penvar
