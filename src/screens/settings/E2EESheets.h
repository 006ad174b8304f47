#pragma once

#include "cloud/CloudCrypto.h"
#include "screens/settings/NewPassword.h"
#include "screens/settings/WaitingSheet.h"

namespace penvar {

class AppState;

/// Asks for a passphrase and then shows the recovery key. The encryption begins only once the user has confirmed
/// keeping that key, so closing the sheet at any point leaves nothing behind.
class E2EESetupSheet : public WaitingSheet {
public:
    explicit E2EESetupSheet(AppState& state);

private:
    View passphraseStep();
    View recoveryStep();
    bool showsKey() const { return m_created().has_value(); }
    void proceed();

    AppState& m_state;
    NewPassword m_passphrase;
    Observed<std::optional<CloudCrypto::NewVault>> m_created;
    Observed<bool> m_copied;
    Observed<bool> m_keptKey;
    QWidget* m_copyButton = nullptr;
};

class E2EEUnlockSheet : public WaitingSheet {
public:
    explicit E2EEUnlockSheet(AppState& state);

private:
    View form();
    const QString& secret() const { return m_usesRecoveryKey() ? m_recoveryKey() : m_passphrase(); }

    Observed<bool> m_usesRecoveryKey;
    Observed<QString> m_passphrase;
    Observed<QString> m_recoveryKey;
};

class E2EEChangeSheet : public QWidget {
public:
    explicit E2EEChangeSheet(AppState& state);

private:
    NewPassword m_passphrase;
    Observed<Wording> m_error;
};

} // namespace penvar
