/*
 * Shows a bound timestamp on a button and edits it in a popover with a month of days and steppers
 * for hour and minute. The popover's own state is just the month on view; the selected day and the
 * time are read from the binding in local time, so they follow each write. Paging moves the month
 * without touching the date, while a time step also turns the grid to the month of the new date.
 */
#include "ui/kit/DateTimeField.h"

#include "platform/Dates.h"
#include "ui/kit/Button.h"
#include "ui/kit/Dynamic.h"
#include "ui/kit/Label.h"
#include "ui/kit/MonthGrid.h"
#include "ui/kit/Popover.h"
#include "ui/kit/Shapes.h"

namespace penvar {

namespace {

Plate inset(qreal radius)
{
    return {.radius = radius, .fill = &Theme::surface2, .stroke = &Theme::border};
}

class DateTimePopover : public QWidget {
public:
    DateTimePopover(Binding<Timestamp> date, bool showTime)
        : m_date(std::move(date))
    {
        // Comes before the views are built, since a default QDate is invalid and the header and
        // grid read the month.
        showMonthOfDate();
        // Only a new month builds the grid again. A pick within it changes the bound look of the
        // cells, so the clicked button isn't replaced during its own click. showTime is a plain
        // bool here and stays fixed while the popover is open.
        column({.spacing = 14, .padding = 14, .align = Align::fill}, monthHeader(), weekdayRow(),
            rebuild([this] { return m_month(); }, [this](QDate month) { return grid(MonthGrid(month)); }),
            divider().visible(showTime), timeRow().visible(showTime))
            .width(280)
            .attachTo(this);
    }

private:
    QDateTime shown() const { return Dates::local(m_date.get()); }
    void showMonthOfDate() { m_month = MonthGrid(shown().date()).firstOfMonth; }

    View monthHeader()
    {
        const auto navButton = [this](const QString& symbol, int months) {
            // The month is held as its first day, so addMonths() has no day to cut short, as it
            // would in going from 31 January to February.
            return button(Sym(symbol, 11, &Theme::textDim), [this, months] { m_month = m_month().addMonths(months); })
                .plate(inset(7))
                .size(26, 26);
        };
        return row(navButton("chevron.left", -1).accessibleName({"Voriger Monat", "Previous month"}).name("previous"),
            spacer(), label([this] { return MonthGrid(m_month()).title(); }).font(Fonts::display, 14, QFont::ExtraBold),
            spacer(), navButton("chevron.right", 1).accessibleName({"Nächster Monat", "Next month"}).name("next"));
    }

    static View weekdayRow()
    {
        Views labels;
        for (int weekday = 0; weekday < 7; ++weekday) {
            labels.push_back(label([weekday] { return weekdayLabel(weekday); })
                                 .font(Fonts::mono, 9)
                                 .color(&Theme::textMute)
                                 .align(Qt::AlignHCenter));
        }
        return row({.spacing = 2, .uniform = true}, labels);
    }

    View grid(const MonthGrid& month)
    {
        Views weeks;
        for (int week = 0; week < month.weeks; ++week) {
            Views days;
            // Cells count on from the first day shown: week 2, weekday 3 is 17 days after it. This
            // takes in days of the neighbouring months.
            for (int weekday = 0; weekday < 7; ++weekday)
                days.push_back(dayCell(month.firstShown.addDays(7 * week + weekday)));
            weeks.push_back(row({.spacing = 2, .uniform = true}, days));
        }
        return column({.spacing = 2, .align = Align::fill}, weeks);
    }

