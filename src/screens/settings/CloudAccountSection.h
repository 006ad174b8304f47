#pragma once

#include "cloud/LocalVault.h"
#include "platform/Delay.h"
#include "ui/kit/View.h"

namespace penvar {

class AppState;

/// The settings page's group for the sync service: signing in and out, the status, and the end-to-end encryption.
/// After a sign-in it offers to set up or to unlock the encryption.
class CloudAccountSection : public QWidget {
public:
    explicit CloudAccountSection(AppState& state);

private:
    void showEvent(QShowEvent*) override { handleE2EEPrompt(); }

    View descriptionBox();
    View accountBox();
    View e2eeRow(E2EEState encryption);
    View e2eeMenuButton();

    template <typename Sheet>
    void present();
    void handleE2EEPrompt();
    void offerEncryption();

    AppState& m_state;
    QWidget* m_menuButton = nullptr;
    Delay m_promptDelay{std::chrono::milliseconds(500), [this] { offerEncryption(); }};
};

} // namespace penvar
