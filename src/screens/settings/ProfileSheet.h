#pragma once

#include "ui/kit/View.h"

namespace penvar {

class AppState;

/// Edits the name that the account chip shows.
class ProfileSheet : public QWidget {
public:
    explicit ProfileSheet(AppState& state);

private:
    View form();
    void save();

    AppState& m_state;
    Observed<QString> m_first;
    Observed<QString> m_last;
};

} // namespace penvar
