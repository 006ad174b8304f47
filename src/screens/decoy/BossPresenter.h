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

/// Covers the screen of `mainWindow`, on every desktop, and keeps the keyboard: an open menu closes, and an alert that
/// comes meanwhile shows once the decoy has gone. Escape, the boss key and every other way of closing it clear
/// `bossMode`.
void present(AppState& state, QWidget* mainWindow);

/// Takes the keyboard from the field of `window` that has it, before the decoy comes, so that no key reaches it
/// meanwhile. The field gets it back once the decoy has gone.
void takeKeyboard(QWidget& window);

/// Whether the decoy covers the program now.
bool isShown();

/// Leaves `bossMode` as it is.
void dismiss();

} // namespace BossPresenter

} // namespace penvar
