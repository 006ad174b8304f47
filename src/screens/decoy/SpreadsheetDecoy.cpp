/*
 * Builds a screen that looks like a spreadsheet with a quarterly forecast, all of it fixed text.
 * The constructor stacks the bars and the grid, and paintGrid draws every cell itself instead of
 * using a widget for each. The selected cell, the formula and the sums in the status bar are
 * written out separately, so they have to be changed together.
 */
#include "screens/decoy/SpreadsheetDecoy.h"

#include "ui/kit/Kit.h"

#include <QScrollArea>

namespace penvar {

namespace {

constexpr QColor paper{250, 250, 250};
constexpr QColor chrome{237, 237, 240};
constexpr QColor ink{33, 33, 36};
constexpr QColor faint{107, 107, 115};
constexpr QColor gridln{212, 212, 217};
constexpr QColor headBg{242, 242, 245};
constexpr QColor accent{33, 112, 66};

constexpr int columnCount = 12;
constexpr int rowCount = 40;
constexpr int rowHeaderW = 46;
constexpr int colW = 108;
constexpr int rowH = 22;

// Rows count from 1 and columns from 0, so the headers are row 0 and column -1.
constexpr int selRow = 8;
// With row 8 this is cell F8, the total of the EBIT line, which formulaBar names in its text.
constexpr int selCol = 5;
// The headings, the operating costs and the EBIT.
constexpr int boldRows[]{1, 7, 8};

// Entry i lands in sheet row i + 1. The figures add up: in Q1, the costs are 48.100 + 39.500 +
// 12.400 + 8.900 = 108.900, and 142.300 less that leaves 33.400.
constexpr const char* forecast[][6]{
    {"Position", "Q1", "Q2", "Q3", "Q4", "Gesamt"},
    {"Umsatz", "142.300", "158.900", "171.400", "165.200", "637.800"},
    {"Wareneinsatz", "48.100", "52.300", "55.900", "54.100", "210.400"},
    {"Personal", "39.500", "40.100", "41.800", "42.000", "163.400"},
    {"Marketing", "12.400", "15.900", "18.200", "14.600", "61.100"},
    {"Sonstiges", "8.900", "9.200", "9.800", "9.500", "37.400"},
    {"Betriebskosten", "108.900", "117.500", "125.700", "120.200", "472.300"},
    {"EBIT", "33.400", "41.400", "45.700", "45.000", "165.500"},
    {"Marge", "23,5 %", "26,1 %", "26,7 %", "27,2 %", "26,0 %"},
};

// F8 lies at x = 46 + 5 * 108 = 586 and y = 8 * 22 = 176.
QRect cellRect(int row, int col)
{
    return col < 0 ? QRect(0, row * rowH, rowHeaderW, rowH) : QRect(rowHeaderW + col * colW, row * rowH, colW, rowH);
}

void paintCell(QPainter& painter, int row, int col, const QColor& fill)
{
    // The fill leaves one pixel of the line colour at the right and bottom, so neighbours share a
    // single line.
    painter.fillRect(cellRect(row, col), gridln);
    painter.fillRect(cellRect(row, col).adjusted(0, 0, -1, -1), fill);
}

void paintHeaderCell(QPainter& painter, int row, int col, const QString& text)
{
    paintCell(painter, row, col, headBg);
    paintText(painter, cellRect(row, col), text, Fonts::system(11, QFont::Medium), faint, Qt::AlignHCenter);
}

void paintEntry(QPainter& painter, int row, int col, const QString& text)
{
    // Only figures are monospaced; the heading row and the column of names are not.
    const Fonts::Maker font = col > 0 && row > 1 ? Fonts::systemMono : Fonts::system;
    const QFont::Weight weight = std::ranges::count(boldRows, row) ? QFont::DemiBold : QFont::Normal;
    paintText(painter, cellRect(row, col).adjusted(7, 0, -7, 0), text, font(12, weight), ink,
        col > 0 ? Qt::AlignRight : Qt::AlignLeft);
}

void paintGrid(QPainter& painter, const QWidget& self)
{
    painter.fillRect(self.rect(), Qt::white);
    // The corner cell stays blank. Single letters are enough for up to 26 columns.
    for (int col = -1; col < columnCount; ++col)
        paintHeaderCell(painter, 0, col, col < 0 ? QString() : QChar(u'A' + col));
    for (int row = 1; row <= rowCount; ++row) {
        paintHeaderCell(painter, row, -1, QString::number(row));
        for (int col = 0; col < columnCount; ++col)
            paintCell(painter, row, col, Qt::white);
    }
    // Drawn after all cells, which would otherwise cover its edges, and before the entries, so its
    // tint lies under the text. The shift by one takes in the lines that belong to the cells above
    // and to the left.
    paintPlate(painter, cellRect(selRow, selCol).adjusted(-1, -1, 0, 0), 0, Color::faded(accent, 0.1), accent, 2);
    for (int row = 1; row <= std::ssize(forecast); ++row) {
        for (int col = 0; col < std::ssize(forecast[0]); ++col)
            paintEntry(painter, row, col, forecast[row - 1][col]);
    }
}

View grid()
{
    // The extra row is the header: 46 + 12 * 108 = 1342 wide and 41 * 22 = 902 high.
    const QSize size(rowHeaderW + columnCount * colW, (rowCount + 1) * rowH);
    QScrollArea* area = nullptr;
    // `as` sets `area`, which the next two calls need. They hide the scroll bars.
    const View view = scrolling(drawing(size, paintGrid), Qt::Horizontal | Qt::Vertical).as(area);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

View rule()
{
    return divider(Qt::Horizontal, gridln);
}

View titleBar()
{
    return centered(label("Q3-Forecast — Finanzplanung.numbers").font(Fonts::system, 12.5, QFont::Medium).color(faint));
}

View toolbar()
{
    const auto icon = [](const char* name) { return Sym(name, 12, faint); };
    const auto separator = [] { return shape(1, 16, {.fill = gridln}); };
    return row({.spacing = 18, .padding = {16, 0}}, icon("bold"), icon("italic"), icon("underline"), separator(),
        icon("text.alignleft"), icon("text.aligncenter"), icon("text.alignright"), separator(), icon("function"),
        icon("percent"), icon("chart.bar"), spacer(), icon("magnifyingglass"));
}

View formulaBar()
{
    // B8 to E8 are the four quarters of the EBIT, whose sum is the 165.500 shown in F8.
    return row({.spacing = 0},
        label("F8").font(Fonts::systemMono, 12).color(ink).align(Qt::AlignHCenter).width(rowHeaderW + 39),
        shape(1, 24, {.fill = gridln}), label("ƒx").font(Fonts::system, 12).color(faint).padding(10, 0),
        label("=SUMME(B8:E8)").font(Fonts::systemMono, 12).color(ink))
        .background(paper);
}

View statusBar()
{
    // These describe the same four quarters: 165.500 / 4 = 41.375.
    return row({.padding = {16, 0}}, label("Bereit").font(Fonts::system, 11).color(faint), spacer(),
        label("Mittelwert: 41.375     Anzahl: 4     Summe: 165.500").font(Fonts::systemMono, 11).color(faint));
}

} // namespace

SpreadsheetDecoy::SpreadsheetDecoy()
{
    // The bars have fixed heights, while the grid is given none here.
    column({.spacing = 0, .align = Align::fill}, titleBar().height(37), rule(), toolbar().height(33), rule(),
        formulaBar().height(25), rule(), grid(), rule(), statusBar().height(25))
        .background(chrome)
        .attachTo(this);
}

} // namespace penvar
