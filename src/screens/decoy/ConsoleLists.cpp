/*
 * Lays out the two list columns of the console by cutting strips off the top of a Room. Texts and
 * plates go straight to the canvas, while the moving bars are added to canvas.motions. The helpers
 * take the Room by reference, so each starts where the one before it stopped, and the order of
 * calls is the order on screen. The two entry points take it by value, which leaves the caller's
 * room as it was.
 */
#include "screens/decoy/ConsoleMotions.h"
#include "screens/decoy/ConsoleRegions.h"
#include "ui/kit/Paint.h"

namespace penvar::ConsoleRegions {

namespace {

QList<MeterRow> emitterBars()
{
    return {
        {"UPPER", 0.62, LC::orange, "20"},
        {"LOWER", 0.90, LC::red, "880"},
        {"PORT", 0.44, LC::blue, "52"},
        {"STARBOARD", 0.72, LC::orange, "358"},
        {"FORWARD", 0.82, LC::orange, "550"},
        {"AFT", 0.30, LC::blue, "32"},
        {"RESERVE", 0.16, LC::orange, "5"},
    };
}

void groupPill(ConsoleCanvas& canvas, Room& room, const QString& title, const QColor& bg, const QColor& fg)
{
    const Lettering lettering{15, fg, 2, QFont::Bold};
    canvas.badge(
        room.cutTop(lettering.height() + 10, 8).cutLeft(lettering.width(title) + 32), 14, bg, title, lettering);
}

void readoutRows(ConsoleCanvas& canvas, Room& room, const QList<ReadoutRow>& rows)
{
    constexpr qreal gap = 10;
    const Lettering code{22, LC::text, 0, QFont::Bold};
    for (const ReadoutRow& row : rows) {
        const Lettering value{17, row.color, 0, QFont::Bold};
        Room line = room.cutTop(code.height() + 12);
        // The rule is cut off a copy, so `line` keeps its full height for the texts below.
        canvas.fill(Room(line).cutBottom(1), 0, LC::ruleSoft);
        // The code, number and value are cut off first, and the label gets what is left between
        // them.
        canvas.writeFigure(line.cutLeft(54, gap), row.code, code);
        canvas.write(line.cutLeft(24, gap), row.number, {14, LC::dim2}, Qt::AlignHCenter);
        canvas.write(line.cutRight(value.width(row.value), gap), row.value, value);
        canvas.write(line, row.label, {13, LC::text2, 1});
    }
}

void referenceStream(ConsoleCanvas& canvas, Room& room)
{
    // Each flow has its colour and its period in seconds. The periods differ, so the tracks do not
    // run in step.
    constexpr std::pair<QColor, double> flows[]{{LC::blue, 4.5}, {LC::orange, 5.6}, {LC::gold, 3.8}};
    const Lettering caption{12, LC::dim};
    canvas.write(room.cutTop(caption.height()), "AUTOSEQ 03 · REFERENZ-STROM", caption);
    for (const auto& [color, period] : flows) {
        room.cutTop(8);
        const Room track = room.cutTop(14);
        canvas.fill(track, capsule, LC::surface2);
        canvas.motions << flowBar(track, color, period);
    }
}

void meterBars(ConsoleCanvas& canvas, Room& room, const QList<MeterRow>& rows)
{
    constexpr qreal gap = 12;
    const Lettering value{15};
    // The index sets the pace of the pulse in meterFill. It starts at 0 in each call, so the first
    // bars of both lists pulse alike.
    for (int index = 0; const MeterRow& row : rows) {
        room.cutTop(10);
        Room line = room.cutTop(value.height());
        canvas.write(line.cutLeft(112, gap), row.label, {13, LC::muted, 1}, Qt::AlignRight);
        canvas.writeFigure(line.cutRight(46, gap), row.value, value);
        const Room track = line.band(15);
        canvas.fill(track, capsule, LC::surface2);
        canvas.motions << meterFill(track, row.share, row.color, index++);
    }
}

} // namespace

void midSpine(ConsoleCanvas& canvas, Room room, const QList<ReadoutRow>& subsysteme, const QList<ReadoutRow>& status)
{
    groupPill(canvas, room, "SUBSYSTEME", LC::blue, LC::onBlue);
    readoutRows(canvas, room, subsysteme);
    room.cutTop(22);
    groupPill(canvas, room, "PENVAR · STATUS", LC::orange, LC::onOrange);
    readoutRows(canvas, room, status);
}

void rightRegion(ConsoleCanvas& canvas, Room room, const QList<MeterRow>& notebookBars)
{
    constexpr qreal spacing = 20;
    referenceStream(canvas, room);
    room.cutTop(spacing);
    groupPill(canvas, room, "NOTIZ-VERTEILUNG", LC::gold, LC::onOrange);
    meterBars(canvas, room, notebookBars);
    room.cutTop(spacing);
    groupPill(canvas, room, "EMITTER-ARRAYS", LC::lilac, LC::onBlue);
    meterBars(canvas, room, emitterBars());
}

} // namespace penvar::ConsoleRegions
