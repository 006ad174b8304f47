#pragma once

#include "model/Planner.h"
#include "ui/kit/View.h"

namespace penvar {

class AppState;

/// The sheet that creates or changes a planner entry. It edits a copy, and stays open when that could not be stored.
class PlannerEventEditor : public QWidget {
public:
    PlannerEventEditor(AppState& state, bool isNew, PlannerEvent draft);

private:
    Views form();
    View weekdayPicker();
    View swatches();
    void save();

    AppState& m_state;
    const bool m_isNew;
    Observed<PlannerEvent> m_draft;
    Observed<QString> m_error;
};

} // namespace penvar
