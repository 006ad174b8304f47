/*
 * Looks up, adds, changes and deletes notebooks. Changes go to the store first, and the list in
 * memory is then filled again from there, so that it shows what was really written. finishWrite
 * gets the outcome and supplies the return value. Lookups hand out copies, which means that
 * changing one has no effect until saveNotebook is called.
 */
#include "state/AppState.h"

namespace penvar {

std::optional<Notebook> AppState::notebook(const QString& id) const
{
    const auto found = std::ranges::find(notebooks(), id, &Notebook::id);
    return found == notebooks().end() ? std::nullopt : std::optional(*found);
}

QString AppState::notebookName(const QString& id) const
{
    const auto found = notebook(id);
    return found ? found->name : "—";
}

std::optional<Notebook> AppState::activeNotebook() const
{
    // The selected notebook comes first, then that of the selected note, then the first in the
    // list. A selected id that no longer exists gives nothing and does not fall through to the
    // others.
    if (selectedNotebookID())
        return notebook(*selectedNotebookID());
    if (const Note* note = selectedNote())
        return notebook(note->notebookID);
    return notebooks().isEmpty() ? std::nullopt : std::optional(notebooks().first());
}

bool AppState::addNotebook(const QString& name)
{
    const QString trimmed = Text::trimBlanks(name);
    if (SeedData::isNameless(trimmed))
        return false;
    const bool written = insertNotebook(trimmed).has_value();
    refill(notebooks, db.loadNotebooks());
    return finishWrite(written);
}

bool AppState::renameNotebook(const QString& id, const QString& name)
{
    auto renamed = notebook(id);
    if (!renamed)
        return false;
    renamed->name = Text::trimBlanks(name);
    return !SeedData::isNameless(renamed->name) && saveNotebook(*renamed);
}

bool AppState::setNotebookColor(const QString& id, const QString& hex)
{
    auto recoloured = notebook(id);
    if (!recoloured)
        return false;
    recoloured->colorHex = hex;
    return saveNotebook(*recoloured);
}

bool AppState::deleteNotebook(const QString& id)
{
    // The store moves its own rows below, so they have to match memory first.
    flushNotePersist();
    const auto other = std::ranges::find_if(notebooks(), [&](const Notebook& notebook) { return notebook.id != id; });
    std::optional<QString> target;
    const bool written = db.transaction([&] {
        // Deleting the last notebook creates a fallback for its notes. This happens inside the
        // transaction, so that a failed deletion does not leave the extra notebook behind.
        target = other == notebooks().end() ? insertNotebook(fallbackNotebookName) : other->id;
        return target && db.reassignNotes(id, *target) && db.softDelete(Database::Table::notebooks, id);
    });
    if (!written)
        return finishWrite(false);

    // Repeats in memory what reassignNotes did in the store, so these notes need not be marked as
    // unsaved.
    for (const QString& noteID : notes.ids(id)) {
        Note note = notes.row(noteID)->note;
        note.notebookID = *target;
        notes.update(std::move(note));
    }
    refill(notebooks, db.loadNotebooks());
    noteListChanged();
    repairSelection();
    return finishWrite(true);
}

std::optional<QString> AppState::insertNotebook(const QString& name)
{
    const auto id = newID(Database::Table::notebooks, "nb-");
    const qsizetype count = notebooks().size();
    const QStringList palette = SeedData::notebookPalette();
    // The colours repeat in turn: with a palette of 6, the notebook added when 6 exist gets 6 % 6
    // = 0, the first colour again.
    if (!id
        || !db.upsertNotebook(
            {.id = *id, .name = name, .colorHex = palette[count % palette.size()], .position = count}))
        return std::nullopt;
    return id;
}

bool AppState::saveNotebook(const Notebook& notebook)
{
    const bool written = db.upsertNotebook(notebook);
    refill(notebooks, db.loadNotebooks());
    return finishWrite(written);
}

} // namespace penvar
