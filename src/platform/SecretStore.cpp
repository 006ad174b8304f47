#include "platform/SecretStore.h"

namespace penvar {

QCoro::Task<Lookup<QString>> SecretStore::read(SecretItem item)
{
    if (!m_cache.contains(item)) {
        const Lookup<QString> loaded = co_await load(item);
        if (loaded.failed)
            co_return loaded;
        // A write that finished meanwhile is newer than this answer.
        m_cache.try_emplace(item, loaded);
    }
    co_return Lookup<QString>{cached(item)};
}

QCoro::Task<bool> SecretStore::write(SecretItem item, QString secret)
{
    const bool stored = co_await store(item, secret);
    if (stored)
        m_cache[item] = secret;
    co_return stored;
}

QCoro::Task<bool> SecretStore::remove(SecretItem item)
{
    // Forgotten at once and whatever the keyring answers: a secret that was given up must not be used again.
    m_cache[item] = std::nullopt;
    const bool erased = co_await erase(item);
    m_cache[item] = std::nullopt;
    co_return erased;
}

std::optional<QString> SecretStore::cached(const SecretItem& item) const
{
    const auto found = m_cache.find(item);
    return found == m_cache.end() ? std::nullopt : found->second;
}

} // namespace penvar
