#pragma once

#include "state/AppState.h"

#include <QWidget>

namespace penvar {

/// The row under the menu bar: logo, column toggles, search field, and the button that creates whatever the current
/// screen shows.
class TitleBar : public QWidget {
public:
    explicit TitleBar(AppState& state);

private:
    QString primaryCreateLabel() const;
    void primaryCreate();

    AppState& m_state;
    QWidget* m_createButton = nullptr;
};

} // namespace penvar
