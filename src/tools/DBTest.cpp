/*
 * Seeds a new database file, closes it, opens it again and compares what it reads with fixed
 * texts, so the values must have come back from disk. run lets clear remove the old file first,
 * then adds a notebook, reopens, renames that notebook and deletes it through a cloud record. A
 * Report gathers the outcomes, and once clear has succeeded no failed step ends the run early.
 */
#include "tools/DBTest.h"

#include "platform/Log.h"
#include "state/AppState.h"

#include <QFileInfo>

namespace penvar::DBTest {

namespace {

/// Prints what is observed, and remembers whether all of it was as expected.
struct Report {
    bool passed = true;

    // The call under test is evaluated as the argument, so it runs even after an earlier failure.
    // One false result keeps passed false from then on.
    void require(bool worked) { passed = passed && worked; }

    void line(const QString& label, const QString& observed, const QString& expected)
    {
        printLine(label + " " + observed);
        require(observed == expected);
    }
};

QString flag(bool value)
{
    return value ? "true" : "false";
}

// A failed load reads as an empty list, which listNotebooks shows as [], unlike either of the
// expected listings.
QList<Notebook> notebooks(Database& db)
{
    return db.loadNotebooks().value_or(QList<Notebook>());
}

// Backslashes are doubled before quotes are escaped. In the other order the backslash put before a
// quote would be doubled as well. The name a"b comes out as "a\"b".
QString listNotebooks(Database& db, const std::function<QString(const Notebook&)>& describe)
{
    QStringList items;
    for (const Notebook& notebook : notebooks(db))
        items.append('"' + describe(notebook).replace(u'\\', "\\\\").replace(u'"', "\\\"") + '"');
    return '[' + items.join(", ") + ']';
}

qsizetype sizeOf(const auto& loaded)
{
    return loaded ? loaded->size() : 0;
}

bool seed(Database& db)
{
    return db.transaction([&] {
        return std::ranges::all_of(SeedData::notebooks(), std::bind_front(&Database::upsertNotebook, &db))
            && db.upsertAll(SeedData::notes()) && db.upsertAll(SeedData::todos()) && db.upsertAll(SeedData::events());
    });
}

/// Makes way for the new store, but only by removing regular files.
bool clear(const QString& path)
{
    // SQLite keeps its write-ahead log and shared memory beside the database under these two
    // suffixes, and a leftover log must not meet a new database. All three paths are checked
    // before the first is removed, so a refusal leaves every file in place.
    const QStringList files{path, path + "-wal", path + "-shm"};
    for (const QString& file : files) {
        if (AppState::isStoreFile(file, AppState::standardBaseDir())) {
            printLine("FAILED: this is your own store: " + file);
            return false;
        }
        if (const QFileInfo info(file); info.isSymLink() || (info.exists() && !info.isFile())) {
            printLine("FAILED: not a regular file: " + file);
            return false;
        }
    }
    const auto remove = [](const QString& file) { return !QFile::exists(file) || QFile::remove(file); };
    const bool cleared = std::ranges::all_of(files, remove);
    if (!cleared)
        printLine("FAILED: cannot replace " + path);
    return cleared;
}

} // namespace

bool run(const QString& path)
{
    if (!clear(path))
        return false;

    Report report;
    Notebook testbook{.id = "nb-test", .name = "Testbuch", .colorHex = "34c759", .position = 9};
    {
        Database db(path);
        report.require(seed(db));
        report.line(
            "seeded notebooks:", listNotebooks(db, &Notebook::name), R"(["Arbeit", "Persönlich", "Ideen", "Archiv"])");
        report.require(db.upsertNotebook(testbook));
        printLine("added 'Testbuch'");
    }

    Database db(path);
    const QList<Note> notes = db.loadNotes().value_or(QList<Note>());
    // Counts the notes whose notebookID is this notebook's id. The expected 3 + 1 + 1 agrees with
    // the total of 5 notes compared next.
    const auto withNoteCount = [&](const Notebook& notebook) {
        return notebook.name + "=" + QString::number(std::ranges::count(notes, notebook.id, &Note::notebookID));
    };
    report.line("REOPENED notebooks:", listNotebooks(db, withNoteCount),
        R"(["Arbeit=3", "Persönlich=1", "Ideen=1", "Archiv=0", "Testbuch=0"])");
    report.line("counts —",
        QString("notes: %1 todos: %2 events: %3")
            .arg(notes.size())
            .arg(sizeOf(db.loadTodos()))
            .arg(sizeOf(db.loadEvents())),
        "notes: 5 todos: 8 events: 8");

    // The id stays nb-test, so this writes to the row that was added before the reopening.
    testbook.name = "Umbenannt";
    report.require(db.upsertNotebook(testbook));
    report.line("renamed present:", flag(notebooks(db).contains(testbook)), "true");

    // Applying a tombstone is the one way to remove a row for good.
    report.require(db.applyCloudRecord({.kind = "notebook", .id = testbook.id, .deleted = true}));
    report.line("after delete, Testbuch gone:",
        flag(std::ranges::count(notebooks(db), testbook.id, &Notebook::id) == 0), "true");
    return report.passed;
}

} // namespace penvar::DBTest
