#include "Figure.h"

#include "support/TestState.h"
#include "ui/editor/PreviewRow.h"

namespace penvar {
namespace {

constexpr qsizetype megabyte = 1 << 20;

QString repeatedTo(qsizetype size, const QString& piece)
{
    return piece.repeated(size / piece.size());
}

QString nestedLists(qsizetype size)
{
    QString staircase;
    for (int depth = 0; depth < 100; ++depth)
        staircase += QString(depth, ' ') + "- a\n";
    return repeatedTo(size, staircase);
}

/// Blocks and inline markup are parsed for a quarter and for a whole megabyte. Linear work takes four times as long,
/// quadratic work sixteen times; the target leaves room for the caches.
struct Growth {
    Growth(const std::string& name, const std::function<QString(qsizetype)>& make)
    {
        const auto parsing = [make](qsizetype size) {
            return [make, size](benchmark::State& state) {
                const QString text = make(size);
                for (auto _ : state)
                    benchmark::DoNotOptimize(PreviewRows().setMarkdown(text));
            };
        };
        const std::string quarter = "markdown/parse 256 KB of " + name;
        Figure(quarter, {}, parsing(megabyte / 4));
        Figure("markdown/parse 1 MB of " + name, {.times = 6, .of = quarter}, parsing(megabyte));
    }
};

const Growth growths[] = {
    {"a note", [](qsizetype size) { return sampleBody(0, size); }},
    {"[", [](qsizetype size) { return QString(size, '['); }},
    {"*", [](qsizetype size) { return QString(size, '*'); }},
    {"blank lines in a list", [](qsizetype size) { return QString("- a" + QString(size, '\n') + "- b"); }},
    {"nested lists", nestedLists},
    {"<br>", [](qsizetype size) { return repeatedTo(size, "<br>"); }},
};

} // namespace
} // namespace penvar
