#pragma once

#include <QWidget>

namespace penvar {

class AppState;

/// The decoy that `AppState::bossStyle` names.
class BossScreen : public QWidget {
public:
    explicit BossScreen(AppState& state);
};

/// The window that hides everything behind a decoy. There is at most one.
namespace BossPresenter {

/// Covers the screen of `mainWindow`. Escape, the boss key and every other way of closing it clear `bossMode`.
void present(AppState& state, QWidget* mainWindow);

/// Leaves `bossMode` as it is.
void dismiss();

} // namespace BossPresenter

} // namespace penvar
