#pragma once

#include <QStringList>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace penvar {

struct MDListItem {
    /// The text after the marker, with its continuation lines joined in.
    QString text;
    bool task = false;
    bool done = false;
    /// The running number of a numbered item, whatever digits were typed.
    std::optional<int> number;
    /// The nesting depth, 0 for the outermost level.
    int indent = 0;

    bool operator==(const MDListItem&) const = default;
};

struct MDHeading {
    int level = 1;
    QString text;
};

struct MDParagraph {
    QString text;
};

struct MDCode {
    QString text;
};

/// Bulleted, numbered and task items may be mixed in one list.
struct MDList {
    QList<MDListItem> items;
};

struct MDQuote {
    QStringList lines;
};

/// A row may have more or fewer cells than the header.
struct MDTable {
    QStringList headers;
    QList<QStringList> rows;
};

struct MDRule {};

using MDBlock = std::variant<MDHeading, MDParagraph, MDCode, MDList, MDQuote, MDTable, MDRule>;

namespace MarkdownParser {

/// Splits a note into blocks, in time linear in its length. Inline markup stays in the blocks' texts.
///
/// The dialect is deliberately smaller than CommonMark: blocks do not nest, and whatever is not understood is a
/// paragraph.
std::vector<MDBlock> parse(QStringView text);

/// Hands each block and the position of its first line to `take`, until that returns false. `from` is 0 or such a
/// position. A block depends on nothing before it, and on nothing after the first line of the next block.
void parseFrom(QStringView text, qsizetype from, const std::function<bool(qsizetype start, MDBlock block)>& take);

} // namespace MarkdownParser

} // namespace penvar
