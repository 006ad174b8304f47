/*
 * Turns the query in the app state into the palette's entries. search() filters the fixed commands
 * and then the notes, and its result is kept in a computed value that the other methods read.
 * Commands are stored whole, but notes only as ids, from which at() makes an entry on request. The
 * selection lives in the state as a plain number and is brought into range when it is read.
 */
#include "screens/sidebar/SearchItems.h"

#include "platform/TextFilter.h"

namespace penvar {

namespace {

struct Command {
    PaletteItem item;
    /// Words of both languages, so that a command is found whichever of them the interface speaks.
    QString key;
};

// Called for each search, so the labels and shortcut hints are those in force at that moment. The
// keys share the word "befehl", as the notes' keys share "notiz", so either word asks for a whole
// group.
QList<Command> commands(AppState& state)
{
    const auto command = [](QString id, QString label, QString hint, QString key, std::function<void()> action) {
        return Command{{.id = id, .label = label, .hint = hint, .isCommand = true, .action = action}, key};
    };
    return {
        command("c1", loc("Neue Notiz", "New Note"), shortcutHint(Shortcut::newNote), "befehl neue notiz new note",
            [&state] { state.createNote(); }),
        command("c2", loc("Neue Aufgabe", "New Task"), {}, "befehl neue aufgabe new task",
            [&state] { state.view = AppView::tasks; }),
        command("c3", loc("Planer öffnen", "Open Planner"), {}, "befehl planer kalender planner",
            [&state] { state.view = AppView::planner; }),
        command("c4", loc("Erscheinungsbild umschalten", "Toggle Appearance"), {},
            "befehl theme hell dunkel design light dark", [&state] { state.toggleAppearance(); }),
        command("c6", loc("Stil umschalten (Neon / macOS)", "Toggle Style (Neon / macOS)"),
            shortcutHint(Shortcut::toggleSkin), "befehl stil skin neon macos look clean style",
            [&state] { state.toggleSkin(); }),
        command("c5", loc("Einstellungen", "Settings"), shortcutHint(Shortcut::settings),
            "befehl einstellungen settings", [&state] { state.view = AppView::settings; }),
    };
}

/// Replaces `key` by the text through which the note is found. One buffer serves all notes, and stays in the cache.
void writeKey(QString& key, const Note& note, const QString& notebookName)
{
    // resize(0) keeps the allocated memory for the next note, whereas clear() would give it up.
    key.resize(0);
    key.append(u"notiz ").append(note.title).append(u' ').append(notebookName).append(u' ');
    key.append(note.tags.join(u' ')).append(u' ').append(note.body);
}

} // namespace

SearchItems::SearchItems(AppState& state)
    : m_state(state)
{
}

qsizetype SearchItems::count() const
{
    return m_matches().commands.size() + m_matches().noteIDs.size();
}

PaletteItem SearchItems::at(qsizetype index) const
{
    // The index runs through the commands first: with two commands, index 5 is the note at
    // position 3. It must lie between 0 and count() - 1.
    const Matches& matches = m_matches();
    if (index < matches.commands.size())
        return matches.commands[index];
    const Note* note = m_state.notes.find(matches.noteIDs[index - matches.commands.size()]);
    // The action keeps the id and not the note's address, because it may run after the notes have
    // changed.
    return {.id = "p-" + note->id,
        .label = note->title,
        .hint = m_state.notebookName(note->notebookID),
        .action = [&state = m_state, id = note->id] { state.showNote(id); }};
}

qsizetype SearchItems::selectedIndex() const
{
    // A stored 9 with four entries gives 3. An empty list makes the upper bound -1, which the
    // outer max lifts to 0; std::clamp() does not permit such bounds.
    return std::max<qsizetype>(0, std::min<qsizetype>(m_state.searchSelection(), count() - 1));
}

void SearchItems::moveSelection(int step) const
{
    // Adding count() keeps the sum from going negative, as % would keep the sign. With five
    // entries, a step of -1 from 0 gives 4, and a step of 1 from 4 gives 10 % 5 = 0.
    if (count() > 0)
        m_state.searchSelection = int((selectedIndex() + step + count()) % count());
}

void SearchItems::run(qsizetype index) const
{
    // Also covers the empty list, where the selected index is 0: nothing runs and the palette
    // stays open.
    if (index >= count())
        return;
    // at() returns a copy that lasts until the call is over, so an action that changes the notes,
    // and thereby the matches, does not destroy the function it is running in.
    at(index).action();
    m_state.closeSearch();
}

SearchItems::Matches SearchItems::search() const
{
    const TextFilter filter(Text::trimBlanks(m_state.query()));
    Matches matches;
    for (const Command& command : commands(m_state)) {
        if (filter.matches(command.key) || filter.matches(command.item.label))
            matches.commands << command.item;
    }
    // Without a query there is nothing to compare, so the ids are taken over without building a
    // key for each note.
    if (filter.isEmpty()) {
        matches.noteIDs = m_state.notes.ids();
        return matches;
    }
    QString key;
    QHash<QString, QString> notebookNames;
    for (const Note& note : m_state.notes.all()) {
        // Looks a notebook's name up once for its many notes. An empty string stands for a name
        // not looked up yet.
        QString& notebookName = notebookNames[note.notebookID];
        if (notebookName.isEmpty())
            notebookName = m_state.notebookName(note.notebookID);
        writeKey(key, note, notebookName);
        if (filter.matches(key))
            matches.noteIDs << note.id;
    }
    return matches;
}

} // namespace penvar
