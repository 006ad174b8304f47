#pragma once

#include "model/Note.h"
#include "model/Planner.h"
#include "model/Todo.h"

/// What a new user finds. It is content and not interface text, so it exists in German only.
namespace penvar::SeedData {

QList<Notebook> notebooks();
/// Dated in the days up to `now`.
QList<Note> notes(Timestamp now = systemTime());
QList<Todo> todos();
QList<PlannerEvent> events();

/// The name of a notebook that the program makes where there is none, or that came without a name.
inline const QString fallbackNotebookName = QStringLiteral("Allgemein");
/// The colours that new notebooks take in turn.
QStringList notebookPalette();
/// The tags that the sidebar shows while no note has one.
QStringList tags();

/// The id of the first-run notebook with this name, in any letter case.
std::optional<QString> notebookID(const QString& name);

} // namespace penvar::SeedData
