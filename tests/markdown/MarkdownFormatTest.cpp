/*
 * Checks the edits that put Markdown marks into a text, and the building of links. A case holds
 * text and selection in one string; edited takes it apart, applies the edit and marks the new
 * selection, so one comparison covers both.
 */
#include "markdown/MarkdownFormat.h"

#include <gtest/gtest.h>

namespace penvar {
namespace {

/// Applies an edit to a text whose selection is written between « and », and returns the result in the same notation.
std::string edited(QString text, const auto& makeEdit)
{
    // Removing the opening mark leaves its index as the start of the selection. In "x «word» y"
    // the marks are at 2 and 7, so the length is 7 - 2 - 1 = 4.
    const qsizetype start = text.indexOf(u'«');
    const TextRange selection{start, text.indexOf(u'»') - start - 1};
    text.remove(u'«').remove(u'»');
    const TextEdit edit = makeEdit(text, selection);
    text.replace(edit.range.location, edit.range.length, edit.replacement);
    // The closing mark goes in first, since inserting the opening one would shift the end.
    return text.insert(edit.selection.end(), u'»').insert(edit.selection.location, u'«').toStdString();
}

TEST(MarkdownFormat, WrapsTheSelectionOrInsertsASample)
{
    using enum MarkdownFormat;
    // With an empty selection, a line format starts a new line unless the caret is already at the
    // start of one. Otherwise its mark goes before the line in which the selection starts.
    const std::tuple<MarkdownFormat, const char*, const char*> cases[] = {
        {bold, "ab«»c", "ab**«fett»**c"},
        {bold, "**«😀»**", "****«😀»****"},
        {italic, "x «word» y", "x *«word»* y"},
        {code, "«»", "`«Code»`"},
        {heading1, "«»", "# «Überschrift»"},
        {heading1, "«# a\nb»", "# «# a\nb»"},
        {heading2, "abc«»", "abc\n## «Überschrift»"},
        {heading3, "a\nb«c»d", "a\n### b«c»d"},
        {quote, "abc\n«»", "abc\n> «Zitat»"},
        {quote, "a«\nb»", "> a«\nb»"},
        {link, "x«abc»", "x[«Text»](https://)"},
        {list, "a«»", "a\n- Punkt\n  - Unterpunkt\n- Punkt«»"},
        {checkbox, "ab«»c", "ab\n- [ ] «»c"},
    };
    for (const auto& [format, before, after] : cases) {
        const auto command = std::bind_front(MarkdownEdits::format, format);
        EXPECT_EQ(edited(before, command), after);
    }
}

TEST(MarkdownFormat, CompletesTheAddressOfALink)
{
    // The row with %1 and %2 fails if one value is filled into a pattern that already holds the
    // other.
    const std::tuple<QString, QString, const char*> cases[] = {
        {"x", "", "[https://x](https://x)"},
        {" x\u00a0", "a]b ", "[a]b](https://x)"},
        {"ftp://x", "a", "[a](ftp://x)"},
        {"mailto:y", "a", "[a](mailto:y)"},
        {"tel:1", "a", "[a](tel:1)"},
        {"#top", "a", "[a](#top)"},
        {"x/%1", "%2", "[%2](https://x/%1)"},
        {" \t", "a", ""},
    };
    for (const auto& [address, description, expected] : cases)
        EXPECT_EQ(MarkdownEdits::linkMarkdown(address, description).toStdString(), expected);
}

} // namespace
} // namespace penvar
