/*
 * Builds the text style for every kind of row from a theme and a base size, then measures its font
 * once so that layouts can reuse the numbers.
 */
#include "ui/editor/PreviewStyle.h"

#include "ui/theme/Fonts.h"

#include <QFontMetricsF>

namespace penvar {

namespace {

RowStyle withMarkup(qreal size, const QColor& color, int lineSpacing, QMargins padding = {})
{
    return {Fonts::text(size), color, lineSpacing, padding, Fonts::mono(size - 2.5), Fonts::textItalic(size)};
}

// Kinds built without `withMarkup` have no code or italic font. That suits them because their text
// comes as plain runs; a kind with inline markup needs both.
RowStyle styleOf(PreviewRow::Kind kind, const Theme& theme, qreal base)
{
    using enum PreviewRow::Kind;
    // Sizes are written for a base of 16: at base 20, 26 becomes 32.5.
    const auto scaled = [base](qreal sizeAt16) { return base * sizeAt16 / 16; };
    constexpr QMargins cellPadding(12, 7, 12, 7);
    switch (kind) {
    case heading1: return {Fonts::display(scaled(26), QFont::ExtraBold), theme.text};
    case heading2: return {Fonts::display(scaled(19), QFont::Bold), theme.text};
    case heading3: return {Fonts::tracked(Fonts::display(scaled(14), QFont::DemiBold), 0.5), theme.cyan};
    case paragraph: return withMarkup(base, theme.bodyText(), 6);
    case code: return {Fonts::mono(scaled(12.5)), theme.bodyText(), 0, {18, 16, 18, 16}};
    case listItem: return withMarkup(base, theme.bodyText(), 4);
    case quote: return withMarkup(base, theme.textDim, 5, {21, 10, 18, 10});
    case tableHeader: return {Fonts::tracked(Fonts::mono(scaled(11)), 0.5), theme.textDim, 0, cellPadding};
    case tableRow: return withMarkup(scaled(13), theme.bodyText(), 0, cellPadding);
    case rule: return {Fonts::text(base), theme.border};
    }
    Q_UNREACHABLE();
}

} // namespace

PreviewStyle::PreviewStyle(const Theme& theme, qreal baseSize)
    : m_theme(theme)
{
    // The index doubles as the kind, so `rule` must stay the last enumerator.
    for (size_t kind = 0; kind < m_rows.size(); ++kind) {
        RowStyle& row = m_rows[kind] = styleOf(PreviewRow::Kind(kind), theme, baseSize);
        const QFontMetricsF metrics(row.font);
        row.ascent = qRound(metrics.ascent());
        // Whole pixels keep the lines evenly spaced. `heightOf` takes the spacing off again below
        // the last line.
        row.linePitch = qRound(metrics.height()) + row.lineSpacing;
        const QString sample = "Notizen and other plain text ";
        row.characterWidth = metrics.horizontalAdvance(sample) / qreal(sample.size());
    }
}

} // namespace penvar
