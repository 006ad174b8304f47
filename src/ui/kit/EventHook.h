#pragma once

#include <QEvent>
#include <QList>
#include <QObject>

#include <functional>

namespace penvar {

/// An event filter made of a function, which returns whether it has used the event up.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent&)>;

    EventHook(QObject* owner, QList<QEvent::Type> types, Handler handle)
        : QObject(owner)
        , m_types(std::move(types))
        , m_handle(std::move(handle))
    {
    }

private:
    bool eventFilter(QObject*, QEvent* event) override { return m_types.contains(event->type()) && m_handle(*event); }

    QList<QEvent::Type> m_types;
    Handler m_handle;
};

/// Shows `handle` those events of `target` before the target gets them, for as long as `owner` lives.
/// It may return true to keep an event from the target.
void onEvent(QObject* owner, QObject* target, QList<QEvent::Type> types, std::invocable<QEvent&> auto handle)
{
    target->installEventFilter(new EventHook(owner, std::move(types), [handle](QEvent& event) mutable {
        if constexpr (std::is_void_v<decltype(handle(event))>) {
            handle(event);
            return false;
        } else {
            return handle(event);
        }
    }));
}

} // namespace penvar
