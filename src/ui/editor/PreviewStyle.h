#pragma once

#include "ui/editor/PreviewRow.h"
#include "ui/theme/Theme.h"

#include <QFont>
#include <QMargins>

#include <array>

namespace penvar {

/// How one kind of row sets its text.
struct RowStyle {
    QFont font;
    QColor color;
    int lineSpacing = 0;
    QMargins padding;
    /// For inline markup, in the rows that have it.
    QFont codeFont;
    QFont italicFont;

    // Derived from the font.
    int ascent = 0;
    int linePitch = 0;
    qreal characterWidth = 0;
};

/// The fonts, colours and spacings of the preview at one base size.
class PreviewStyle {
public:
    PreviewStyle(const Theme& theme, qreal baseSize);

    const Theme& theme() const { return m_theme; }
    const RowStyle& of(PreviewRow::Kind kind) const { return m_rows[size_t(kind)]; }

private:
    Theme m_theme;
    std::array<RowStyle, size_t(PreviewRow::Kind::rule) + 1> m_rows;
};

} // namespace penvar
