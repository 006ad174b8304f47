/*
 * Names the companions of split mode in the interface language, while their raw values stay the
 * same in both.
 */
#include "model/Navigation.h"

#include "model/Language.h"

namespace penvar {

QString localized(SplitCompanion companion)
{
    switch (companion) {
    case SplitCompanion::preview: return loc("Vorschau", "Preview");
    case SplitCompanion::tasks: return loc("Aufgaben", "Tasks");
    case SplitCompanion::planner: return loc("Planer", "Planner");
    case SplitCompanion::calendar: return loc("Kalender", "Calendar");
    }
    Q_UNREACHABLE();
}

} // namespace penvar
