/*
 * Composes the left side of the console from top to bottom. Each row cuts its height and a gap off
 * the shared Room, so the calls in leftRegion must keep their order. Below the rows, the counters
 * stand beside the round viewscreen. Bars, stars, station, scan ring and reticle are added to
 * canvas.motions, and the rest is painted straight away.
 */
#include "screens/decoy/ConsoleMotions.h"
#include "screens/decoy/ConsoleRegions.h"
#include "screens/decoy/SpaceStation.h"
#include "ui/kit/Paint.h"

namespace penvar::ConsoleRegions {

namespace {

constexpr qreal spacing = 16;
constexpr Lettering smallCaption{11, LC::dim, 2};

struct Pad {
    const char* number;
    const char* code;
    const char* name;
};

// The tile width follows from the number of entries, so another pad makes all of them narrower.
constexpr Pad pads[]{
    {"01", "02-035", "LCARS 24"},
    {"02", "03-035", "DS9·01"},
    {"03", "05-035", "OPS"},
    {"04", "96-035", "47·ALPHA"},
    {"05", "98-035", "DEFIANT"},
    {"06", "99-035", "SISKO·B"},
};

void sectionRule(ConsoleCanvas& canvas, Room& room, const QString& title)
{
    const Lettering lettering{12, LC::dim, 2};
    Room line = room.cutTop(lettering.height(), spacing);
    canvas.write(line.cutLeft(lettering.width(title), 12), title, lettering);
    // The rule takes whatever width the title and its gap have left.
    canvas.fill(line.band(2), 0, LC::rule);
}

void energyCluster(ConsoleCanvas& canvas, Room& room)
{
    constexpr qreal edge = 18;
    constexpr qreal gap = 6;
    // Each inner list is a column from top to bottom. A column of three is 3 × 18 + 2 × 6 = 66
    // high and one of two is 42, so centring starts the outer columns 12 lower.
    const QList<QList<bool>> patterns{{false, false}, {false, true, false}, {false, false}};
    Room line = room.cutTop(3 * edge + 2 * gap, spacing);
    for (const QList<bool>& pattern : patterns) {
        Room squares = line.cutLeft(edge, 10).band(pattern.size() * (edge + gap) - gap);
        for (const bool on : pattern)
            canvas.fill(squares.cutTop(edge, gap), 5, on ? LC::orange : LC::slate);
    }
}

void padsRow(ConsoleCanvas& canvas, Room& room)
{
    constexpr qreal barsHeight = 132;
    constexpr qreal padGap = 8;
    constexpr qreal gap = 6;
    constexpr QMarginsF inset(5, 8, 5, 8);
    const Lettering number{19, LC::text, 0, QFont::Bold};
    const Lettering code{10, LC::blue, 1};
    const Lettering name{11, LC::muted, 1};
    const qreal codeHeight = code.height() + 2;

    // This sum has to match the cuts inside the tile: four parts, three gaps and the inset above
    // and below. The name gets what remains, so a part added below without being counted here
    // would squeeze it.
    Room line = room.cutTop(2 * inset.top() + number.height() + barsHeight + codeHeight + name.height() + 3 * gap, gap);
    // Six tiles have only five gaps, hence the one added before dividing. A width of 592 gives 600
    // / 6 - 8 = 92, and 6 × 92 + 5 × 8 is 592 again.
    const qreal padWidth = (line.width() + padGap) / std::size(pads) - padGap;
    for (int index = 0; const Pad& pad : pads) {
        const Room tile = line.cutLeft(padWidth, padGap);
        paintPlate(canvas.painter, tile, 5, LC::surface, LC::border);
        Room inside = tile.marginsRemoved(inset);
        canvas.write(inside.cutTop(number.height(), gap), pad.number, number, Qt::AlignHCenter);
        canvas.motions << matBars(inside.cutTop(barsHeight, gap), index++);
        canvas.badge(inside.cutTop(codeHeight, gap), 4, LC::inset, pad.code, code);
        canvas.write(inside, pad.name, name, Qt::AlignHCenter);
    }
    canvas.write(room.cutTop(smallCaption.height(), spacing), "PHASENÜBERGANGSSPULEN (OBEN)", smallCaption);
}

void counterColumn(ConsoleCanvas& canvas, Room room, const QList<CounterRow>& counters)
{
    constexpr qreal gap = 10;
    constexpr qreal rowGap = 15;
    constexpr qreal headingGap = 14;
    const Lettering name{13, LC::muted, 1};
    const Lettering figure{30, LC::text, 0, QFont::Bold};
    const Lettering code{11, LC::faint};

    // The height includes the gap after the last row, so the visible rows sit 7.5 above the
    // centre. It is not limited to the room: too many counters would reach past it above and
    // below.
    room = room.band(name.height() + headingGap + counters.size() * (figure.height() + rowGap));
    canvas.write(room.cutTop(name.height(), headingGap), "ZÄHLER · KOPPLUNG", name);
    for (const CounterRow& counter : counters) {
        Room line = room.cutTop(figure.height(), rowGap);
        canvas.fill(line.cutLeft(28, gap).band(12), 5, counter.hot ? LC::orange : LC::neutral);
        canvas.writeFigure(line.cutLeft(62, gap), QString::number(counter.figure), figure);
        canvas.write(line.cutLeft(22, gap), counter.number, {16, LC::dim2}, Qt::AlignHCenter);
        // The fixed columns and their gaps take 142 of the 291 that leftRegion allots, which
        // leaves 149 for the label and the code beneath it.
        Room texts = line.band(name.height() + 1 + code.height());
        canvas.write(texts.cutTop(name.height(), 1), counter.label, name);
        canvas.write(texts, counter.code, code);
    }
}

/// Lies over everything that moves in the disc.
void paintReticle(QPainter& painter, const Room& disc)
{
    // The moved origin, the rotation and the pen would otherwise carry over to whatever this
    // painter draws next.
    painter.save();
    painter.translate(disc.center());
    const qreal radius = disc.width() / 2;
    // The same tick is drawn at the top each time, from the rim 17 inwards, while the painter
    // turns under it. After four quarter turns the axes are upright again.
    for (int quarter = 0; quarter < 4; ++quarter) {
        paintPlate(painter, QRectF(-1, -radius, 2, 17), 1, LC::orange);
        painter.rotate(90);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(LC::blue, 2));
    painter.drawEllipse({}, radius, radius);
    painter.restore();
}

void viewscreenDisc(ConsoleCanvas& canvas, const Room& disc)
{
    // The centre of the glow lies up and to the left of the middle: 151.2 across and 136.8 down in
    // a disc of 360. The width serves both directions because the disc is square.
    QRadialGradient space(disc.topLeft() + QPointF(0.42, 0.38) * disc.width(), 255.6);
    space.setStops({{0, 0x141b28}, {1, 0x05070c}});
    canvas.fill(disc, capsule, space);
    paintPlate(canvas.painter, disc.adjusted(-8, -8, 8, 8), capsule, {}, Color::faded(LC::orange, 0.55), 2);

    const QRectF picture = disc.adjusted(24, 24, -24, -24);
    // The station is rendered at the size it has in device pixels, so that drawing it needs no
    // noticeable scaling. At a canvas scale of 0.5, the 312 points of the picture become 156
    // pixels. The capture below renders it once, and each frame only draws the finished image.
    const QRect pixels = canvas.painter.deviceTransform().mapRect(picture).toRect();
    const auto paintStation = [picture, station = spaceStation(pixels.width())](
                                  QPainter& painter, double) { painter.drawImage(picture, station); };
    // Listed from back to front. The reticle's area is 1 larger on each side, because half of its
    // pen of width 2 falls outside the disc.
    canvas.motions << starfield(disc) << Motion{picture, paintStation} << scanRing(disc)
                   << Motion{disc.adjusted(-1, -1, 1, 1),
                          [disc](QPainter& painter, double) { paintReticle(painter, disc); }};
}

void viewscreenCaption(ConsoleCanvas& canvas, Room line)
{
    const QString caption = "LANGSTRECKENSENSOR-KOPPLUNG";
    const QString badge = "AUTOSEQ 07";
    const Lettering badgeText{11, LC::onBlue};
    // The 16 leaves 8 on either side of the text in the badge, and the 8 is the gap cut after the
    // caption. Both parts are centred as one.
    line = line.middle(smallCaption.width(caption) + 8 + badgeText.width(badge) + 16, badgeText.height() + 4);
    canvas.write(line.cutLeft(smallCaption.width(caption), 8), caption, smallCaption);
    canvas.badge(line, 4, LC::blue, badge, badgeText);
}

} // namespace

void leftRegion(ConsoleCanvas& canvas, Room room, const QList<CounterRow>& counters)
{
    sectionRule(canvas, room, "PRIMÄRE ENERGIEZUFUHR");
    energyCluster(canvas, room);
    padsRow(canvas, room);

    constexpr qreal diameter = 360;
    constexpr qreal captionHeight = 24;
    constexpr qreal gap = 8;
    // Room for the caption and its gap is reserved above the disc as well as below, 360 + 2 × 32 =
    // 424 in all, so that the disc stays in the middle.
    Room lower = room.cutTop(diameter + 2 * (captionHeight + gap));
    counterColumn(canvas, lower.cutLeft(291, 18), counters);
    // Has to come before the caption's cut, which would move the centre up by 12, and after the
    // counters' cut, so that the disc is centred in the width they leave.
    viewscreenDisc(canvas, lower.middle(diameter, diameter));
    viewscreenCaption(canvas, lower.cutBottom(captionHeight));
}

} // namespace penvar::ConsoleRegions
