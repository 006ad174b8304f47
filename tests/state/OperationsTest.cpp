/*
 * Runs the user's commands on notes, notebooks, tasks, planner entries and files against a store
 * filled with seed data, and checks the result, the stored rows and the wording of the alerts. The
 * seed holds five notes, four notebooks and eight tasks, from which the expected counts are worked
 * out. The clock stands still, so new ids can be predicted up to their random-looking end. After
 * each test TearDown() compares the cache with the store, which also covers changes that the test
 * itself does not look at.
 */
#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "store/NotebookFile.h"
#include "support/TestState.h"

#include <sys/stat.h>

namespace penvar {
namespace {

using testing::ElementsAre;
using testing::Field;

/// An id made here at that time: "notiz-2000000000" and a part of its own.
testing::Matcher<const QString&> madeAt(const QString& prefixAndTime)
{
    // The id becomes a std::string because MatchesRegex cannot take a QString. The whole id has to
    // match, so an end of any length but eight fails. The prefix goes into the pattern as it is
    // and must hold no special characters.
    return testing::ResultOf([](const QString& id) { return id.toStdString(); },
        testing::MatchesRegex(prefixAndTime.toStdString() + "-[a-z2-7]{8}"));
}

struct Operations : testing::Test {
    // Everything a test makes falls into the same moment, the hardest case for unique ids. Notes
    // carry the time in seconds, 2000000000; notebooks, tasks and planner entries carry it in
    // milliseconds, 2000000000000.
    Operations() { app.now = 2'000'000'000; }

    /// The cache is patched instead of reloaded, so every test checks that it still mirrors the store.
    void TearDown() override
    {
        QList<Note> stored = app->db.loadNotes().value();
        // Stops here on a difference, since the loop below indexes stored by the cache's length.
        ASSERT_EQ(stored.size(), app->notes.size());
        // Notes are paired by position, so a wrong order in the cache fails as well as a wrong
        // note.
        for (qsizetype index = 0; const Note& cached : app->notes.all()) {
            Note& note = stored[index++];
            // The times may differ by a rounding error. Once they are found close enough, the
            // cached one is copied over so that the comparison of whole notes covers all other
            // fields exactly.
            EXPECT_NEAR(note.updated, cached.updated, 0.1);
            note.updated = cached.updated;
            EXPECT_EQ(note, cached) << cached.id.toStdString();
        }
        // The cache's count for each notebook is checked against one made afresh from the stored
        // notes.
        for (const Notebook& notebook : app->notebooks())
            EXPECT_EQ(app->notes.count(notebook.id), std::ranges::count(stored, notebook.id, &Note::notebookID));
        EXPECT_EQ(app->db.loadNotebooks(), app->notebooks());
        EXPECT_EQ(app->db.loadTodos(), app->todos());
    }

    QString file(const QString& name, const QByteArray& content)
    {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(Files::write(app.folder.filePath(name), content));
        return app.folder.filePath(name);
    }

    TestState app;
    const QString exportPath = app.folder.filePath("Export.penvar");
};

TEST_F(Operations, NotesMadeInOneSecondOverwriteNeitherEachOtherNorATombstoneAndTheNewestStandsOnTop)
{
    // Starts away from the notes, to show that creating one brings their view back.
    app->view = AppView::tasks;
    ASSERT_TRUE(app->createNote());
    const QString first = app->selectedNoteID();
    EXPECT_THAT(first, madeAt("notiz-2000000000"));
    EXPECT_EQ(
        *app->selectedNote(), (Note{first, "Neue Notiz", "nb-arbeit", {}, *app.now, *app.now, "# Neue Notiz\n\n"}));
    EXPECT_EQ(app->view(), AppView::notes);
    // The deletion leaves a tombstone under this id. A later note made in the same second needs
    // another id, or it would overwrite it.
    ASSERT_TRUE(app->deleteNote(first));

    app->selectedNotebookID = "nb-archiv";
    ASSERT_TRUE(app->createNote(NoteType::todo));
    const QString list = app->selectedNoteID();
    // The blanks around the title are dropped, as the copy's "Idee Kopie" shows.
    app->updateNoteTitle(list, " Idee ");
    ASSERT_TRUE(app->duplicateNote(list));
    const QString copy = app->selectedNoteID();
    ASSERT_TRUE(app->createNote());
    // All three have the same time, so their order cannot come from it; each new note has to be
    // placed on top.
    EXPECT_THAT(app->filteredNoteIDs(), ElementsAre(app->selectedNoteID(), copy, list)) << "the newest on top";
    EXPECT_THAT(app->filteredNoteIDs(), testing::Each(madeAt("notiz-2000000000")));
    EXPECT_THAT(app->filteredNoteIDs(), testing::Not(testing::Contains(first)));
    app->selectedNoteID = copy;
    EXPECT_EQ(app->selectedNote()->title, "Idee Kopie");
    EXPECT_EQ(app->selectedNote()->body, "- [ ] ");
}

TEST_F(Operations, ADraggedNoteLandsBeforeItsTargetInTheVisibleList)
{
    app->selectedNotebookID = "nb-arbeit";
    // The list starts as roadmap, design, wochennotiz. Taking the last out and putting it before
    // design gives roadmap, wochennotiz, design.
    ASSERT_TRUE(app->reorderNote("wochennotiz-kw-28", "design-kritik-08-juli"));
    EXPECT_THAT(app->filteredNoteIDs(), ElementsAre("roadmap-q3", "wochennotiz-kw-28", "design-kritik-08-juli"));
    ASSERT_TRUE(app->reorderNote("design-kritik-08-juli", "roadmap-q3"));
    EXPECT_THAT(app->filteredNoteIDs(), ElementsAre("design-kritik-08-juli", "roadmap-q3", "wochennotiz-kw-28"));
    // A note cannot land before itself, nor before one that the chosen notebook does not show.
    EXPECT_FALSE(app->reorderNote("roadmap-q3", "roadmap-q3"));
    EXPECT_FALSE(app->reorderNote("roadmap-q3", "leseliste"));
    // Checked by TearDown(), which finds any difference between the hidden note in the cache and
    // in the store.
    app->setNoteHidden("leseliste", true);
}

TEST_F(Operations, OpenedFilesBecomeNotesAndUnreadableOnesAreSkippedAndNamed)
{
    // The second path is a folder and gets skipped. The bytes of alt.txt are Latin-1, not UTF-8,
    // and have to be recognised as such. The literal is split because the compiler would read the
    // "e" as a further digit of \xdf.
    const QStringList paths{file("Einkauf.v1.md", "Äpfel"), app.folder.path(),
        file("alt.txt",
            "Gr\xfc\xdf"
            "e")};
    ASSERT_TRUE(app->importMarkdownFiles(paths));
    // The number at the end of the prefix is the place in the list of paths: 0 and 2 are taken, 1
    // was the folder. The last file opened stands on top.
    EXPECT_THAT(app->notes.ids().first(2),
        ElementsAre(madeAt("notiz-import-2000000000-2"), madeAt("notiz-import-2000000000-0")));
    EXPECT_EQ(app->selectedNote()->body, "Grüße");
    EXPECT_EQ(app->notes.find(app->notes.ids()[1])->title, "Einkauf.v1");

    ASSERT_TRUE(app->importMarkdownFiles(paths));
    // Five seed notes and two from each import: the same files in the same second make new notes
    // and replace none.
    EXPECT_EQ(app->notes.size(), 9);
    // Clears what the folder caused in both imports, so that the one alert counted below belongs
    // to the missing file.
    while (!app->alerts().isEmpty())
        app->dismissAlert();
    EXPECT_FALSE(app->importMarkdownFiles({"/no/such/file"}));
    ASSERT_EQ(app->alerts().size(), 1);
    EXPECT_EQ(app->alerts()[0].message, "Diese Datei wurde nicht geöffnet:\n/no/such/file (nicht gefunden)");
}

TEST_F(Operations, OpenedFilesTooLargeForANoteOrTogetherAreNamedAndTheOthersAreTaken)
{
    QFile utf16(app.folder.filePath("windows.txt"));
    // "Grüße" in UTF-16 with a byte order mark, low byte first. The length is given because the
    // text is full of zero bytes, at which a C string would end: 2 for the mark and 2 for each of
    // five letters make 12.
    ASSERT_TRUE(utf16.open(QIODevice::WriteOnly) && utf16.write("\xff\xfeG\0r\0\xfc\0\xdf\0e\0", 12) == 12);
    utf16.close();
    // resize() sets the length without writing the content, so files at the limit are quick to
    // make.
    const auto sparse = [&](const QString& name, qint64 size) {
        QFile file(app.folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return file.fileName();
    };
    // Each line costs the editor a block of its own, so small files of many lines are too large as well, whatever ends
    // them.
    const QString manyLines = app.folder.filePath("lines.log");
    ASSERT_TRUE(Files::write(manyLines, QByteArray(FileLimits::noteLines + 1, '\r')));
    // The first is one byte over the limit and the second one line over. The third is just small
    // enough alone and fails only because of the files taken before it.
    const QStringList tooLarge{
        sparse("huge.log", FileLimits::noteFile + 1), manyLines, sparse("third.log", FileLimits::noteFile)};
    const QString folder = app.folder.filePath("Ordner.md");
    const QString pipe = app.folder.filePath("pipe.md");
    const QString loop = app.folder.filePath("loop.md");
    // Opening a pipe to read can block until somebody writes, so it has to be recognised
    // beforehand. The link points to itself and leads nowhere, which is why the message calls it
    // not found.
    ASSERT_TRUE(QDir().mkdir(folder) && mkfifo(pipe.toLocal8Bit(), 0600) == 0 && QFile::link(loop, loop));
    // The store's own file must not become a note. The last path can be opened, but reading from
    // its start fails.
    const QStringList unreadable{
        app.folder.filePath("gone.md"), folder, pipe, loop, AppState::storePath(app->baseDir), "/proc/self/mem"};
    // Notebook files that cannot be taken are named in the same alert, first.
    const QString notebookFolder = app.folder.filePath("Mappe.penvar");
    ASSERT_TRUE(QDir().mkdir(notebookFolder));
    const QStringList notebooks{app.folder.filePath("weg.penvar"), notebookFolder, file("kaputt.penvar", "kein Buch")};
    // The three files taken fill the common limit exactly: 12 bytes, 32 MB, and 32 MB less 12
    // bytes make 64 MB. third.log comes after them and finds no room, while the ones refused
    // earlier use none up.
    const QStringList paths{utf16.fileName(), tooLarge[0], tooLarge[1], sparse("first.log", FileLimits::noteFile),
        notebooks[0], sparse("second.log", FileLimits::noteFile - utf16.size()), tooLarge[2], notebooks[1]};

    // Each alert names as many files as it can without counting the rest.
    app->openFiles(paths);
    app->openFiles(unreadable.first(4) + QStringList{notebooks[2]});
    app->openFiles(unreadable.sliced(4));
    EXPECT_EQ(app->notes.size(), 5 + 3);
    // Later files are put above earlier ones, so the first of the three stands at index 2.
    EXPECT_EQ(app->notes.find(app->notes.ids()[2])->body, "Grüße") << "the first file taken";
    ASSERT_EQ(app->alerts().size(), 3);
    const QString note = " (zu groß für eine Notiz, mehr als 32 MB oder 2 Millionen Zeilen)";
    EXPECT_EQ(app->alerts()[0].message,
        "Diese Dateien wurden nicht geöffnet:\n" + notebooks[0] + " (nicht gefunden)\n" + notebooks[1]
            + " (ein Ordner)\n" + tooLarge[0] + note + "\n" + tooLarge[1] + note + "\n" + tooLarge[2]
            + " (zu groß zusammen mit den anderen, mehr als 64 MB)");
    EXPECT_EQ(app->alerts()[1].message,
        "Diese Dateien wurden nicht geöffnet:\n" + notebooks[2] + " (kein Penvar-Notizbuch, oder beschädigt)\n"
            + unreadable[0] + " (nicht gefunden)\n" + unreadable[1] + " (ein Ordner)\n" + unreadable[2]
            + " (keine gewöhnliche Datei)\n" + unreadable[3] + " (nicht gefunden)");
    EXPECT_EQ(app->alerts()[2].message,
        "Diese Dateien wurden nicht geöffnet:\n" + unreadable[4] + " (darin liegen alle deine Daten)\n" + unreadable[5]
            + " (ließ sich nicht lesen)");
}

TEST_F(Operations, AnAlertForManyFilesNotOpenedNamesTheFirstFiveAndCountsTheOthers)
{
    const auto missing = [&](int count) {
        QStringList paths;
        for (int index = 0; index < count; ++index)
            paths.append(app.folder.filePath(QString("fehlt-%1.md").arg(index)));
        return paths;
    };
    // Called after the language is set, because loc() picks the wording at the time of the call.
    const auto named = [&] {
        QStringList lines;
        for (const QString& path : missing(5))
            lines.append(path + loc(" (nicht gefunden)", " (not found)"));
        return lines.join(u'\n');
    };
    // Six is the smallest number with a rest, and that rest of one needs the singular; 80 less the
    // five named gives 75.
    const struct {
        AppLanguage language;
        int count;
        QString more;
    } cases[] = {
        {AppLanguage::de, 6, "… und 1 weitere Datei"},
        {AppLanguage::de, 80, "… und 75 weitere Dateien"},
        {AppLanguage::en, 6, "… and 1 more file"},
        {AppLanguage::en, 80, "… and 75 more files"},
    };
    for (const auto& row : cases) {
        app->language = row.language;
        app->openFiles(missing(row.count));
        ASSERT_EQ(app->alerts().size(), 1);
        EXPECT_EQ(app->alerts()[0].message,
            loc("Diese Dateien wurden nicht geöffnet:", "These files were not opened:") + "\n" + named() + "\n"
                + row.more);
        app->dismissAlert();
    }
    app->openFiles(missing(5));
    // With exactly five there is no line that counts a rest. value(0) gives an empty alert if
    // there is none, so the check fails without reading past the end.
    EXPECT_EQ(app->alerts().value(0).message, "These files were not opened:\n" + named()) << "five are named, all";
}

TEST_F(Operations, NotebooksTakeColoursInTurnAndNeedAName)
{
    ASSERT_TRUE(app->addNotebook(" Fünf\t") && app->addNotebook("Sechs") && app->addNotebook("Sieben"));
    EXPECT_THAT(app->notebooks()[4].id, madeAt("nb-2000000000000"));
    EXPECT_EQ(app->notebooks()[4], (Notebook{app->notebooks()[4].id, "Fünf", "ff9f0a", 4}));
    EXPECT_EQ(app->notebooks()[6], (Notebook{app->notebooks()[6].id, "Sieben", "ff2d78", 6}));
    // Line breaks count as white space too, whatever the field let through.
    for (const QString blank : {" ", "\n", "\u2028\r\n\t"}) {
        EXPECT_FALSE(app->addNotebook(blank));
        EXPECT_FALSE(app->renameNotebook("nb-ideen", blank));
    }
    EXPECT_EQ(app->notebooks().size(), 7);
    ASSERT_TRUE(app->renameNotebook("nb-ideen", " Neu ") && app->setNotebookColor("nb-ideen", "123456"));
    EXPECT_EQ(app->notebook("nb-ideen"), (Notebook{"nb-ideen", "Neu", "123456", 2}));
}

TEST_F(Operations, TheNotesOfDeletedNotebooksEndUpInAGeneralOneWithTheirLastEdit)
{
    app->selectedNotebookID = "nb-arbeit";
    app->updateSelectedBody("last edit");
    // The selected notebook goes first, with the edit still pending. Once the last is gone the
    // five notes need a home, so a new notebook has to be there for them.
    for (const Notebook& notebook : SeedData::notebooks())
        ASSERT_TRUE(app->deleteNotebook(notebook.id));
    ASSERT_THAT(app->notebooks(), ElementsAre(Field(&Notebook::name, "Allgemein")));
    EXPECT_EQ(app->notes.count(app->notebooks()[0].id), 5);
    EXPECT_EQ(app->selectedNote()->body, "last edit");
    EXPECT_FALSE(app->selectedNotebookID());
}

TEST_F(Operations, ADeletionStopsAtTheStepThatFails)
{
    // An attachment shows whether the deletion of its note stopped as a whole: it must still be
    // there after the note's own update has failed.
    ASSERT_TRUE(app->db.upsertAttachment({.id = "a", .noteID = "leseliste"}));
    app.failOn("UPDATE ON notes");
    EXPECT_FALSE(app->deleteNote("leseliste"));
    EXPECT_FALSE(app->deleteNotebook("nb-persoenlich"));
    EXPECT_EQ(app->db.loadAttachments("leseliste")->size(), 1);
    EXPECT_EQ(app->notebooks(), SeedData::notebooks());
    // Two commands have failed, yet one alert is left.
    EXPECT_EQ(app->alerts().size(), 1);
}

TEST_F(Operations, ImportingAnExportedNotebookCopiesItsNotesAndKeepsKnownTasks)
{
    app->updateSelectedBody("not saved yet");
    ASSERT_TRUE(app->exportNotebook("nb-arbeit", exportPath));
    // Goes straight into the store under an id that a simple scheme for naming copies might
    // choose. The import must give its copies other ids and leave this note as it is.
    const Note bystander{.id = "roadmap-q3-copy", .notebookID = "nb-ideen", .updated = 1, .body = "left alone"};
    // Done after the export, so the file still holds t1 as open and t2 as present.
    ASSERT_TRUE(app->db.upsertNote(bystander, 0) && app->toggleTodo("t1") && app->deleteTodo("t2"));

    ASSERT_TRUE(app->importNotebook(exportPath));
    const QString copies = app->activeNotebook()->id;
    EXPECT_THAT(copies, madeAt("nb-2000000000000"));
    // The colour comes from the file; a fifth notebook made by hand would get ff9f0a.
    EXPECT_EQ(app->activeNotebook(), (Notebook{copies, "Arbeit", "ff2d78", 4}));
    EXPECT_EQ(app->filteredNoteIDs().size(), 3);
    EXPECT_THAT(app->selectedNoteID(), madeAt("wochennotiz-kw-28"));
    EXPECT_EQ(app->selectedNote()->body, "not saved yet");
    EXPECT_EQ(*app->notes.find(bystander.id), bystander);
    // t2 comes back from the file, which makes eight again, while t1 is known by its id and keeps
    // its tick instead of the file's older state.
    EXPECT_EQ(app->todos().size(), 8);
    EXPECT_TRUE(app->todos()[0].done);

    app.restart();
    EXPECT_EQ(app->lastSavedPath(), exportPath);
}

TEST_F(Operations, ANotebookFileThatGivesAllItsNotesOneIDLosesNone)
{
    ASSERT_TRUE(app->exportNotebook("nb-ideen", exportPath));
    // CREATE TABLE AS carries no key over, so the 20,000 rows may all share one id. The Database
    // is a temporary and is closed at the end of the statement, before the import opens the file.
    ASSERT_TRUE(Database(exportPath, Database::Mode::singleFile).exec(R"(
        ALTER TABLE notes RENAME TO one;
        CREATE TABLE notes AS WITH RECURSIVE n(i) AS (VALUES(1) UNION ALL SELECT i+1 FROM n LIMIT 20000)
            SELECT one.* FROM one, n)"));
    ASSERT_TRUE(app->importNotebook(exportPath));
    EXPECT_EQ(app->filteredNoteIDs().size(), 20'000);
}

TEST_F(Operations, RowsOfANotebookFileWithoutAnIDGetOneAndTheUserHearsOfThoseLeftOut)
{
    ASSERT_TRUE(app->exportNotebook("nb-ideen", exportPath));
    // Both NULL and the empty text stand for a missing id. The two entries named "Nie" have no
    // usable weekday, 7 or NULL, and are the two that the alerts count.
    ASSERT_TRUE(Database(exportPath, Database::Mode::singleFile).exec(R"(
        UPDATE notebooks SET id=NULL;
        INSERT INTO notes(id, title, notebook_id, body) VALUES(NULL, 'Ohne', 'nb-ideen', 'a'), ('', 'Leer', 'nb-ideen', 'b');
        INSERT INTO todos(id, text) VALUES(NULL, 'Packen'), ('', 'Buchen');
        INSERT INTO events(id, weekday, title) VALUES(NULL, 3, 'Zug'), ('ev-a', 7, 'Nie'), ('ev-b', NULL, 'Nie'))"));
    ASSERT_TRUE(app->importNotebook(exportPath));
    app->language = AppLanguage::en;
    ASSERT_TRUE(app->importNotebook(exportPath));

    QSet<QString> ids;
    for (const Note& note : app->notes.all())
        ids.insert(note.id);
    // The file holds one exported note and the two added here, and is imported twice: 5 + 2 * 3 =
    // 11 different ids. Tasks without an id cannot be recognised the second time, so they too come
    // in twice.
    EXPECT_EQ(ids.size(), 5 + 2 * 3);
    EXPECT_FALSE(ids.contains(""));
    EXPECT_TRUE(std::ranges::none_of(app->notebooks(), &QString::isEmpty, &Notebook::id));
    EXPECT_EQ(app->notebooks().size(), 4 + 2);
    EXPECT_TRUE(std::ranges::none_of(app->todos(), &QString::isEmpty, &Todo::id));
    EXPECT_EQ(app->todos().size(), 8 + 2 * 2);
    EXPECT_EQ(std::ranges::count(app->events(), "Zug", &PlannerEvent::title), 2);
    EXPECT_TRUE(std::ranges::none_of(app->events(), &QString::isEmpty, &PlannerEvent::id));
    EXPECT_EQ(std::ranges::count(app->events(), "Nie", &PlannerEvent::title), 0);
    // The last note of the imported notebook can be deleted like any other, which needs an id that
    // finds its row.
    const QString unnamed = app->notes.ids(app->selectedNotebookID().value()).last();
    EXPECT_TRUE(app->deleteNote(unnamed));

    ASSERT_EQ(app->alerts().size(), 2);
    EXPECT_EQ(app->alerts()[0].message,
        "2 Einträge der Datei ließen sich nicht übernehmen. Die Datei wurde nicht verändert:\n" + exportPath);
    EXPECT_EQ(app->alerts()[1].message,
        "2 entries of the file could not be taken over. The file has been left as it is:\n" + exportPath);
}

TEST_F(Operations, AnImportThatFailsHalfWayAddsNothing)
{
    // With t2 gone the import has a task to insert. That insert fails only after the notebook has
    // been dealt with, so the whole import has to be undone; TearDown() finds notes left behind in
    // one place only.
    ASSERT_TRUE(app->exportNotebook("nb-arbeit", exportPath) && app->deleteTodo("t2"));
    app.failOn("INSERT ON todos");
    EXPECT_FALSE(app->importNotebook(exportPath));
    EXPECT_EQ(app->notebooks(), SeedData::notebooks());
    EXPECT_EQ(app->alerts().size(), 1);
}

TEST_F(Operations, ANotebookFileThatCannotBeTakenIsNotOpenedAndTheUserIsToldWhy)
{
    ASSERT_TRUE(Files::write(exportPath, "not a notebook"));
    const QString locked = file("Gesperrt.penvar", "");
    ASSERT_TRUE(QFile::setPermissions(locked, {}));
    QFile large(app.folder.filePath("Groß.penvar"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(FileLimits::notebookFile + 1));
    const QString largeNote = app.folder.filePath("Eine große Notiz.penvar");
    // The limit counts bytes, not characters. Each "ü" takes two in UTF-8, so half the limit plus
    // one character comes to two bytes over it.
    const QString body(FileLimits::noteFile / 2 + 1, u'ü');
    ASSERT_TRUE(
        NotebookFile::write({.notebook = {"nb-a", "A", "22e6ff"}, .notes = {{.id = "a", .body = body}}}, largeNote));
    const QString manyLines = app.folder.filePath("Viele Zeilen.penvar");
    // U+2029 separates paragraphs and counts as the end of a line, so this body has too many lines
    // while its size stays within the limit.
    const QString lines = QString("a\u2029").repeated(FileLimits::noteLines + 1);
    ASSERT_TRUE(
        NotebookFile::write({.notebook = {"nb-b", "B", "22e6ff"}, .notes = {{.id = "b", .body = lines}}}, manyLines));
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {exportPath, "Diese Datei ist kein Penvar-Notizbuch, oder sie ist beschädigt:"},
        // Not even the superuser reads this one from its start.
        {QFile(locked).open(QIODevice::ReadOnly) ? "/proc/self/mem" : locked,
            "Diese Datei lässt sich nicht lesen. Vielleicht fehlt dir die Berechtigung:"},
        {large.fileName(), "Diese Datei ist zu groß für ein Notizbuch (mehr als 128 MB):"},
        {largeNote, "In dieser Datei ist eine Notiz zu groß (mehr als 32 MB oder 2 Millionen Zeilen):"},
        {manyLines, "In dieser Datei ist eine Notiz zu groß (mehr als 32 MB oder 2 Millionen Zeilen):"},
        {app->db.path(), "In dieser Datei liegen alle deine Daten:"},
        {app.folder.filePath("Ordner.penvar"), "Dies ist ein Ordner, keine Datei:"},
    };
    // The table above holds only the path; the folder has to exist before the loop reaches it.
    ASSERT_TRUE(QDir().mkdir(app.folder.filePath("Ordner.penvar")));
    for (const auto& [path, message] : cases) {
        EXPECT_FALSE(app->importNotebook(path));
        EXPECT_EQ(app->alerts().value(0), (Alert{"Das Notizbuch wurde nicht geöffnet", message + "\n" + path}));
        app->dismissAlert();
    }
    EXPECT_EQ(app->notebooks(), SeedData::notebooks());
    EXPECT_EQ(app->notes.size(), 5);
    // A file that was refused is not remembered as the last one used.
    EXPECT_FALSE(app->lastSavedPath());
}

TEST_F(Operations, ANotebookWithoutANameIsGivenOne)
{
    ASSERT_TRUE(app->exportNotebook("nb-ideen", exportPath));
    // As another program may have written it: without the constraint.
    ASSERT_TRUE(Database(exportPath, Database::Mode::singleFile).exec(R"(
        ALTER TABLE notebooks RENAME TO constrained;
        CREATE TABLE notebooks AS SELECT * FROM constrained;
        DROP TABLE constrained)"));
    // The last value is made of a carriage return, a line feed, a tab and U+2028, all white space,
    // so the name is blank although it is not empty.
    for (const char* name : {"NULL", "' '", "char(10)", "char(13,10,9,8232)"}) {
        ASSERT_TRUE(
            Database(exportPath, Database::Mode::singleFile).exec(std::string("UPDATE notebooks SET name=") + name));
        ASSERT_TRUE(app->importNotebook(exportPath));
        EXPECT_EQ(app->activeNotebook()->name, "Allgemein") << name;
    }
}

TEST_F(Operations, AnExportNeverReplacesTheStoreAndAFailedOneIsNotRemembered)
{
    // The link leads back to its own folder, so the second name below reaches the same file as the
    // first by another path. Comparing the paths as text would miss that. The third name lies in a
    // folder that does not exist.
    ASSERT_TRUE(QFile::link(app.folder.path(), app.folder.filePath("link")));
    for (const char* name : {"Zuduro.penvar", "link/Zuduro.penvar", "missing/Export.penvar"}) {
        EXPECT_FALSE(app->exportNotebook("nb-ideen", app.folder.filePath(name)));
        EXPECT_TRUE(app->alerts().value(0).message.endsWith(name));
        app->dismissAlert();
    }
    // The path is looked up again after a restart, so a failed export must not have stored it
    // either.
    app.restart();
    EXPECT_FALSE(app->lastSavedPath());
    EXPECT_EQ(app->notes.size(), 5);
}

TEST_F(Operations, TasksAreGroupedCountedAndLeftAloneWhenTheStoreRefuses)
{
    ASSERT_TRUE(app->toggleTodo("t3"));
    // One of eight tasks is done: 12.5 per cent, rounded up to 13.
    EXPECT_EQ(app->progressPct(), 13);
    ASSERT_TRUE(app->addTodo({.text = "a", .group = TodoGroup::morgen})
        && app->addTodo({.text = "b", .group = TodoGroup::morgen}));
    EXPECT_THAT(app->groupedTodos()[1].items,
        ElementsAre(Field(&Todo::id, madeAt("todo-2000000000000")), Field(&Todo::id, madeAt("todo-2000000000000"))));

    const QList<Todo> before = app->todos();
    app.setStoreWritable(false);
    // Each call runs only if those before it returned false, so all four are tried and all four
    // must refuse.
    EXPECT_FALSE(
        app->toggleTodo("t1") || app->addTodo({.text = "c"}) || app->updateTodo({.id = "t1"}) || app->deleteTodo("t1"));
    EXPECT_EQ(app->todos(), before);
}

TEST_F(Operations, ATaskOrPlannerEntryOfBlanksIsRefused)
{
    // Ideographic and no-break spaces are blanks too. A line break is not, so the last text is
    // taken, unlike in a notebook's name.
    const struct {
        QString text;
        bool taken;
    } cases[] = {{"", false}, {" \t ", false}, {"\u3000\u00a0", false}, {" \n ", true}};
    for (const auto& [text, taken] : cases) {
        const qsizetype todos = app->todos().size();
        const qsizetype events = app->events().size();
        EXPECT_EQ(app->addTodo({.text = text}), taken) << text.toStdString();
        EXPECT_EQ(app->addPlannerEvent({.weekday = 1, .title = text}), taken) << text.toStdString();
        // taken adds 1 or 0, so a refused entry must leave the count as it was.
        EXPECT_EQ(app->todos().size(), todos + taken);
        EXPECT_EQ(app->db.loadEvents()->size(), events + taken);
    }
}

TEST_F(Operations, PlannerEntriesAreAddedChangedAndDeleted)
{
    ASSERT_TRUE(app->addPlannerEvent({.weekday = 0, .title = "Neu"}));
    PlannerEvent added = app->events()[2];
    EXPECT_THAT(added.id, madeAt("ev-2000000000000"));
    added.title = "Anders";
    ASSERT_TRUE(app->updatePlannerEvent(added) && app->deletePlannerEvent("ev-0"));
    // Two entries stood before the new one. With ev-0 deleted it moves from index 2 to 1, and an
    // update of ev-0 then finds nothing to change.
    EXPECT_EQ(app->events()[1], added);
    EXPECT_FALSE(app->updatePlannerEvent({.id = "ev-0"}));
    EXPECT_EQ(app->db.loadEvents(), app->events());
}

} // namespace
} // namespace penvar
