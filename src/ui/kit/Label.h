#pragma once

#include "ui/kit/Painted.h"
#include "ui/kit/TextBlock.h"
#include "ui/kit/View.h"
#include "ui/theme/Fonts.h"

namespace penvar {

/// Shows plain text, never markup.
class Label : public Painted<> {
public:
    explicit Label(Caption text);

    /// As it is shown, before any ellipsis.
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_flow.maxLines != 1; }
    int heightForWidth(int width) const override;

private:
    friend class LabelView;

    void paint(QPainter& painter, const QRect&) override;
    QFont currentFont() const;
    void remeasure();

    Caption m_text;
    Bound<QFont> m_font{[] { return Fonts::text(13); }};
    Paint m_color = &Theme::text;
    TextFlow m_flow;
    qreal m_tracking = 0;
    bool m_upper = false;
    /// Wakes the measuring observer when a modifier changes the style.
    Observable m_restyled;
    mutable std::optional<QSize> m_naturalSize;
};

/// One line in `Fonts::text` at 13 and the theme's `text`, cut with an ellipsis when it lacks room.
class LabelView : public View {
public:
    explicit LabelView(Caption text);

    LabelView& font(Fonts::Maker maker, qreal size, QFont::Weight weight = QFont::Normal);
    LabelView& font(Bound<QFont> font);
    LabelView& color(Paint color);
    LabelView& tracking(qreal spacing);
    LabelView& upper();
    /// Breaks into as many lines as it needs, or into at most `maxLines`.
    LabelView& wrap(int maxLines = 0);
    LabelView& lineSpacing(qreal spacing);
    LabelView& elide(Qt::TextElideMode where);
    LabelView& align(Qt::Alignment align);

private:
    Label& restyled();

    Label* m_label;
};

inline LabelView label(Caption text)
{
    return LabelView(std::move(text));
}

} // namespace penvar
