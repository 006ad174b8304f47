/*
 * Checks how Markdown text is divided into blocks. The parsed blocks are written in a compact
 * notation by the visitor Outline and joined with spaces, so that a case is a pair of strings.
 * Each case is parsed twice, once with LF and once with CR LF.
 */
#include "markdown/MarkdownParser.h"

#include <gtest/gtest.h>

namespace penvar {
namespace {

/// Writes blocks in a short notation. A list item is its depth as dots, its marker and its text.
struct Outline {
    QString operator()(const MDHeading& block) const { return QString("h%1(%2)").arg(block.level).arg(block.text); }
    QString operator()(const MDParagraph& block) const { return "p(" + block.text + ')'; }
    QString operator()(const MDCode& block) const { return "code(" + block.text + ')'; }
    QString operator()(const MDQuote& block) const { return "quote(" + block.lines.join(';') + ')'; }
    QString operator()(const MDRule&) const { return "rule"; }

    QString operator()(const MDList& block) const
    {
        QStringList items;
        for (const MDListItem& item : block.items) {
            // The order of the tests matters: a number wins over a checkbox, and done is asked
            // before task, so that a ticked item is not shown as open.
            const QString marker = item.number ? QString::number(*item.number)
                : item.done                    ? "☑"
                : item.task                    ? "☐"
                                               : "•";
            items << QString(item.indent, '.') + marker + item.text;
        }
        return "list(" + items.join(';') + ')';
    }

    QString operator()(const MDTable& block) const
    {
        QStringList rows{block.headers.join(',')};
        for (const QStringList& row : block.rows)
            rows << row.join(',');
        return "table(" + rows.join(';') + ')';
    }
};

std::string outline(const QString& text)
{
    QStringList blocks;
    for (const MDBlock& block : MarkdownParser::parse(text))
        blocks << std::visit(Outline{}, block);
    return blocks.join(' ').toStdString();
}

/// Every case must read the same with either kind of line end.
void expectOutlines(std::initializer_list<std::pair<QString, const char*>> cases)
{
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(outline(text), expected) << text.toStdString();
        // The expected text stays the same, so CR LF must come out as a plain line feed even
        // inside a code block.
        EXPECT_EQ(outline(QString(text).replace("\n", "\r\n")), expected) << "with CR LF: " << text.toStdString();
    }
}

TEST(MarkdownParser, ReadsHeadingsRulesQuotesAndCode)
{
    // Four hashes, four hyphens and a hash without text are ordinary text. A line of three hyphens
    // ends a paragraph and is a rule, while three stars right after text are joined to it. A code
    // block that is never closed runs to the end of the text.
    expectOutlines({
        {"", ""},
        {"\n \t\u00a0\n", ""},
        {"# a\n  ## b #\n###  c", "h1(a) h2(b #) h3( c)"},
        {"#### a\n#b\n# ", "p(#### a) p(#b) p(#)"},
        {"---\n***\n___\n----", "rule rule rule p(----)"},
        {"a\n---\nb\n***", "p(a) rule p(b ***)"},
        {"> a\n>\n >b\n\n> c\nd", "quote(a;;b) quote(c) p(d)"},
        {"```cpp\n  a\n\n# b\n ```\nc", "code(  a\n\n# b) p(c)"},
        {"```\n```", "code()"},
        {"a\n```\nb\n", "p(a) code(b\n)"},
    });
}

TEST(MarkdownParser, JoinsTheLinesOfAParagraph)
{
    // Two spaces, a backslash or a br tag keep the line break; other lines are joined with a
    // space. A backslash on the last line has no break to make and stays. A lone CR does not end a
    // line.
    expectOutlines({
        {" a \n\tb\n\nc", "p(a b) p(c)"},
        {"a  \nb\\\nc<BR>\nd<br />\ne\\", "p(a\nb\nc\nd\ne\\)"},
        {"a<br/>b <b> c<br>", "p(a\nb <b> c\n)"},
        {"a\n1.\n-\n1.5 b", "p(a 1. - 1.5 b)"},
        {"a\rb", "p(a\rb)"},
    });
}

TEST(MarkdownParser, ReadsTables)
{
    // The second line decides: without a row of hyphens the pipes are plain text. Empty cells are
    // kept, so "| 1 || 3" gives three.
    expectOutlines({
        {"| a | b |\n|:--|---|\n| 1 || 3\n|\nc", "table(a,b;1,,3;) p(c)"},
        {"| a\n---", "table(a)"},
        {"| a\n| b", "p(| a) p(| b)"},
    });
}

TEST(MarkdownParser, NestsAndRenumbersLists)
{
    // Numbers are counted afresh, whatever is written: 3, 7 and ² become 1, 2 and 3. A bullet at
    // the same depth does not restart the count, but a return to the outer level restarts the
    // inner one. "[ ]" needs a space behind it to be a checkbox, and is plain text in a numbered
    // item.
    expectOutlines({
        {"3. a\n7. b\n². c", "list(1a;2b;3c)"},
        {"1. a\n  - b\n  1. c\n1. d\n\t1. e", "list(1a;.•b;.1c;2d;.1e)"},
        {"1. a\n* b\n1. c", "list(1a;•b;2c)"},
        {"- a\n    - b\n  - c", "list(•a;.•b;.•c)"},
        {"  - a\n- b\nc", "list(•a;•b) p(c)"},
        {"- [ ] a\n- [X] b\n- [ ]\n- [x] \n1. [ ] c", "list(☐a;☑b;•[ ];☑;1[ ] c)"},
        {"- - -", "list(•- -)"},
    });
}

TEST(MarkdownParser, ContinuesAndEndsLists)
{
    // Without a blank line between, even "# b" or a bare hyphen continues the item. After blank
    // lines, an indented line still belongs to it, and an unindented one ends the list.
    expectOutlines({
        {"- a\n# b\n-\n- \nc", "list(•a # b -;•c)"},
        {"- a  \nb\\\nc<br>\nd<Br/>e", "list(•a\nb\nc\nd\ne)"},
        {"- a\n\n\n  b\n\n- c\n\n", "list(•a\nb;•c)"},
        {"- a\n\nb\n\n# c", "list(•a) p(b) h1(c)"},
        {"  - a\n\n- b", "list(•a) list(•b)"},
    });
}

} // namespace
} // namespace penvar
