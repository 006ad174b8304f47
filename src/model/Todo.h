#pragma once

#include "model/RawValue.h"

#include <QJsonObject>

namespace penvar {

enum class Priority { hoch, mittel, niedrig };
template <>
inline constexpr std::array rawValues<Priority>{"Hoch", "Mittel", "Niedrig"};

/// The bucket that the user files a task under. Nothing moves a task between buckets as time passes.
enum class TodoGroup { heute, morgen, uebermorgen, woche, naechsteWoche, uebernaechsteWoche, ohne };
template <>
inline constexpr std::array rawValues<TodoGroup>{
    "Heute", "Morgen", "Übermorgen", "Diese Woche", "Nächste Woche", "Übernächste Woche", "Ohne Datum"};

QString localized(Priority priority);
QString localized(TodoGroup group);

struct Todo {
    QString id;
    QString text;
    bool done = false;
    TodoGroup group = TodoGroup::ohne;
    QString due; ///< Free text, never read as a date.
    Priority prio = Priority::niedrig;
    QString tag;
    bool hidePreview = false;

    QJsonObject toJson() const;
    /// Nothing when a key other than "hidePreview" is missing, or any value is of the wrong kind.
    static std::optional<Todo> fromJson(const QJsonObject& json);

    bool operator==(const Todo&) const = default;
};

} // namespace penvar
