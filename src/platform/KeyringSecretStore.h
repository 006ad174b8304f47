#pragma once

#include "platform/SecretStore.h"

#include <QObject>

namespace penvar {

/// Secrets in the desktop's keyring. Where there is none, every operation fails: nothing falls back to plain text.
class KeyringSecretStore final : public SecretStore {
protected:
    QCoro::Task<Lookup<QString>> load(SecretItem item) override;
    QCoro::Task<bool> store(SecretItem item, QString secret) override;
    QCoro::Task<bool> erase(SecretItem item) override;

private:
    /// Cuts off the answers of jobs that outlive the store.
    QObject m_lifetime;
};

} // namespace penvar
