/*
 * Shows Markdown and puts off the work until it is painted. Observers store a new style or text in
 * pending members and ask for an update; painting then calls `layOutPage`, which applies them to
 * the page, keeps the reader's place and sets the scroll bar before anything is drawn. In a
 * scrolling view a large text goes through the parser instead, and its finished rows are taken at
 * the next layout. A view that does not scroll lays out at once, because its height depends on its
 * text.
 */
#include "ui/editor/MarkdownView.h"

#include "platform/Observed.h"
#include "ui/theme/Fonts.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace penvar {

namespace {

constexpr QRect captionArea(32, 12, 400, 13);
constexpr int scrollStep = 24;
/// A text of this many characters takes long enough to parse to be felt between two keys.
constexpr qsizetype backgroundParseSize = 4 << 20;

} // namespace

// The order of the members matters: `currentStyle` reads `m_options` while `m_page` is being
// built, and the parser is given the page.
MarkdownView::MarkdownView(Options options, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_options(std::move(options))
    , m_page(currentStyle())
    , m_parser(m_page, [this] { viewport()->update(); })
{
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(m_options.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setFocusPolicy(m_options.scrolls ? Qt::ClickFocus : Qt::NoFocus);
    verticalScrollBar()->setSingleStep(scrollStep);
    viewport()->setAutoFillBackground(false);
    // A scrolling view fills its whole background when painting. A transparent one does not, and
    // would show stale pixels if it claimed to be opaque.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, m_options.scrolls);
    if (!m_options.scrolls)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    const auto changed = [this] {
        if (!m_options.scrolls) {
            layOutPage();
            updateGeometry();
        }
        viewport()->update();
    };
    observe(this, [this, changed] {
        m_newStyle = currentStyle();
        m_caption = m_options.caption ? m_options.caption() : QString();
        changed();
    });
    const auto shown = [this] {
        return std::pair(m_options.source ? m_options.source() : QString(), m_options.markdown());
    };
    watch(this, shown, [this, changed](const std::pair<QString, QString>& text) {
        const auto& [source, markdown] = text;
        if (std::exchange(m_source, source) != source)
            startOver();
        // A view that does not scroll is as high as its text, which it must know at once.
        if (m_options.scrolls && (markdown.size() >= backgroundParseSize || m_parser.isBusy())) {
            // A text still waiting here is older than this one and must not be applied at the next
            // paint.
            m_newMarkdown.reset();
            m_parser.parse(markdown);
            return;
        }
        m_newMarkdown = markdown;
        changed();
    });
}

/// What is left of the text before is neither shown nor swapped in later, however long the new one takes to parse.
void MarkdownView::startOver()
{
    m_parser.drop();
    m_newMarkdown.reset();
    m_page.clear();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

int MarkdownView::heightForWidth(int width) const
{
    const QMargins space = margins();
    return m_page.heightForWidth(width - space.left() - space.right()) + space.top() + space.bottom();
}

QSize MarkdownView::sizeHint() const
{
    return m_options.scrolls ? QAbstractScrollArea::sizeHint() : QSize(0, heightForWidth(width()));
}

PreviewStyle MarkdownView::currentStyle() const
{
    const Theme look = m_options.theme ? m_options.theme() : theme();
    const qreal defaultSize = look.isCompact() ? 14 : 15;
    return {look, m_options.baseSize ? m_options.baseSize() : defaultSize};
}

QMargins MarkdownView::margins() const
{
    // QRect::bottom() is the last row inside, so the caption takes 12 + 13 - 1 + 1 = 25 pixels
    // above the padding. It takes them whenever the option is set, even if the text is empty.
    return m_options.padding + QMargins(0, m_options.caption ? captionArea.bottom() + 1 : 0, 0, 0);
}

int MarkdownView::layOutPage()
{
    QScrollBar& bar = *verticalScrollBar();
    const QMargins space = margins();
    const int viewHeight = viewport()->height();
    // The top at which the page's end meets the bottom of the view, but never above the start.
    // With 45 pixels of space above, 20 below, a page of 300 and a view of 600, -280 becomes -45,
    // and nothing can be scrolled.
    const auto lowestTop = [&] { return std::max(-space.top(), m_page.height() + space.bottom() - viewHeight); };

    // Counted from the first row, so it is negative while the space above the rows shows: with 45
    // pixels there, a bar at 0 gives -45.
    int top = bar.value() - space.top();
    // Has to be read before the changes below move the end. A value of 0 does not count as the
    // end, and a new text keeps the reader's place instead of following the end.
    const bool staysAtEnd = bar.value() > 0 && bar.value() == bar.maximum() && !m_newMarkdown && !m_parser.hasRows();
    // Style and width come before the text, so that new rows are estimated with the current ones.
    if (m_newStyle)
        top = m_page.setStyle(*std::exchange(m_newStyle, {}), top);
    top = m_page.setWidth(viewport()->width() - space.left() - space.right(), top);
    if (m_newMarkdown)
        top = m_page.setMarkdown(*std::exchange(m_newMarkdown, {}), top);
    m_parser.take([&](PreviewRows& rows, const Difference& change) { top = m_page.swapRows(rows, change, top); });

    // Measuring moves the ends of the page. Each round measures more rows, until the view lies between the ends.
    const auto bounded = [&] { return staysAtEnd ? lowestTop() : std::clamp(top, -space.top(), lowestTop()); };
    do
        top = m_page.layOutView(bounded(), viewHeight);
    while (top != bounded());

    // The range comes first, because a scroll bar clamps its value to the range it has.
    bar.setRange(0, lowestTop() + space.top());
    bar.setPageStep(viewHeight);
    bar.setValue(top + space.top());
    return top;
}

void MarkdownView::paintEvent(QPaintEvent* event)
{
    // Has to run before the lines below, which read the style and the scroll value that it may
    // change.
    const QPoint origin(margins().left(), -layOutPage());
    const Theme& look = m_page.style().theme();
    QPainter painter(viewport());
    if (m_options.scrolls)
        painter.fillRect(event->rect(), look.canvas);

    painter.setFont(Fonts::tracked(Fonts::mono(10), 1.2));
    painter.setPen(look.textMute);
    // Drawn in the viewport's coordinates, before the painter moves to the page's, so the scroll
    // offset is subtracted here.
    painter.drawText(captionArea.translated(0, -verticalScrollBar()->value()), Qt::TextDontClip, m_caption);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    m_page.draw(painter, event->rect().translated(-origin));
}

// QAbstractScrollArea handles the arrow and page keys itself, but not Home and End.
void MarkdownView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
    else if (event->key() == Qt::Key_End)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

} // namespace penvar
