/*
 * Floats a card with the palette's rows over the window, together with a separate shadow widget
 * below it. Both are placed in the window's coordinates, so the card follows the bar by listening
 * to the moves and resizes of the bar and its ancestors. A change of query or selection scrolls
 * the highlighted row towards the middle, gliding or at once. The shadow is shown, hidden, placed
 * and deleted along with the card.
 */
#include "screens/sidebar/SearchDropdown.h"

#include "screens/sidebar/PaletteRows.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Kit.h"
#include "ui/theme/Glow.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace penvar {

namespace {

constexpr QSize cardSize(360, 380);
constexpr qreal corner = 12;
constexpr int distanceFromBar = 6;
constexpr int shadowRadius = 30;
constexpr int shadowDrop = 14;
constexpr int glideMilliseconds = 120;
// makeShadow() takes this off its own rectangle to find the card's outline, and hangUnder() adds
// it to the card's geometry. Both must use the same value, or the glow no longer fits the card.
const Insets shadowReach(glowReach(shadowRadius));

QWidget* makeShadow(QWidget* window)
{
    QWidget* shadow = drawing({}, [](QPainter& painter, const QWidget& self) {
        QPainterPath card;
        card.addRoundedRect(self.rect().marginsRemoved(shadowReach), corner, corner);
        paintGlow(painter, card, "palette", Color::faded(Qt::black, 0.5), shadowRadius);
    }).widget();
    shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // setParent() leaves the widget hidden; the card's showEvent() makes it visible.
    shadow->setParent(window);
    return shadow;
}

} // namespace

SearchDropdown::SearchDropdown(const SearchItems& items, QWidget* bar)
    : Painted(bar->window())
    , m_shadow(makeShadow(bar->window()))
{
    setObjectName("palette");
    setFixedSize(cardSize);
    // A click on the card must not reach the window behind it.
    setAttribute(Qt::WA_NoMousePropagation);
    auto* rows = new PaletteRows(items);
    scrolling(rows).as(m_area).padding(1, PaletteRows::margin).attachTo(this);

    m_glide.setEasingCurve(QEasingCurve::OutQuad);
    // A style that reports no animation time gives a duration of 0, and scrollToMiddle() then
    // jumps.
    m_glide.setDuration(style()->styleHint(QStyle::SH_Widget_Animation_Duration) > 0 ? glideMilliseconds : 0);
    connect(&m_glide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // New key values can change the animation's current value while it is stopped. Only a
        // running glide may move the scroll bar.
        if (m_glide.state() == QAbstractAnimation::Running)
            m_area->verticalScrollBar()->setValue(value.toInt());
    });
    // The query is part of the pair because a new one can change the rows while the index stays at
    // 0.
    onChange(
        this, [&items] { return std::pair(items.query(), items.selectedIndex()); },
        [this, rows, &items] { scrollToMiddle(rows->itemRect(items.selectedIndex())); });

    // A move of any ancestor shifts the bar within the window without an event for the bar itself.
    for (QWidget* part = bar; !part->isWindow(); part = part->parentWidget())
        onEvent(this, part, {QEvent::Move, QEvent::Resize}, [this, bar](QEvent&) { hangUnder(bar); });
    hangUnder(bar);
    m_shadow->stackUnder(this);
    show();
}

SearchDropdown::~SearchDropdown()
{
    // The shadow is a child of the window, so it would outlive the card.
    delete m_shadow;
}

void SearchDropdown::paint(QPainter& painter, const QRect&)
{
    paintPlate(painter, rect(), corner, theme().surface, theme().border);
}

void SearchDropdown::hideEvent(QHideEvent*)
{
    if (m_shadow)
        m_shadow->hide();
}

void SearchDropdown::showEvent(QShowEvent*)
{
    m_shadow->show();
}

void SearchDropdown::hangUnder(const QWidget* bar)
{
    // Aligns the right ends: under a bar 520 wide, the card of 360 starts at 160. A narrower bar
    // than the card gives a negative offset, and the card reaches out to the left.
    move(bar->mapTo(window(), QPoint(bar->width() - width(), bar->height() + distanceFromBar)));
    m_shadow->setGeometry(geometry().marginsAdded(shadowReach).translated(0, shadowDrop));
}

void SearchDropdown::scrollToMiddle(const QRect& row)
{
    QScrollBar* position = m_area->verticalScrollBar();
    // For row 10, with its centre at 461, and a viewport 368 high, the target is 461 - 184 = 277.
    // Rows near the ends are held at 0 or the maximum.
    const int target = std::clamp(row.center().y() - m_area->viewport()->height() / 2, 0, position->maximum());
    // The new glide starts from where the stopped one has got to, so quick key presses do not make
    // the list jump back.
    m_glide.stop();
    m_glide.setKeyValues({{0, position->value()}, {1, target}});
    if (m_glide.duration() > 0)
        m_glide.start();
    else
        position->setValue(target);
}

} // namespace penvar
