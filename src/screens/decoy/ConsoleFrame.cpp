/*
 * Lays out the console's top and bottom strips. Header and footer each cut their strip off the
 * Room passed by reference, which leaves the rest to the caller. Still parts are painted at once,
 * while the clocks and the blinking dot are added to canvas.motions and drawn later, frame by
 * frame.
 */
#include "platform/Dates.h"
#include "screens/decoy/ConsoleMotions.h"
#include "screens/decoy/ConsoleRegions.h"
#include "ui/kit/Paint.h"

namespace penvar::ConsoleRegions {

namespace {

constexpr qreal spacing = 18;

/// Sets each digit in a cell of the same width, so that a running clock stands still.
class TabularText {
public:
    explicit TabularText(const Lettering& lettering)
        : m_lettering(lettering)
    {
        // The widest digit sets the cell for all ten, so none is wider than its cell.
        for (const QChar digit : QString("0123456789"))
            m_digitWidth = std::max(m_digitWidth, lettering.width(digit));
    }

    qreal width(const QString& text) const
    {
        qreal total = 0;
        for (const QChar character : text)
            total += cellWidth(character);
        return total;
    }

    void paint(QPainter& painter, Room room, const QString& text) const
    {
        for (const QChar character : text)
            m_lettering.paint(painter, room.cutLeft(cellWidth(character)), character, Qt::AlignHCenter);
    }

private:
    // Other characters keep their own width. With digit cells of 20 and a colon of 8, "00:00:00"
    // and "11:11:11" both take 6 × 20 + 2 × 8 = 136.
    qreal cellWidth(QChar character) const { return character.isDigit() ? m_digitWidth : m_lettering.width(character); }

    Lettering m_lettering;
    qreal m_digitWidth = 0;
};

void titleBlock(ConsoleCanvas& canvas, Room& room, const Lettering& title, const Lettering& subtitle)
{
    const QString name = "PERSONAL INFORMATION MANAGER";
    Room block = room.cutLeft(title.width(name), spacing);
    canvas.write(block.cutTop(title.height(), 6), name, title);
    canvas.write(block, "PENVAR · LCARS ZUGRIFF · DEEP SPACE 9", subtitle);
}

void clockBlock(ConsoleCanvas& canvas, Room& room, const Clock& clock)
{
    const Lettering caption{12, LC::dim, 3};
    const Lettering date{32, LC::orange, 0, QFont::Bold};
    const TabularText dateText(date);
    const TabularText timeText({44, LC::orange, 0, QFont::Bold});
    // The cut is made on a temporary copy, so `room` keeps its full height. Only its right edge
    // moves, at the end, which keeps the header's bar clear of the clocks.
    Room block = Room(room).cutBottom(caption.height() + 2 + date.height());

    constexpr qreal dot = 38;
    // Cuts from the right run inwards, so the blinking dot is the outermost and the orange one
    // stands next to the time.
    canvas.motions << blinkDot(block.cutRight(dot, 9).band(dot), LC::lilac);
    canvas.fill(block.cutRight(dot, 9).band(dot), capsule, LC::rose);
    canvas.fill(block.cutRight(dot, spacing).band(dot), capsule, LC::orange);

    // The sample texts reserve the width. Since digits share one cell width, every text of the
    // same pattern fits exactly.
    const Room timeArea = block.cutRight(timeText.width("00:00:00"), spacing);
    Room dateArea = block.cutRight(dateText.width("SD 00000.0"), spacing);
    canvas.write(dateArea.cutTop(caption.height(), 2), "STERNZEIT", caption, Qt::AlignRight);
    // Captured by copy, because the locals are gone when a frame is painted. The capture must
    // follow the caption's cut, or the date would be centred in an area that still includes the
    // caption. The time is read from the clock in each frame, and the seconds are ignored.
    const auto paintClocks = [=](QPainter& painter, double) {
        const QDateTime now = Dates::local(clock());
        dateText.paint(painter, dateArea, "SD " + ConsoleReadouts::stardate(now));
        timeText.paint(painter, timeArea, ConsoleReadouts::shipTime(now));
    };
    canvas.motions << Motion{dateArea | timeArea, paintClocks};
    room.setRight(block.right());
}

} // namespace

void header(ConsoleCanvas& canvas, Room& room, const Clock& clock)
{
    const Lettering title{58, 0xd0d8e2, 2, QFont::Bold};
    const Lettering subtitle{14, LC::dim, 4};
    // The 6 is the gap that titleBlock leaves between its two lines; change both together.
    Room line = room.cutTop(title.height() + 6 + subtitle.height(), spacing);
    titleBlock(canvas, line, title, subtitle);
    clockBlock(canvas, line, clock);

    line.cutBottom(8);
    Room bar = line.cutBottom(22);
    canvas.fill(bar, 11, 4, LC::faint);
    // Painted over the right end of the bar, so it has to come after it.
    canvas.fill(bar.cutRight(130), 4, LC::orange);
}

void footer(ConsoleCanvas& canvas, Room& room)
{
    constexpr qreal gap = 14;
    constexpr qreal legendGap = 28;
    constexpr std::pair<QColor, const char*> legend[]{
        {LC::orange, "OPS"}, {LC::gold, "RINGE"}, {LC::rose, "PYLONE"}, {LC::blue, "SCAN"}};
    const Lettering legendText{13, LC::muted, 1};

    // The outer radius of 16 at each end is half of the height of 32, which makes the ends fully
    // round.
    Room line = room.cutBottom(32, spacing);
    canvas.fill(line.cutLeft(120, gap), 16, 5, LC::lilac);
    canvas.fill(line.cutRight(70, gap), 5, 16, LC::rose);
    for (const auto& [color, name] : legend) {
        canvas.fill(line.cutLeft(14, 8).band(14), capsule, color);
        canvas.write(line.cutLeft(legendText.width(name), legendGap), name, legendText);
    }
    // The last legend entry also cut a gap of 28 behind it. Moving the left edge by 14 - 28 = -14
    // leaves the usual 14 before the bar.
    line.adjust(gap - legendGap, 0, 0, 0);
    canvas.fill(line, 5, LC::orange);
    canvas.write(line.adjusted(20, 0, -20, 0), "UNITED FEDERATION OF PLANETS · BAJORAN SECTOR",
        {15, LC::onOrange, 2, QFont::Bold}, Qt::AlignRight);
}

} // namespace penvar::ConsoleRegions
