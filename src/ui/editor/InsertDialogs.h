#pragma once

#include "platform/Observed.h"

#include <QWidget>

// The toolbar's two popovers. Each inserts its Markdown at the editor's caret and closes itself.

namespace penvar {

class AppState;

/// Asks for an address and an optional description.
class LinkDialog : public QWidget {
public:
    explicit LinkDialog(AppState& state);

private:
    Observed<QString> m_url;
    Observed<QString> m_description;
};

/// Shows a sample list at the chosen depth.
class ListDialog : public QWidget {
public:
    explicit ListDialog(AppState& state);

private:
    Observed<int> m_depth{2};
};

} // namespace penvar
