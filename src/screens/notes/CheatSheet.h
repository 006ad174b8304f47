#pragma once

#include <QWidget>

namespace penvar {

class AppState;

/// The Markdown that the preview understands, with examples that can be selected and copied.
class CheatSheet : public QWidget {
public:
    explicit CheatSheet(AppState& state);
};

} // namespace penvar
