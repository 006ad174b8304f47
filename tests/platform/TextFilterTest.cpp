/*
 * Checks which texts a filter phrase matches, by a table of pairs moved through a longer text and
 * by a sweep over single UTF-16 units. Case and composed or decomposed spelling make no
 * difference, while accents do: "ba" is not found in "Bär" in either spelling.
 */
#include "platform/TextFilter.h"

#include <gtest/gtest.h>

namespace penvar {
namespace {

TEST(TextFilter, IgnoresCaseAndSpellingWhereverThePhraseLies)
{
    const std::tuple<QString, QString, bool> cases[] = {
        {"x", "", true},
        {"x", "X", true},
        {"Größe ÄNDERN", "größe än", true},
        {"ПРИВЕТ 🙂", "привет 🙂", true},
        {"eins\nzwei", "eins\n", true},
        {"eins zwei", "eins\n", false},
        {"aXbXc", "aYbYc", false},
        {"Straße", "strasse", false},
        {"STRA\u1E9EE", "straße", true},
        {"BA\u0308R", "bär", true},
        {"Bär", "ba\u0308r", true},
        {"Bär", "ba", false},
        {"Ba\u0308r", "ba", false},
        {"5 \u212A", "5 k", true},
        {"\u0130zmir", "i\u0307zmir", true},
        {"\u1112\u1161\u11AB", "한", true},
        {"\U00010400", "\U00010428", true},
    };
    for (const auto& [text, phrase, matches] : cases) {
        const TextFilter filter(phrase);
        // The text is read in blocks, so a match is moved across their borders.
        for (int before = 0; before < 70; ++before) {
            // With nothing after it the match ends the text, and with 70 dots it lies inside.
            for (const int after : {0, 70}) {
                ASSERT_EQ(filter.matches(QString(before, u'.') + text + QString(after, u'.')), matches)
                    << text.toStdString() << " after " << before;
            }
        }
    }
    EXPECT_FALSE(TextFilter("longer").matches(u"long"));
}

TEST(TextFilter, FindsEveryCharacterByItself)
{
    // Starts after the null character and includes lone surrogates. The bound must stay below
    // 0xffff, since a 16-bit counter would wrap to 0 and loop forever.
    for (char16_t unit = 1; unit < 0xffff; ++unit) {
        const QString text = QChar(unit);
        ASSERT_TRUE(TextFilter(text).matches(text)) << std::hex << int(unit);
    }
}

} // namespace
} // namespace penvar
