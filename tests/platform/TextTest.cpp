/*
 * Checks the text helpers against tables of literal strings: trimming, stepping by user-perceived
 * characters, searching, ordering and decoding. Positions and lengths count UTF-16 units of the
 * text as given, so an emoji takes two or more. The grapheme tests join known pieces and expect
 * the same pieces back, forwards and backwards.
 */
#include "platform/Text.h"

namespace penvar {
namespace {

TEST(Text, TrimmingRemovesBlanksOfAnyWidthButNoLineBreaks)
{
    EXPECT_EQ(Text::trimBlanks("\t \u00a0a b\u3000"), "a b");
    EXPECT_EQ(Text::trimBlanks(" \na\r "), "\na\r");
    // Entries are trimmed and empty ones dropped, but a line break inside an entry stays.
    EXPECT_EQ(Text::splitList(u" a ,, ,b\nc,"), (QStringList{"a", "b\nc"}));
}

TEST(Text, StepsOverUserPerceivedCharactersInBothDirections)
{
    const QStringList pieces{
        "a", "e\u0301", "\r\n", "👨‍👩‍👧", "🇩🇪", "🇫🇷", "x" + QString(100, QChar(0x301)), "ß"};
    const QString text = pieces.join("");
    EXPECT_EQ(Text::graphemes(text), pieces);
    EXPECT_EQ(Text::graphemeCount(text), pieces.size());
    EXPECT_EQ(Text::prefix(text, 2), "ae\u0301");
    EXPECT_EQ(Text::prefix(text, 99), text);

    qsizetype end = text.size();
    for (const QString& piece : pieces | std::views::reverse) {
        EXPECT_EQ(Text::previousGrapheme(text, end), end - piece.size()) << piece.toStdString();
        end -= piece.size();
    }
}

TEST(Text, PairsFlagLettersFromTheStartOfTheirRunWhateverStandsBefore)
{
    const QList<QStringList> cases = {
        {"👦", "🇯🇵"},
        {"a", "🇯🇵"},
        {"😀", "🇩🇪", "🇫🇷"},
        {"©", "🇩🇪"},
        {"👨‍👩‍👧‍👦", "🇩🇪"},
        {"👨‍👩‍👧‍👦", "🇩🇪", "🇫🇷", "🇮"},
        {"x", "🇩🇪", "🇫"},
        {"🇩🇪", "🇫🇷", "🇮🇹", "🇪🇸"},
        {"👍🏽", "🇮🇹", "👍🏽"},
        {"🇩", "😀", "🇩🇪"},
        {"😀", "🇩🇪\u200d", "🇫"},
        {"e\u0301", "😀", "🇩🇪", "👨‍👩‍👧‍👦"},
    };
    for (const QStringList& pieces : cases) {
        const QString text = pieces.join("");
        const std::string label = text.toStdString();
        EXPECT_EQ(Text::graphemes(text), pieces) << label;
        QSet<qsizetype> boundaries{0};
        for (qsizetype end = 0; const QString& piece : pieces) {
            end += piece.size();
            boundaries.insert(end);
            EXPECT_EQ(Text::previousGrapheme(text, end), end - piece.size()) << label << " at " << end;
        }
        // Asks at each unit, including the middle of surrogate pairs and both ends of the text.
        for (qsizetype at = 0; at <= text.size(); ++at)
            EXPECT_EQ(Text::isGraphemeBoundary(text, at), boundaries.contains(at)) << label << " at " << at;
    }
}

TEST(Text, FindsCaselesslyAndCanonicallyWithoutFoldingAccents)
{
    // Matches are start and length and do not overlap. In the third case the emoji takes units 0
    // and 1 and the space 2, so the decomposed word starts at 3 with 5 units, and the composed one
    // at 9 with 4.
    const struct {
        QString text, query;
        QList<TextRange> matches;
    } cases[] = {
        {"aaaa", "aa", {{0, 2}, {2, 2}}},
        {"note NOTE", "Note", {{0, 4}, {5, 4}}},
        {"😀 Cafe\u0301 café cafe", "CAFÉ", {{3, 5}, {9, 4}}},
        {"Cafe\u0301 café cafe", "cafe", {{11, 4}}},
        {"Straße", "STRASSE", {{0, 6}}},
        {"a.c abc", ".", {{1, 1}}},
        {"abc", "", {}},
    };
    for (const auto& [text, query, matches] : cases)
        EXPECT_EQ(Text::findAll(text, query), matches) << text.toStdString();
}

TEST(Text, OrdersByCodePointAndRefusesBrokenUtf8)
{
    EXPECT_TRUE(Text::precedes(u"Z", u"a"));
    // In UTF-16 the second text starts with the surrogate 0xD835, which is below 0xFF21, so
    // comparing units would give the opposite order.
    EXPECT_TRUE(Text::precedes(u"\uff21", u"\U0001d400"));
    EXPECT_EQ(Text::decodeUtf8("Grüße"), "Grüße");
    EXPECT_FALSE(Text::decodeUtf8("Gr\xfc"));
    EXPECT_FALSE(Text::decodeUtf8("cut \xc3"));
}

TEST(Text, AFileIsUtf16ByItsMarkElseUtf8ElseLatin1)
{
    using namespace Qt::Literals;
    // Without a mark, zero bytes are plain UTF-8 characters. A lone 0xff is neither a whole mark
    // nor UTF-8, so it is read as Latin-1. Two literals are split before "e", which would
    // otherwise count as a hex digit of the escape.
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"\xff\xfeH\0\xe4\0\n\0=\xd8\0\xde"_ba, u"Hä\n😀"_s},
        {"\xfe\xff\0H\0\xe4\0\n\xd8=\xde\0"_ba, u"Hä\n😀"_s},
        {"Gr\xc3\xbc\xc3\x9f"
         "e"_ba,
            u"Grüße"_s},
        {"Gr\xfc\xdf"
         "e"_ba,
            u"Grüße"_s},
        {"H\0a\0"_ba, u"H\0a\0"_s},
        {"\xff"_ba, u"ÿ"_s},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(Text::decodeFile(bytes), text) << bytes.toHex().toStdString();
}

} // namespace
} // namespace penvar
