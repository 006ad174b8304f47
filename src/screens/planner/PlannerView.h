#pragma once

#include "model/Planner.h"
#include "ui/kit/View.h"

#include <QDate>

namespace penvar {

class AppState;

/// The current week as seven cards, side by side or, where that is too narrow, one under the other.
class PlannerView : public QWidget {
public:
    explicit PlannerView(AppState& state);

private:
    View week(bool narrow);
    View dayCard(int weekday);
    View dayHeader(int weekday);
    View eventBlock(const PlannerEvent& event);
    PlannerDay day(int weekday) const;

    void add(int weekday);
    void edit(const PlannerEvent& event);
    void remove(const PlannerEvent& event);

    AppState& m_state;
};

} // namespace penvar
