/*
 * Converts tasks to and from JSON and names their priorities and groups in the interface language.
 * One list of fields serves both directions: the coder passed to it either writes each field or
 * reads it, so the two cannot drift apart.
 */
#include "model/Todo.h"

#include "model/JsonFields.h"
#include "model/Language.h"

namespace penvar {

namespace {

void visitFields(auto& coder, auto& todo)
{
    coder.required("id", todo.id);
    coder.required("text", todo.text);
    coder.required("done", todo.done);
    coder.required("group", todo.group);
    coder.required("due", todo.due);
    // Enumerations travel as raw values: `Priority::hoch` is written as "Hoch" in either language,
    // and an unknown text fails the record.
    coder.required("prio", todo.prio);
    coder.required("tag", todo.tag);
    // A record without this key still loads and keeps the default; writing always includes it.
    coder.optional("hidePreview", todo.hidePreview);
}

} // namespace

QString localized(Priority priority)
{
    switch (priority) {
    case Priority::hoch: return loc("Hoch", "High");
    case Priority::mittel: return loc("Mittel", "Medium");
    case Priority::niedrig: return loc("Niedrig", "Low");
    }
    Q_UNREACHABLE();
}

QString localized(TodoGroup group)
{
    switch (group) {
    case TodoGroup::heute: return loc("Heute", "Today");
    case TodoGroup::morgen: return loc("Morgen", "Tomorrow");
    case TodoGroup::uebermorgen: return loc("Übermorgen", "Day After Tomorrow");
    case TodoGroup::woche: return loc("Diese Woche", "This Week");
    case TodoGroup::naechsteWoche: return loc("Nächste Woche", "Next Week");
    case TodoGroup::uebernaechsteWoche: return loc("Übernächste Woche", "Week After Next");
    case TodoGroup::ohne: return loc("Ohne Datum", "No Date");
    }
    Q_UNREACHABLE();
}

QJsonObject Todo::toJson() const
{
    JsonWriter writer;
    visitFields(writer, *this);
    return writer.json;
}

std::optional<Todo> Todo::fromJson(const QJsonObject& json)
{
    Todo todo;
    JsonReader reader{json};
    visitFields(reader, todo);
    // One bad field keeps `valid` false although the later ones are still read, so a partly filled
    // task is never returned.
    return reader.valid ? std::optional(todo) : std::nullopt;
}

} // namespace penvar
