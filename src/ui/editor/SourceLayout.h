#pragma once

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

namespace penvar {

/// Sets plain text in evenly spaced lines, and breaks a paragraph into lines only when it is looked at.
///
/// Qt's rich-text layout walks the whole document at every key, and its plain-text layout knows neither line spacing
/// nor scrolling by pixels. Here every block carries a line count, estimated until the block is laid out, and the
/// document's own index of those counts turns a block into a height and back in logarithmic time.
class SourceLayout : public QAbstractTextDocumentLayout {
public:
    static constexpr QSize inset{20, 12};
    static constexpr int lineSpacing = 5;
    static constexpr int caretWidth = 2;

    explicit SourceLayout(QTextDocument* document);

    int linePitch() const { return m_pitch; }

    /// Lays out what a view of `height` shows from `top` on. Estimates give way to real line counts, which moves the
    /// text; the result is the `top` at which it seems to stand still. The caret's block stands still before any other.
    int layOutView(int top, int height, const QTextBlock& caretBlock);

    /// The caret is drawn in the palette's accent for links, since a palette has no colour for it.
    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame*) const override { return {{}, documentSize()}; }
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void readMetrics();
    void ensureLaidOut(QTextBlock block) const;
    int topOf(const QTextBlock& block) const;
    QTextBlock blockAt(qreal y) const;
    void drawBlock(QPainter& painter, const QTextBlock& block, const PaintContext& context) const;
    void drawSelection(QPainter& painter, const QTextBlock& block, int start, int end, const QBrush& brush) const;
    void drawCaret(QPainter& painter, const QTextBlock& block, const PaintContext& context) const;
    void drawBreak(QPainter& painter, const QTextBlock& block) const;
    qreal advanceOf(const QString& character) const;

    qreal m_textWidth = 1;
    qreal m_characterWidth = 1;
    int m_pitch = 1;
    int m_baseline = 0;
    /// The document's line count when its size was last announced.
    mutable int m_lineCount = 0;
};

} // namespace penvar
