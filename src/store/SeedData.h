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

/// The name of a notebook that the program makes where there is none, or that came without a name. It is the same in
/// both languages, since it is stored.
inline const QString fallbackNotebookName = QStringLiteral("Allgemein");
/// Whether a notebook of this name would show none: nothing is left once all white space, line breaks too, is trimmed.
bool isNameless(const QString& notebookName);
/// The name itself, or the fallback name for a nameless one, which could be neither seen nor saved under a name of its
/// own. Every notebook that comes from outside is named through it.
QString notebookName(const QString& name);
/// The colours that new notebooks take in turn.
QStringList notebookPalette();
/// The tags that the sidebar shows while no note has one.
QStringList tags();

/// The id of the first-run notebook with this name, in any letter case.
std::optional<QString> notebookID(const QString& name);

} // namespace penvar::SeedData
