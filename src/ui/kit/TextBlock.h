#pragma once

#include <QFont>
#include <QTextLayout>

namespace penvar {

struct TextFlow {
    /// The last line ends in an ellipsis when more text follows. 0 is no limit.
    int maxLines = 1;
    qreal lineSpacing = 0;
    Qt::Alignment align = Qt::AlignLeft;
    Qt::TextElideMode elide = Qt::ElideRight;
};

/// Plain text broken into lines of a given width, for labels and for painted rows.
class TextBlock {
public:
    TextBlock(const QString& text, const QFont& font, qreal width, const TextFlow& flow = {});

    /// Of the longest line and of all lines.
    QSize size() const;
    void paint(QPainter& painter, const QPointF& topLeft, const QColor& color) const;

private:
    struct Line {
        QString text;
        qreal width;
    };

    QFont m_font;
    qreal m_width;
    TextFlow m_flow;
    QList<Line> m_lines;
};

int lineHeight(const QFont& font);
int textWidth(const QString& text, const QFont& font);

/// One line, in the middle of the area's height and cut with an ellipsis at its width.
void paintText(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, const QColor& color,
    Qt::Alignment align = Qt::AlignLeft);

} // namespace penvar
