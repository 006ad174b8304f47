#pragma once

#include <QWidget>

namespace penvar {

class AppState;

/// The settings page. Every control shows a value of the state and writes straight back to it.
class SettingsView : public QWidget {
public:
    explicit SettingsView(AppState& state);
};

} // namespace penvar
