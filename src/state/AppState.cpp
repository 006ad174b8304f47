/*
 * Opens the store and loads its content into the observed lists that the screens read.
 * loadOrSeed() fills them once after construction, and the reload methods refresh parts of them
 * later. Changed notes that are not yet stored are listed in m_unsavedNoteIDs, and a reload merges
 * them over the stored rows so that it does not undo them. Writes through db first wait for
 * m_noteWriter, and prepareToQuit() flushes what is left.
 */
#include "state/AppState.h"

#include "model/RecordID.h"
#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "state/FileList.h"
#include "store/FirstRun.h"
#include "store/LegacyImport.h"

#include <QDir>
#include <QStandardPaths>

namespace penvar {

namespace {

// Called while baseDir is initialised, so that the folder exists before db opens a file in it.
// Members are initialised in the order of their declaration, so baseDir has to stay declared ahead
// of db. The folder is copied and not moved, because the initialiser of db still reads the
// parameter.
QString created(const QString& folder)
{
    // A failure shows when the store is opened.
    Files::makePrivateFolder(folder);
    return folder;
}

} // namespace

AppState::AppState(
    QString baseDir, SecretStore& secrets, UserDefaults& defaults, Clock clock, HttpDeadlines httpDeadlines)
    : baseDir(created(baseDir))
    , clock(clock)
    , secrets(secrets)
    , defaults(defaults)
    , httpDeadlines(httpDeadlines)
    , db(storePath(baseDir), Database::Mode::store, clock)
{
    // A note may still be on its way to the store in m_noteWriter, so a write through db lets it
    // finish first.
    db.setBeforeWriting([this] { m_noteWriter.wait(); });
    loadDefaults();
    followDate();
}

AppState::~AppState()
{
    // The wait lets a running note write end while the members still exist. The callback is then
    // taken out because it captures this object.
    m_noteWriter.wait();
    db.setBeforeWriting({});
}

QString AppState::standardBaseDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Penvar";
}

QString AppState::storePath(const QString& baseDir)
{
    // An empty folder gives an empty path. QDir would otherwise take it as the current directory
    // and yield a relative file name.
    return baseDir.isEmpty() ? QString() : QDir(baseDir).filePath("Zuduro.penvar");
}

bool AppState::isStoreFile(const QString& path, const QString& baseDir)
{
    // SQLite keeps its write-ahead log and shared memory in files beside the database, so these
    // count as the store too.
    return std::ranges::any_of(std::array{"", "-wal", "-shm"},
        [&](const char* suffix) { return Files::isSame(path, storePath(baseDir) + suffix); });
}

void AppState::loadOrSeed()
{
    // The flag is set by the first call, whatever comes of it, so a later call does not try again
    // after a failure.
    if (std::exchange(m_loadBegun, true))
        return;

    // Seeding comes before loading, so that what it puts into a new store is read by the steps
    // below.
    const FirstRun::Result seeding = FirstRun::seedIfNew(db, baseDir, clock());
    const bool contentLoaded = loadContent();
    reloadDAV();
    const SettingsRead settings = loadSettings();
    // The return leaves out everything below that writes: no fallback notebook is added, no
    // settings are stored and no sync begins. m_settingsLoaded stays false as well. What could be
    // read is already in the lists.
    if (settings == SettingsRead::failed || !contentLoaded || !seeding.succeeded) {
        raiseAlert({.title = loc("Die Daten konnten nicht geöffnet werden", "Your data could not be opened"),
            .message = loc("Diese Datei lässt sich nicht lesen oder anlegen. Sie wurde nicht verändert:",
                           "This file cannot be read or created. It has been left as it is:")
                + "\n" + db.path()});
        return;
    }

    // One sentence for one file, another for several, each file on a line of its own.
    const auto listed = [this](const QStringList& names, const Wording& one, const Wording& several,
                            const std::function<QString(const QString&)>& note = {}) {
        QStringList lines;
        for (const QString& name : names)
            lines.append(QDir(baseDir).filePath(name) + (note ? note(name) : QString()));
        return loc(names.size() == 1 ? one : several) + "\n" + fileList(lines);
    };
    if (!seeding.unreadable.isEmpty()) {
        raiseAlert({.title = loc("Nicht alles wurde übernommen", "Not everything was taken over"),
            .message = listed(seeding.unreadable,
                {"Diese Datei der älteren Ablage ließ sich nicht oder nicht ganz lesen. Sie wurde nicht verändert:",
                    "This file of the older store could not be read, or not wholly. It has been left as it is:"},
                {"Diese Dateien der älteren Ablage ließen sich nicht oder nicht ganz lesen. Sie wurden nicht "
                 "verändert:",
                    "These files of the older store could not be read, or not wholly. They have been left as they "
                    "are:"})});
    }
    if (!seeding.tooLarge.isEmpty()) {
        // A name that is neither the tasks file nor the settings file is taken for a note, which
        // has two limits: its own, and the one for all notes together.
        const auto limitOf = [](const QString& name) {
            const Wording upTo{"bis %1", "up to %1"};
            if (name == LegacyImport::tasksFile)
                return " (" + loc(upTo.arg(Files::megabytes(FileLimits::olderTasks))) + ")";
            if (name == LegacyImport::settingsFile)
                return " (" + loc(upTo.arg(Files::megabytes(FileLimits::settingsFile))) + ")";
            return " ("
                + loc(Wording{"eine Notiz bis %1, alle zusammen bis %2", "a note up to %1, all together up to %2"}
                          .arg(FileLimits::noteLimit())
                          .arg(Files::megabytes(FileLimits::notesTogether)))
                + ")";
        };
        raiseAlert({.title = loc("Nicht alles wurde übernommen", "Not everything was taken over"),
            .message = listed(seeding.tooLarge,
                {"Diese Datei der älteren Ablage ist zu groß. Sie wurde nicht verändert:",
                    "This file of the older store is too large. It has been left as it is:"},
                {"Diese Dateien der älteren Ablage sind zu groß. Sie wurden nicht verändert:",
                    "These files of the older store are too large. They have been left as they are:"},
                limitOf)});
    }
    // Unlike a store that cannot be read, this only raises an alert, and the start goes on.
    if (defaults.isTooLarge()) {
        raiseAlert({.title = loc("Die Voreinstellungen wurden nicht gelesen", "The preferences were not read"),
            .message = loc("Diese Datei ist zu groß (mehr als %1). Sie wurde nicht gelesen und bleibt, wie sie ist:",
                           "This file is too large (over %1). It has not been read, and is left as it is:")
                           .arg(Files::megabytes(FileLimits::settingsFile))
                + "\n" + defaults.path()});
    }
    // Makes sure there is a notebook before the selection is checked.
    if (notebooks().isEmpty())
        addNotebook(fallbackNotebookName);
    repairSelection();
    m_settingsLoaded = true;
    // A record that was applied is written back whole, with the keys that it lacked. Without one, the record is first
    // written when a setting changes or at quit: the selection that the start makes is not the user's change.
    if (settings == SettingsRead::applied)
        persistSettings();
    loadCloudAccount();
    if (!davAccounts().isEmpty())
        syncNow();
}

