/*
 * Paints the palette's entries into a single widget instead of making a widget for each row. All
 * geometry follows from one fixed row height: itemRect() places a row by its index, and the
 * minimum height grows with the number of entries. An entry is fetched from the search items while
 * its row is painted, so no copy of the list is kept here.
 */
#include "screens/sidebar/PaletteRows.h"

#include "ui/kit/Paint.h"
#include "ui/kit/TextBlock.h"
#include "ui/theme/Fonts.h"

namespace penvar {

namespace {

constexpr qreal corner = 10;
constexpr int badgeEdge = 24;
constexpr int spacing = 13;
constexpr QMargins padding(12, 10, 12, 10);
// 10 + 24 + 10 = 44 pixels, so row 3 starts at 132. itemRect() and the minimum height must both
// use this value.
constexpr int rowHeight = padding.top() + badgeEdge + padding.bottom();

void paintBadge(QPainter& painter, const QRect& square, bool isCommand)
{
    constexpr qreal badgeCorner = 7;
    if (isCommand) {
        paintPlate(painter, square, badgeCorner, theme().gradient);
        paintText(painter, square, "⌘", Fonts::mono(11), Qt::white, Qt::AlignHCenter);
    } else {
        paintPlate(painter, square, badgeCorner, theme().surface2, theme().border);
        paintText(painter, square, "¶", Fonts::mono(12), theme().cyan, Qt::AlignHCenter);
    }
}

} // namespace

PaletteRows::PaletteRows(const SearchItems& items)
    : PaintedItems(corner)
    , m_items(items)
{
    setObjectName("paletteRows");
    // A click must leave the focus in the search field, since the search bar closes the palette
    // when the field loses it.
    setFocusPolicy(Qt::NoFocus);
    // Spares the screen behind the card a repaint at every key.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Gives the scroll area its range: seven entries need 308 pixels.
    observe(this, [this] { setMinimumHeight(int(count()) * rowHeight); });
}

QRect PaletteRows::itemRect(qsizetype index) const
{
    // The card's outline takes one pixel of the margin.
    return QRect(0, int(index) * rowHeight, width(), rowHeight).adjusted(margin - 1, 0, 1 - margin, 0);
}

void PaletteRows::paint(QPainter& painter, const QRect& exposed)
{
    // The widget is declared opaque, so Qt does not clear the background. Without this fill, old
    // rows would remain visible under the new ones.
    painter.fillRect(exposed, theme().surface);
    PaintedItems::paint(painter, exposed);
    if (count() == 0) {
        constexpr int clearance = 22;
        const QFont font = Fonts::text(13);
        paintText(painter, QRect(0, clearance, width(), lineHeight(font)), loc("Nichts gefunden", "No results"), font,
            theme().textMute, Qt::AlignHCenter);
    }
}

void PaletteRows::paintItem(QPainter& painter, qsizetype index, bool hovered)
{
    // The selection goes before the hover, so a row that is both gets only the selection's plate.
    const QRect row = itemRect(index);
    if (index == m_items.selectedIndex())
        paintPlate(painter, row, corner, Color::faded(theme().primary, 0.18), Color::faded(theme().primary, 0.45));
    else if (hovered)
        paintPlate(painter, row, corner, theme().surface2);

    const PaletteItem item = m_items.at(index);
    QRect room = row.marginsRemoved(padding);
    paintBadge(painter, {room.topLeft(), QSize(badgeEdge, badgeEdge)}, item.isCommand);
    room.setLeft(room.left() + badgeEdge + spacing);
    if (!item.hint.isEmpty()) {
        const QFont font = Fonts::mono(11);
        // The hint takes at most half of the room, so a long notebook name cannot squeeze out the
        // label. With 287 pixels left beside the badge, it gets 143 at most.
        const int hintWidth = std::min(textWidth(item.hint, font), room.width() / 2);
        paintText(painter, room.adjusted(room.width() - hintWidth, 0, 0, 0), item.hint, font, theme().textMute,
            Qt::AlignRight);
        // The label ends 13 pixels before the hint, and uses the full room when there is none.
        room.setRight(room.right() - hintWidth - spacing);
    }
    paintText(painter, room, item.label, Fonts::text(14, QFont::DemiBold), theme().text);
}

} // namespace penvar
