#pragma once

#include "model/Language.h"
#include "platform/Observed.h"

namespace penvar {

using Action = std::function<void()>;

/// What a view shows: a constant, an `Observed` or `Computed` that outlives the view, or a function of such values.
template <typename T>
class Bound {
public:
    Bound()
        : Bound(T{})
    {
    }

    template <typename Value>
    requires(!std::invocable<const Value&> && std::convertible_to<Value, T>) Bound(Value value)
        : m_read([value = T(std::move(value))] { return value; })
    {
    }

    template <typename Read>
    requires(!std::derived_from<Read, Bound> && std::is_invocable_r_v<T, const Read&>) Bound(Read read)
        : m_read(std::move(read))
    {
    }

    template <std::convertible_to<T> Value>
    Bound(const Observed<Value>& source)
        : m_read([&source] { return source(); })
    {
    }

    template <std::convertible_to<T> Value>
    Bound(const Computed<Value>& source)
        : m_read([&source] { return source(); })
    {
    }

    T operator()() const { return m_read(); }

private:
    std::function<T()> m_read;
};

/// A bound text. `{"Sichern", "Save"}` is one that follows the interface language.
class Caption : public Bound<QString> {
public:
    using Bound::Bound;

    Caption(QString german, QString english)
        : Bound([german = std::move(german), english = std::move(english)] { return loc(german, english); })
    {
    }

    Caption(Wording wording)
        : Caption(std::move(wording.german), std::move(wording.english))
    {
    }

    /// Follows the value and the interface language alike.
    Caption(const Observed<Wording>& source)
        : Bound([&source] { return loc(source()); })
    {
    }
};

/// A value that a control shows and changes: an `Observed`, a `member` of one, or a pair of functions.
template <typename T>
struct Binding {
    Binding(Observed<T>& value)
        : get(value)
        , set([&value](const T& next) { value = next; })
    {
    }

    Binding(Bound<T> get, std::function<void(const T&)> set)
        : get(std::move(get))
        , set(std::move(set))
    {
    }

    Bound<T> get;
    std::function<void(const T&)> set;
};

/// One field of an observed record: `member(m_draft, &Todo::text)`.
template <typename Record, typename T>
Binding<T> member(Observed<Record>& record, T Record::*field)
{
    return {[&record, field] { return record().*field; },
        [&record, field](const T& next) { record.modify([&](Record& value) { value.*field = next; }); }};
}

} // namespace penvar
