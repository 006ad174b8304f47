/*
 * Runs code again after values that it read have changed. While an observer records, each tracked
 * read links observer and source both ways. A change cuts those links and invalidates the
 * observer; a subscription then queues itself in the scheduler, which a posted event or
 * flushObservers() empties. The links are raw pointers, so the destructors on both sides undo
 * them.
 */
#include "platform/Observed.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScopedValueRollback>

#include <map>

namespace penvar {

namespace {

Observer* runningObserver = nullptr;

class Subscription;

/// The subscriptions that are due, oldest first.
class Scheduler : public QObject {
public:
    static Scheduler& instance()
    {
        static auto* const scheduler = new Scheduler;
        return *scheduler;
    }

    void add(quint64 serial, Subscription* subscription)
    {
        m_due.emplace(serial, subscription);
        // The priority puts the updates ahead of layout and paint requests that are already waiting.
        if (!std::exchange(m_posted, true))
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }

    void remove(quint64 serial) { m_due.erase(serial); }
    void flush();

private:
    void customEvent(QEvent*) override
    {
        // Lowered before the flush, so that a change during or after it can post again.
        m_posted = false;
        flush();
    }

    std::map<quint64, Subscription*> m_due;
    bool m_posted = false;
};

class Subscription : public QObject, Observer {
public:
    Subscription(QObject* owner, std::function<void()> update)
        : QObject(owner)
        , m_update(std::make_shared<std::function<void()>>(std::move(update)))
    {
    }

    // Takes the pointer out of the queue, so that flush() never reaches a subscription deleted
    // while due.
    ~Subscription() override { Scheduler::instance().remove(m_serial); }

    void run()
    {
        // An update may destroy its own owner, and must outlive that.
        const auto update = m_update;
        record(*update);
    }

private:
    void invalidate() override { Scheduler::instance().add(m_serial, this); }

    static inline quint64 s_count = 0;
    const quint64 m_serial = ++s_count;
    std::shared_ptr<std::function<void()>> m_update;
};

void Scheduler::flush()
{
    // Each entry leaves the map before it runs, because an update may queue or delete others. If 3
    // and 7 are due and 3 deletes the owner of 7, 7 never runs.
    while (!m_due.empty())
        m_due.extract(m_due.begin()).mapped()->run();
}

} // namespace

Observer::~Observer()
{
    forgetSources();
    // An observer may die during its own read; what is read afterwards must not register it.
    if (runningObserver == this)
        runningObserver = nullptr;
}

void Observer::record(const std::function<void()>& read)
{
    forgetSources();
    recordMore(read);
}

void Observer::recordMore(const std::function<void()>& read)
{
    const QScopedValueRollback running(runningObserver, this);
    read();
}

void Observer::forgetSources()
{
    for (const Observable* source : m_sources)
        source->m_observers.erase(this);
    m_sources.clear();
}

Observable::~Observable()
{
    for (Observer* observer : m_observers)
        std::erase(observer->m_sources, this);
}

void Observable::track() const
{
    if (runningObserver && m_observers.insert(runningObserver).second)
        runningObserver->m_sources.push_back(this);
}

void Observable::notify() const
{
    // Starts from the first observer each time, since forgetSources() erases from this very set.
    while (!m_observers.empty()) {
        Observer* observer = *m_observers.begin();
        observer->forgetSources();
        observer->invalidate();
    }
}

void observe(QObject* owner, std::function<void()> update)
{
    (new Subscription(owner, std::move(update)))->run();
}

void onRequest(QObject* owner, Observed<bool>& flag, std::function<void()> answer)
{
    observe(owner, [&flag, answer = std::move(answer)] {
        const bool raised = flag.peek();
        // Lowered before this run depends on the flag, so the assignment does not wake it again.
        // The read that follows subscribes it.
        flag = false;
        flag();
        if (raised)
            untracked(answer);
    });
}

void stopObservers(QObject* owner)
{
    for (QObject* descendant : owner->findChildren<QObject*>())
        delete dynamic_cast<Subscription*>(descendant);
}

void untracked(const std::function<void()>& work)
{
    const QScopedValueRollback<Observer*> nobody(runningObserver, nullptr);
    work();
}

void flushObservers()
{
    Scheduler::instance().flush();
}

} // namespace penvar
