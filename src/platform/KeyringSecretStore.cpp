/*
 * Turns keychain jobs into awaitable operations: load, store and erase each build a job for the
 * item and stay suspended until it has finished. Its error code then decides the result, which the
 * base class may cache.
 */
#include "platform/KeyringSecretStore.h"

#include <qt6keychain/keychain.h>

#include <coroutine>

namespace penvar {

namespace {

/// A job that deletes itself from the event loop after it has finished.
template <typename Job>
Job* makeJob(const SecretItem& item)
{
    auto* job = new Job(item.service);
    job->setKey(item.account);
    job->setInsecureFallback(false);
    return job;
}

/// Awaiting it runs the job and gives its error code.
struct Completion {
    QKeychain::Job* job;
    QObject* lifetime;

    bool await_ready() const { return false; }
    QKeychain::Error await_resume() const { return job->error(); }

    void await_suspend(std::coroutine_handle<> waiting) const
    {
        // Connected before the start, so that the end of the job cannot be missed. The coroutine
        // resumes inside the signal, while the job still exists for its error and text to be read.
        QObject::connect(job, &QKeychain::Job::finished, lifetime, [waiting] { waiting.resume(); });
        job->start();
    }
};

} // namespace

QCoro::Task<Lookup<QString>> KeyringSecretStore::load(SecretItem item)
{
    auto* job = makeJob<QKeychain::ReadPasswordJob>(item);
    Completion completion{job, &m_lifetime};
    const QKeychain::Error error = co_await completion;
    if (error == QKeychain::NoError)
        co_return Lookup<QString>{job->textData()};
    // A missing entry is a valid answer, which the base class caches. Any other error sets
    // `failed`, and the next read asks again.
    co_return Lookup<QString>{std::nullopt, error != QKeychain::EntryNotFound};
}

QCoro::Task<bool> KeyringSecretStore::store(SecretItem item, QString secret)
{
    auto* job = makeJob<QKeychain::WritePasswordJob>(item);
    job->setTextData(secret);
    Completion completion{job, &m_lifetime};
    const QKeychain::Error error = co_await completion;
    co_return error == QKeychain::NoError;
}

QCoro::Task<bool> KeyringSecretStore::erase(SecretItem item)
{
    Completion completion{makeJob<QKeychain::DeletePasswordJob>(item), &m_lifetime};
    const QKeychain::Error error = co_await completion;
    co_return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

} // namespace penvar
