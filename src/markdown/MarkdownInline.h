#pragma once

#include <QList>
#include <QString>

namespace penvar {

enum class MDInlineStyle { plain, bold, code, link, italic };

struct MDInlineRun {
    QString text;
    MDInlineStyle style = MDInlineStyle::plain;

    bool operator==(const MDInlineRun&) const = default;
};

using MDInlineRuns = QList<MDInlineRun>;

namespace MarkdownInline {

/// Splits a block's text into styled runs, in time linear in its length.
///
/// Markup does not nest: a marker pairs with the nearest closer, and what lies between them is taken literally. A
/// marker without a closer is ordinary text, but an unclosed "**" reads as an empty italic run. Of a link only the
/// label is kept.
MDInlineRuns scan(const QString& text);

} // namespace MarkdownInline

} // namespace penvar