    View dayCell(QDate day)
    {
        const auto selected = [this, day] { return shown().date() == day; };
        // Read once per cell, which is enough because a change of month rebuilds the grid. Days
        // outside the month on view are fainter.
        const Paint resting = day.month() == m_month().month() ? Paint(&Theme::text) : faded(&Theme::textMute, 0.5);
        const View number = label(QString::number(day.day()))
                                .font([selected] { return Fonts::text(12, selected() ? QFont::Bold : QFont::Normal); })
                                .color(when(selected, Qt::white, resting));
        // The current time of day is passed along with the new day, so that a pick needn't reset
        // it.
        return checkButton(number, selected, [this, day] { m_date.set(Dates::movedOnAt(day, shown().time())); })
            .plate({.radius = 7,
                .fill = when(selected, &Theme::gradient, onHover(&Theme::surface2)),
                .stroke = when([=] { return day == QDate::currentDate() && !selected(); }, &Theme::primary)})
            .height(30)
            .name(day.toString(Qt::ISODate));
    }

    View timeRow()
    {
        return row({.spacing = 12}, Sym("clock", 12, &Theme::textMute), spacer(), stepper("hour", "HH", 3600),
            label(":").font(Fonts::display, 15, QFont::Bold).color(&Theme::textDim), stepper("minute", "mm", 5 * 60));
    }

    // Steps by a number of seconds and doesn't round: five minutes on from 14:03 is 14:08. A step
    // may carry over, so 23:58 on 31 January becomes 00:03 on 1 February, which is why the month
    // on view is set again after each step.
    View stepper(const QString& name, const QString& format, int seconds)
    {
        const auto chevron = [this](const QString& symbol, int step) {
            const auto addTime = [this, step] {
                m_date.set(m_date.get() + step);
                showMonthOfDate();
            };
            return button(Sym(symbol, 8, &Theme::cyan), addTime)
                .plate({.radius = 3, .fill = &Theme::surface})
                .size(16, 11)
                .accessibleName(step > 0 ? Caption("Später", "Later") : Caption("Früher", "Earlier"));
        };
        return row({.spacing = 6, .padding = {8, 5}},
            label([this, format] { return shown().toString(format); })
                .font(Fonts::mono, 15)
                .align(Qt::AlignHCenter)
                .width(34),
            column({.spacing = 2}, chevron("chevron.up", seconds).name(name + "Up"),
                chevron("chevron.down", -seconds).name(name + "Down")))
            .plate(inset(8));
    }

    Binding<Timestamp> m_date;
    Observed<QDate> m_month;
};

QString formatted(Timestamp date, bool showTime)
{
    // The order of day and month follows the language, as in "3. Mai 2024" or "May 3, 2024"; the
    // time has 24 hours in both.
    const QString pattern = loc("d. MMM yyyy", "MMM d, yyyy") + (showTime ? ", HH:mm" : "");
    return LocState::locale().toString(Dates::local(date), pattern);
}

View closedField(const Binding<Timestamp>& date, const Bound<bool>& showTime)
{
    // Shared by the lambdas, because the click action is made before the button exists: as() below
    // fills in the widget, and the action reads it when clicked.
    struct Field {
        QWidget* widget = nullptr;
        Observed<bool> open;
    };
    const auto field = std::make_shared<Field>();
    const auto openPopover = [=] {
        field->open = true;
        // showTime is asked at each opening.
        const Popover* popover = Popover::show(field->widget, new DateTimePopover(date, showTime()));
        // The field is the context of the connection, so nothing is called if it goes before its
        // popover.
        QObject::connect(popover, &QObject::destroyed, field->widget, [field] { field->open = false; });
    };
    return button(
        row(Sym("calendar", 12, &Theme::textMute), label([=] { return formatted(date.get(), showTime()); }).fillWidth(),
            Sym("chevron.down", 9, &Theme::textMute)),
        openPopover)
        .padding(10, 9)
        .plate({.radius = 8,
            .fill = &Theme::surface2,
            .stroke = when([field] { return field->open(); }, &Theme::primary, &Theme::border)})
        .as(field->widget);
}

} // namespace

DateTimeField::DateTimeField(Binding<Timestamp> date, Bound<bool> showTime)
    : View(closedField(date, showTime))
{
}

} // namespace penvar
