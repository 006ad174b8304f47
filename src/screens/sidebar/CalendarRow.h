#pragma once

#include "state/AppState.h"
#include "ui/kit/View.h"

namespace penvar {

/// A calendar, named by its id. A click shows that calendar alone, and a click on its dot hides it or brings it back.
/// The row follows its calendar, so a sync neither closes its menu nor takes the focus from it.
struct CalendarRow : View {
    /// `onRename` is given the title that the row shows.
    CalendarRow(AppState& state, const QString& id, std::function<void(const QString& title)> onRename);
};

} // namespace penvar
