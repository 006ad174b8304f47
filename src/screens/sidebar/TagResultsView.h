#pragma once

#include "state/AppState.h"

#include <QWidget>

namespace penvar {

/// The notes that carry a tag, for a popover. A click on one opens it and closes the popover.
class TagResultsView : public QWidget {
public:
    TagResultsView(AppState& state, const QString& tag);

private:
    Computed<QStringList> m_noteIDs;
};

} // namespace penvar
