/*
 * Checks how a line is split into styled runs, by writing the runs as style<text> and comparing
 * strings.
 */
#include "markdown/MarkdownInline.h"

#include <gtest/gtest.h>

namespace penvar {
namespace {

std::string outline(const QString& text)
{
    // Indexed by the number of the style, so the order must follow the enum. Plain text has an
    // empty name.
    static const QStringList names{"", "bold", "code", "link", "italic"};
    QString result;
    for (const MDInlineRun& run : MarkdownInline::scan(text))
        result += names[int(run.style)] + '<' + run.text + '>';
    return result.toStdString();
}

TEST(MarkdownInline, PairsEachMarkerWithTheNearestCloser)
{
    // In "***a***" the first two stars open bold and the nearest pair closes it, which leaves one
    // star inside and one behind. In "**open" no pair closes, so the two stars enclose an empty
    // italic run.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"a **b** c", "<a >bold<b>< c>"},
        {"*a*_b_`c`[d](e)", "italic<a>italic<b>code<c>link<d>"},
        {"**a `b` _c_** `*d*`", "bold<a `b` _c_>< >code<*d*>"},
        {"**open", "italic<><open>"},
        {"a * b _ c ` d [", "<a * b _ c ` d [>"},
        {"***a***", "bold<*a><*>"},
        {"__a__", "italic<><a>italic<>"},
        {"2*3*4 a_b_c", "<2>italic<3><4 a>italic<b><c>"},
        {"[a] (b) [c](d", "<[a] (b) [c](d>"},
        {"[a] [b](c) []()", "<[a] >link<b>< >link<>"},
        {"[[a](b)", "link<[a>"},
        {"*️⃣ and *️⃣ *😀*", "<*️⃣ and *️⃣ >italic<😀>"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(outline(text), expected) << text;
}

} // namespace
} // namespace penvar