void AppState::reloadContentFromDB()
{
    // After a failed load the selection and the attachments stay as they are, since a missing note
    // might only be one that could not be read.
    if (!loadContent())
        return;
    if (notebooks().isEmpty())
        addNotebook(fallbackNotebookName);
    const QString shown = selectedNoteID.peek();
    repairSelection();
    // The counter goes up only if a note was shown and the repair had to leave it. If "a" was
    // shown and is gone, another note is selected and the count rises by one; if nothing was
    // shown, it stays.
    if (!shown.isEmpty() && selectedNoteID.peek() != shown)
        selectedNoteTakenAway = selectedNoteTakenAway.peek() + 1;
    reloadAttachments();
}

void AppState::reloadDAV()
{
    refill(davAccounts, db.loadDAVAccounts());
    refill(davCalendars, db.loadDAVCalendars());
    refill(calEvents, db.loadDAVEvents());
    // This also holds when no calendar is selected, and then nullopt is simply set again.
    if (std::ranges::none_of(davCalendars(), [&](const auto& calendar) { return calendar.id == selectedCalendarID(); }))
        selectedCalendarID = std::nullopt;
}

void AppState::reloadAttachments()
{
    // Without a selected note, or when the load fails, the list becomes empty, so attachments of
    // the previous note do not stay on show.
    noteAttachments = selectedNoteID().isEmpty() ? QList<Attachment>()
                                                 : db.loadAttachments(selectedNoteID()).value_or(QList<Attachment>());
}

bool AppState::prepareToQuit()
{
    // The settings are stored even if the flush fails. The result speaks only for the notes.
    const bool saved = flushNotePersist();
    persistSettings();
    return saved;
}

bool AppState::loadContent()
{
    // Each is loaded whatever became of the others, so that a damaged store shows all that can still be read.
    const std::array loaded{refill(notebooks, db.loadNotebooks()), reloadNotes(), refill(todos, db.loadTodos()),
        refill(events, db.loadEvents())};
    // All four results are already in the array here, so a failure cannot keep a later load from
    // running.
    return std::ranges::all_of(loaded, std::identity());
}

bool AppState::reloadNotes()
{
    // Flushing first keeps the merge below small: only notes that still count as unsaved have to
    // be carried over.
    flushNotePersist();
    auto rows = db.loadNoteRows();
    // A failed read leaves the present notes in place.
    if (!rows)
        return false;

    // The version in memory wins over the stored one. With stored rows A, B, C and B unsaved, the
    // stored B is removed and the one in memory goes in before the first row that it precedes,
    // which may be a new place. The search needs rows that are sorted by NoteRow::precedes, and
    // each unsaved id must have a row in notes.
    for (const QString& id : std::as_const(m_unsavedNoteIDs)) {
        const NoteRow unsaved = *notes.row(id);
        rows->removeIf([&](const NoteRow& row) { return row.note.id == id; });
        rows->insert(std::ranges::upper_bound(*rows, unsaved, &NoteRow::precedes), unsaved);
    }
    notes.assign(std::move(*rows));
    // The preview and the tags are refreshed after the new rows are in place, so that they do not
    // show the old ones.
    refreshPreview();
    recomputeSidebarTags();
    return true;
}

void AppState::repairSelection()
{
    // No notebook is a valid choice and is left alone, but a note that is not found, an empty id
    // included, is replaced by the first.
    if (selectedNotebookID() && !notebook(*selectedNotebookID()))
        selectedNotebookID = std::nullopt;
    if (!notes.contains(selectedNoteID()))
        selectedNoteID = notes.firstID();
}

std::optional<QString> AppState::newID(Database::Table table, const QString& prefix)
{
    // The clock's value is scaled by 1000 and cut to a whole number, so 2.5 becomes 2500. freeID()
    // then settles the id for this table, and its empty result is passed on to the caller.
    return db.freeID(table, RecordID::make(prefix, static_cast<qint64>(clock() * 1000)));
}

// The common end of a write: a success schedules a sync, a failure is reported. The outcome is
// handed back unchanged, so a caller can return it directly.
bool AppState::finishWrite(bool written)
{
    if (written)
        scheduleCloudSync();
    else
        reportFailedWrite();
    return written;
}

Wording AppState::storeFailure()
{
    return {"Die Änderung wurde nicht gespeichert", "The change was not saved"};
}

} // namespace penvar
