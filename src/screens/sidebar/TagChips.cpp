/*
 * Draws the sidebar's tags as clickable capsules that wrap into lines, and opens a popover with
 * the notes of a tag on a click. Measuring has two cached stages: measure() gives each chip its
 * size from the text, and places() flows those sizes into rectangles for one width. The height,
 * the hit areas and the painting read those same rectangles, so they agree.
 */
#include "screens/sidebar/TagChips.h"

#include "screens/sidebar/TagResultsView.h"
#include "ui/kit/FlowLayout.h"
#include "ui/kit/Popover.h"
#include "ui/kit/TextBlock.h"
#include "ui/theme/Fonts.h"

namespace penvar {

namespace {

constexpr int spacing = 7;
constexpr QMargins padding(10, 4, 10, 4);

QFont chipFont()
{
    return Fonts::mono(11);
}

} // namespace

TagChips::TagChips(AppState& state)
    : PaintedItems(capsule)
    , m_state(state)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName("Tags");
    observe(this, [this] {
        m_sizes();
        updateGeometry();
    });
}

int TagChips::heightForWidth(int width) const
{
    const QList<QRect>& chips = places(width);
    // QRect::bottom() is the last row inside the rectangle: a chip at top 0 with a height of 20
    // has bottom 19, and the widget needs 20.
    return chips.isEmpty() ? 0 : chips.last().bottom() + 1;
}

void TagChips::paintItem(QPainter& painter, qsizetype index, bool hovered)
{
    const QRect chip = itemRect(index);
    paintPlate(painter, chip, capsule, hovered ? theme().surface2 : theme().surface, theme().border);
    paintText(painter, chip.marginsRemoved(padding), "#" + m_state.sidebarTags()[index], chipFont(),
        hovered ? theme().text : theme().textDim);
}

void TagChips::activate(qsizetype index)
{
    const QString tag = m_state.sidebarTags()[index];
    Popover* popover = Popover::show(this, itemRect(index), new TagResultsView(m_state, tag), Qt::RightEdge);
    // The popover closes by itself when its tag leaves the list, for instance after a sync.
    onChange(
        popover, [this, tag] { return m_state.sidebarTags().contains(tag); }, [popover] { popover->close(); });
}

QList<QSize> TagChips::measure()
{
    const QFont font = chipFont();
    // The old widths are taken out and those of the present tags put back, so the cache does not
    // grow with tags that are gone.
    QHash<QString, int> known = std::exchange(m_textWidths, {});
    if (std::exchange(m_measuredFont, font) != font)
        known.clear();

    const int height = lineHeight(font);
    QList<QSize> sizes;
    for (const QString& tag : m_state.sidebarTags()) {
        const int width = known.contains(tag) ? known[tag] : textWidth("#" + tag, font);
        m_textWidths.insert(tag, width);
        sizes << QSize(width, height).grownBy(padding);
    }
    // places() compares only the width, so without this reset new sizes at an unchanged width
    // would keep the old rectangles.
    m_placedWidth.reset();
    return sizes;
}

const QList<QRect>& TagChips::places(int width) const
{
    // Read before the width is compared, because a stale m_sizes runs measure() here, and that
    // resets m_placedWidth.
    const QList<QSize>& sizes = m_sizes();
    if (std::exchange(m_placedWidth, width) != width) {
        Flow flow(width, spacing);
        m_places.clear();
        // A chip wider than the widget is cut to its width: 300 in a widget of 200 becomes 200.
        for (const QSize& size : sizes)
            m_places << flow.place(size.boundedTo({width, size.height()}));
    }
    return m_places;
}

} // namespace penvar
