#pragma once

#include "state/AppState.h"
#include "ui/kit/View.h"

namespace penvar {

/// A calendar, named by its id. A click shows that calendar alone, and a click on its dot hides it or brings it back.
struct CalendarRow : View {
    CalendarRow(AppState& state, const DAVCalendar& calendar, Action onRename);

    /// The calendar's name, or a stand-in when the server has given it none.
    static QString title(const DAVCalendar& calendar);
};

} // namespace penvar
