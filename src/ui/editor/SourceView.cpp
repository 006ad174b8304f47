/*
 * Joins a text edit to a SourceLayout and keeps the visible text in place while line counts
 * change. Scrolling and text changes lead to layOutView(), which has the layout wrap what is in
 * view and corrects the scroll bar. Changes that rewrap everything, such as a resize or a new
 * font, go through keepingPlace(), which holds layOutView() off until they are done. Both share
 * m_isLayingOut as their guard against re-entry.
 */
#include "ui/editor/SourceView.h"

#include "platform/Observed.h"
#include "ui/editor/SourceLayout.h"
#include "ui/theme/Color.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace penvar {

namespace {

constexpr int indicatorMilliseconds = 600;

QPalette paletteFor(const Theme& theme)
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, theme.bodyText());
    palette.setColor(QPalette::Highlight, Color::faded(theme.primary, theme.isDark() ? 0.36 : 0.24));
    palette.setColor(QPalette::Link, theme.primary);
    return palette;
}

} // namespace

SourceView::SourceView(QWidget* parent)
    : QTextEdit(parent)
{
    auto* document = new QTextDocument(this);
    m_layout = new SourceLayout(document);
    // The layout is a child of the document and lives as long as it does, so m_layout must not be
    // deleted here.
    document->setDocumentLayout(m_layout);
    setDocument(document);
    setAcceptRichText(false);
    setCursorWidth(SourceLayout::caretWidth);
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    observe(this, [this] { setPalette(paletteFor(theme())); });
    connect(this, &QTextEdit::textChanged, this, &SourceView::layOutView);

    m_indicator.setStartValue(1.0);
    m_indicator.setEndValue(0.0);
    m_indicator.setDuration(indicatorMilliseconds);
    m_indicator.setEasingCurve(QEasingCurve::InCubic);
    connect(&m_indicator, &QVariantAnimation::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void SourceView::setFontSize(qreal size)
{
    keepingPlace([&] { setFont(Fonts::source(size)); });
    verticalScrollBar()->setSingleStep(m_layout->linePitch());
}

void SourceView::revealCaret()
{
    const int room = SourceLayout::inset.height() + SourceLayout::lineSpacing;
    const QRect caret = cursorRect().adjusted(0, -room, 0, room);
    QScrollBar& bar = *verticalScrollBar();
    if (caret.top() < 0)
        bar.setValue(bar.value() + caret.top());
    else if (caret.bottom() > viewport()->height())
        bar.setValue(bar.value() + std::min(caret.top(), caret.bottom() - viewport()->height()));
}

void SourceView::indicateSelection()
{
    // The find bar floats over the first lines.
    const int room = 2 * m_layout->linePitch();
    const int y = cursorRect().center().y();
    if (y < room || y > viewport()->height() - room)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + y - viewport()->height() / 2);
    // Starting an animation that is still running does nothing, so it is stopped first to flash
    // again at full strength.
    m_indicator.stop();
    m_indicator.start();
}

void SourceView::keepingPlace(const std::function<void()>& change)
{
    QScrollBar& bar = *verticalScrollBar();
    const bool wasAtTop = bar.value() == 0;
    const bool sawCaret = viewport()->rect().contains(cursorRect());
    QTextCursor top = cursorForPosition({0, 0});
    const int position = top.position();
    const int offset = cursorRect(top).top();
    {
        // The change may fire textChanged or scroll, and both call layOutView(). It has to return
        // at once there, as the scroll value does not fit the new text yet.
        const QScopedValueRollback paused(m_isLayingOut, true);
        change();
    }
    // The text may have become shorter than the position noted before the change.
    top.setPosition(std::min(position, document()->characterCount() - 1));
    // Laid out later, the caret's block could move the view.
    m_layout->blockBoundingRect(textCursor().block());
    const int shift = cursorRect(top).top() - offset;
    bar.setValue(wasAtTop ? 0 : bar.value() + shift);
    layOutView();
    // A caret that was out of sight before stays there, so that a reader who scrolled away is not
    // pulled back to it.
    if (sawCaret && !viewport()->rect().contains(cursorRect()))
        revealCaret();
}

void SourceView::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (m_indicator.state() != QAbstractAnimation::Running || !textCursor().hasSelection())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Color::faded(palette().color(QPalette::Link), m_indicator.currentValue().toReal()), 2));
    painter.drawRoundedRect(indicatorFrame(), 4, 4);
}

QRect SourceView::indicatorFrame() const
{
    QTextCursor start = textCursor();
    start.setPosition(start.selectionStart());
    QRect frame = cursorRect(start) | cursorRect();
    if (frame.height() > m_layout->linePitch() + SourceLayout::lineSpacing) {
        frame.setLeft(SourceLayout::inset.width());
        frame.setRight(viewport()->width() - SourceLayout::inset.width());
    }
    return frame.adjusted(-3, -3, 1, 3);
}

void SourceView::resizeEvent(QResizeEvent* event)
{
    keepingPlace([&] { QTextEdit::resizeEvent(event); });
}

void SourceView::scrollContentsBy(int dx, int dy)
{
    QTextEdit::scrollContentsBy(dx, dy);
    layOutView();
}

void SourceView::layOutView()
{
    if (m_isLayingOut)
        return;
    const QScopedValueRollback busy(m_isLayingOut, true);
    QScrollBar& bar = *verticalScrollBar();
    // Asked before anything is laid out, since real line counts can raise the maximum. A value of
    // 0 does not count as the end, though it equals the maximum when all the text fits.
    const bool staysAtEnd = bar.value() > 0 && bar.value() == bar.maximum();
    const int linesBefore = document()->lineCount();
    int top = 0;
    // Moving the bar can bring blocks into view that still have estimates, and the bar may clamp
    // the value it is given. The layout is asked again until its answer is where the bar stands.
    do {
        top = m_layout->layOutView(bar.value(), viewport()->height(), textCursor().block());
        bar.setValue(staysAtEnd ? bar.maximum() : top);
    } while (bar.value() != top);
    if (document()->lineCount() != linesBefore)
        viewport()->update();
}

} // namespace penvar
