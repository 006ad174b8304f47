#pragma once

#include <QObject>

#include <concepts>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

// Observation: code that reads an `Observed` value inside `observe` runs again when that value changes.
// Everything here belongs to the main thread.

namespace penvar {

class Observable;

/// Remembers what it has read, and hears when any of that changes.
class Observer {
public:
    Observer() = default;
    Observer(const Observer&) = delete;
    virtual ~Observer();

protected:
    /// Runs `read` and from then on depends on what it has read, and on nothing else.
    void record(const std::function<void()>& read);
    /// Like `record`, but keeps what was read before.
    void recordMore(const std::function<void()>& read);

private:
    friend class Observable;

    /// Called at most once after each `record`, in the middle of the change: it must not read or write observed values.
    virtual void invalidate() = 0;
    void forgetSources();

    std::vector<const Observable*> m_sources;
};

/// Something that observers depend on. On its own it stands for data that is kept elsewhere.
class Observable {
public:
    Observable() = default;
    Observable(const Observable&) = delete;
    ~Observable();

    /// Registers the observer that is running, if there is one.
    void track() const;
    void notify() const;

private:
    friend class Observer;

    mutable std::unordered_set<Observer*> m_observers;
};

/// A value whose readers are woken when it changes. Assigning an equal value wakes nobody, but still runs the
/// follow-up.
template <typename T>
class Observed {
public:
    explicit Observed(T initial = {}, std::function<void()> followUp = {})
        : m_value(std::move(initial))
        , m_followUp(std::move(followUp))
    {
    }

    const T& operator()() const
    {
        m_changes.track();
        return m_value;
    }

    /// Reads without becoming dependent.
    const T& peek() const { return m_value; }

    Observed& operator=(T value)
    {
        bool changed = true;
        if constexpr (std::equality_comparable<T>)
            changed = !(m_value == value);
        m_value = std::move(value);
        assigned(changed);
        return *this;
    }

    /// Changes the value in place, which spares a large list the copy and the comparison. Always wakes the readers.
    void modify(std::invocable<T&> auto&& change)
    {
        change(m_value);
        assigned(true);
    }

    void toggle() { *this = !m_value; }

private:
    void assigned(bool changed)
    {
        if (changed)
            m_changes.notify();
        if (m_followUp)
            m_followUp();
    }

    T m_value;
    std::function<void()> m_followUp;
    Observable m_changes;
};

/// A derived value: computed at the first read, and kept until something that it was computed from changes.
template <typename T>
class Computed : Observer {
public:
    explicit Computed(std::function<T()> compute)
        : m_compute(std::move(compute))
    {
    }

    const T& operator()() const
    {
        m_changes.track();
        if (m_stale) {
            m_stale = false;
            const_cast<Computed*>(this)->record([this] { m_value = m_compute(); });
        }
        return *m_value;
    }

private:
    void invalidate() override
    {
        m_stale = true;
        m_changes.notify();
    }

    std::function<T()> m_compute;
    mutable std::optional<T> m_value;
    mutable bool m_stale = true;
    Observable m_changes;
};

/// Runs `update` now, and again after something that it read has changed, for as long as `owner` lives.
/// Several changes in one turn of the event loop give one update, which comes before the next paint.
/// Observers run in the order in which they were made, so a parent can remove a child before the child updates.
void observe(QObject* owner, std::function<void()> update);

/// Ends the observers of `owner` and of its descendants ahead of their deletion.
void stopObservers(QObject* owner);

/// Runs `work` without making the running observer depend on what it reads.
void untracked(const std::function<void()>& work);

/// Runs the updates that are due now, instead of in the next turn of the event loop.
void flushObservers();

/// Calls `react` with the result of `read`: now, and whenever that result is a different one.
/// What `react` reads is not observed.
template <typename Read, typename React>
void watch(QObject* owner, Read read, React react)
{
    using Value = std::decay_t<decltype(read())>;
    observe(owner, [read, react, last = std::optional<Value>()]() mutable {
        Value value = read();
        if (last.has_value() && *last == value)
            return;
        last.emplace(value);
        untracked([&] { react(value); });
    });
}

/// Like `watch`, but silent about the first result. `react` may leave out its parameter.
template <typename Read, typename React>
void onChange(QObject* owner, Read read, React react)
{
    watch(owner, std::move(read), [react, first = true](const auto& value) mutable {
        if (std::exchange(first, false))
            return;
        if constexpr (std::invocable<React&>)
            react();
        else
            react(value);
    });
}

/// Answers a one-shot request: lowers the flag and calls `answer`, each time the flag is found raised.
void onRequest(QObject* owner, Observed<bool>& flag, std::function<void()> answer);

} // namespace penvar
