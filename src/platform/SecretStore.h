#pragma once

#include "platform/Lookup.h"

#include <QCoroTask>
#include <QString>

#include <map>

namespace penvar {

struct SecretItem {
    QString service;
    QString account;

    bool operator<(const SecretItem& other) const
    {
        return std::tie(service, account) < std::tie(other.service, other.account);
    }
};

/// Passwords, tokens and keys. The desktop's keyring may take its time or ask the user, so every operation is
/// awaited; what has been read or written once is answered from memory from then on.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    QCoro::Task<Lookup<QString>> read(SecretItem item);
    /// Replaces the secret. A failure leaves the previous one in place.
    QCoro::Task<bool> write(SecretItem item, QString secret);
    /// True also when there was nothing to remove.
    QCoro::Task<bool> remove(SecretItem item);

    /// The secret as last read or written, without asking the keyring: safe while painting.
    std::optional<QString> cached(const SecretItem& item) const;

protected:
    virtual QCoro::Task<Lookup<QString>> load(SecretItem item) = 0;
    virtual QCoro::Task<bool> store(SecretItem item, QString secret) = 0;
    virtual QCoro::Task<bool> erase(SecretItem item) = 0;

private:
    std::map<SecretItem, std::optional<QString>> m_cache;
};

/// Secrets that end with the process, for tests and the command-line modes. Its operations never suspend.
class InMemorySecretStore final : public SecretStore {
public:
    /// False plays a desktop without a keyring.
    bool available = true;

protected:
    QCoro::Task<Lookup<QString>> load(SecretItem) override { co_return Lookup<QString>{std::nullopt, !available}; }
    QCoro::Task<bool> store(SecretItem, QString) override { co_return available; }
    QCoro::Task<bool> erase(SecretItem) override { co_return available; }
};

} // namespace penvar
