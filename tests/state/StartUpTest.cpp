/*
 * Starts the application state over a store in a temporary folder and checks what it makes of new,
 * emptied, damaged and older stores, and when it reads and writes its settings. The tests prepare
 * the store or the files behind the state's back, then restart it and look at what it shows and
 * what lies in the store. With Start::notLoaded the state exists but has loaded nothing, which
 * leaves room to plant a fault before loadOrSeed runs. Values such as five notes or the selected
 * weekly note come from the seed data.
 */
#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "support/TestState.h"

namespace penvar {
namespace {

using testing::ElementsAre;
using testing::Field;
using Start = TestState::Start;

QJsonObject storedSettings(TestState& app)
{
    // An absent or malformed record gives an empty object here, so tests about absence ask the
    // store itself.
    return QJsonDocument::fromJson(app->db.meta(MetaKey::settings).value_or("").toUtf8()).object();
}

TEST(StartUp, SeedsOnlyOnceAndReplacesTheLastNotebookWithAGeneralOne)
{
    TestState app;
    EXPECT_EQ(app->notes.size(), 5);
    EXPECT_EQ(app->selectedNoteID(), "wochennotiz-kw-28");
    EXPECT_TRUE(app->previewBody().startsWith("# Wochennotiz"));
    EXPECT_THAT(app->sidebarTags(), ElementsAre("editor", "ideen", "lesen", "meeting", "roadmap"));

    // The rows stay in their tables, only marked as deleted. The start must tell such an emptied
    // store from a new one, or the examples would come back after a user has deleted them.
    ASSERT_TRUE(app->db.exec("UPDATE notebooks SET deleted=1; UPDATE notes SET deleted=1"));
    app.restart();
    EXPECT_THAT(app->notebooks(), ElementsAre(Field(&Notebook::name, "Allgemein")));
    EXPECT_EQ(app->selectedNoteID(), "");
    EXPECT_EQ(app->sidebarTags(), SeedData::tags());
}

TEST(StartUp, ASeedingThatFailsHalfWayIsTakenBackAndDoneAtTheNextStart)
{
    TestState app(Start::notLoaded);
    app.failOn("INSERT ON todos");
    app->loadOrSeed();
    EXPECT_EQ(app->alerts().size(), 1);
    // Notebooks and notes are written before the tasks fail, so both must be rolled back. If they
    // stayed, the next start would find a store that is no longer new and the tasks would be
    // missing for good.
    EXPECT_EQ(app->db.rowCount(Database::Table::notebooks), 0);
    EXPECT_EQ(app->db.rowCount(Database::Table::notes), 0);

    app.restart();
    EXPECT_EQ(app->todos(), SeedData::todos());
}

TEST(StartUp, AStoreThatCannotBeCountedIsNotTakenForANewOne)
{
    TestState app;
    app->updateNoteTitle("leseliste", "Mine");
    app.restart(Start::notLoaded);
    // With the table renamed, counting the notebooks fails. Taking that failure for a count of
    // zero would seed again, and the edited title shows whether the user's note was overwritten.
    ASSERT_TRUE(app->db.exec("ALTER TABLE notebooks RENAME TO elsewhere"));
    app->loadOrSeed();
    EXPECT_EQ(app->alerts().size(), 1);
    EXPECT_EQ(app->notes.find("leseliste")->title, "Mine");
}

TEST(StartUp, ADamagedStoreIsReportedWithItsPathAndLeftAsItIs)
{
    TestState app(Start::notLoaded);
    const TemporaryFolder folder;
    const QString path = AppState::storePath(folder.path());
    // The content must not be empty, because SQLite takes an empty file for a new database and
    // would not report it as damaged.
    const QByteArray garbage(5000, 'x');
    ASSERT_TRUE(Files::write(path, garbage));

    AppState state(folder.path(), app.secrets, app.defaults);
    state.loadOrSeed();
    ASSERT_EQ(state.alerts().size(), 1);
    EXPECT_TRUE(state.alerts()[0].message.contains(path));
    EXPECT_FALSE(state.createNote());
    // Quitting can write settings, so the file is compared only afterwards, when the last chance
    // to touch it has passed.
    state.prepareToQuit();
    EXPECT_EQ(Files::read(path), garbage);
}

TEST(StartUp, OneAlertNamesTheFilesOfTheOlderStoreThatCouldNotBeRead)
{
    for (const auto& [language, title] : {std::pair(AppLanguage::de, "Nicht alles wurde übernommen"),
             {AppLanguage::en, "Not everything was taken over"}}) {
        TestState app(Start::notLoaded);
        app->language = language;
        const QStringList unreadable{app.folder.filePath("Notes/kaputt.md"), app.folder.filePath("todos.json")};
        ASSERT_TRUE(Files::makePrivateFolder(app.folder.filePath("Notes")));
        // The first file is not valid UTF-8 and the second is JSON that breaks off. The alert
        // lists them in this order, one path to a line.
        ASSERT_TRUE(Files::write(unreadable[0], "\xff\xfe") && Files::write(unreadable[1], "[{"));
        app->loadOrSeed();
        ASSERT_EQ(app->alerts().size(), 1);
        EXPECT_EQ(app->alerts()[0].title, title);
        EXPECT_TRUE(app->alerts()[0].message.endsWith("\n" + unreadable.join(u'\n')));
        EXPECT_EQ(app->notes.size(), 5);
        EXPECT_EQ(app->todos(), SeedData::todos());

        // The files are still there and still unreadable, but the report is made only once.
        app.restart();
        EXPECT_TRUE(app->alerts().isEmpty());
    }
}

TEST(StartUp, TheAlertOfTheOlderStoreNamesTheLimitOfEachFileAndSpeaksOfOneFileAsOne)
{
    // Each size is one byte over its limit, the smallest that must be refused.
    const std::map<QString, qint64> sizes{{"Notes/a.md", FileLimits::noteFile + 1},
        {"todos.json", FileLimits::olderTasks + 1}, {"settings.json", FileLimits::settingsFile + 1}};
    const struct {
        AppLanguage language;
        QString header;
        QList<std::pair<QString, QString>> files;
    } cases[] = {
        {AppLanguage::de,
            "Diese Datei der älteren Ablage ist zu groß. Sie wurde nicht verändert:", {{"settings.json", "bis 1 MB"}}},
        {AppLanguage::de, "Diese Dateien der älteren Ablage sind zu groß. Sie wurden nicht verändert:",
            {{"Notes/a.md", "eine Notiz bis 32 MB oder 2 Millionen Zeilen, alle zusammen bis 64 MB"},
                {"todos.json", "bis 16 MB"}, {"settings.json", "bis 1 MB"}}},
        {AppLanguage::en,
            "This file of the older store is too large. It has been left as it is:", {{"todos.json", "up to 16 MB"}}},
    };
    for (const auto& [language, header, files] : cases) {
        TestState app(Start::notLoaded);
        app->language = language;
        ASSERT_TRUE(Files::makePrivateFolder(app.folder.filePath("Notes")));
        // This note is within the limits, so the message must neither list it nor count it when
        // choosing between one file and several.
        ASSERT_TRUE(Files::write(app.folder.filePath("Notes/b.md"), "Klein"));
        QString expected = header;
        for (const auto& [file, limit] : files) {
            QFile large(app.folder.filePath(file));
            ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(sizes.at(file)));
            // The message is compared as a whole, so each case lists its files in the order in
            // which the alert names them: notes, tasks, settings.
            expected += "\n" + large.fileName() + " (" + limit + ")";
        }
        app->loadOrSeed();
        ASSERT_EQ(app->alerts().size(), 1);
        EXPECT_EQ(app->alerts()[0].message, expected);
    }
}

TEST(Settings, EverySettingSurvivesARestart)
{
    const QJsonObject record{{"appearance", "light"}, {"accent", "Violett"}, {"glow", false}, {"density", "Kompakt"},
        {"editorMode", "source"}, {"splitCompanion", "planner"}, {"selectedNoteID", "leseliste"}, {"skin", "macOS"},
        {"language", "en"}, {"cheatSheetVisible", false}, {"editorSplitFraction", 0.25}, {"cheatSplitFraction", 0.4},
        {"showEditorStatus", false}, {"navCollapsed", true}, {"noteListCollapsed", true}, {"sidebarWidth", 260},
        {"noteListWidth", 320}, {"profileFirstName", "Ada"}, {"profileLastName", "L."}, {"bossStyle", "lcars"}};
    TestState app;
    ASSERT_TRUE(app->db.setMeta(MetaKey::settings, QJsonDocument(record).toJson()));
    app.restart();
    EXPECT_EQ(LocState::effective(), Loc::en);
    EXPECT_EQ(app->noteListWidth(), 320);
    EXPECT_EQ(storedSettings(app), record);

    // The accent belongs to the record, but the font size and the delete confirmation have no key
    // in it, so those two must survive by another route.
    app->accent = Accent::cyan;
    app->previewFontSize = 20;
    app->confirmDeleteNote = false;
    app.restart();
    EXPECT_EQ(app->accent(), Accent::cyan);
    EXPECT_EQ(app->previewFontSize(), 20);
    EXPECT_FALSE(app->confirmDeleteNote());

    app->sidebarWidth = 300;
    // A new width is not stored at once: the record still says 260 after the assignment and says
    // 300 only after prepareToQuit, which must therefore run before the state goes away.
    EXPECT_EQ(storedSettings(app)["sidebarWidth"], 260);
    app->prepareToQuit();
    EXPECT_EQ(storedSettings(app)["sidebarWidth"], 300);
}

TEST(Settings, ARecordIsTakenOrIgnoredAsAWhole)
{
    const struct {
        QString key;
        QJsonValue value;
        bool taken;
    } cases[] = {
        {"unknown", 1, true},
        {"sidebarWidth", QJsonValue::Null, true},
        {"sidebarWidth", "300", false},
        {"accent", "magenta", false},
        {"glow", QJsonValue::Undefined, false},
    };
    TestState app;
    for (const auto& [key, value, taken] : cases) {
        QJsonObject record{{"appearance", "light"}, {"accent", "Cyan"}, {"glow", true}, {"density", "Kompakt"},
            {"editorMode", "split"}, {"selectedNoteID", "gone"}, {"skin", "Neon"}, {"language", "de"}};
        // Inserting Undefined removes the key, so the last case is a record without "glow", which
        // makes that key required. Null for "sidebarWidth" counts as absent, and an absent width
        // is allowed. An unknown key does no harm, but one value of the wrong type or name rejects
        // the whole record.
        record.insert(key, value);
        ASSERT_TRUE(app->db.setMeta(MetaKey::settings, QJsonDocument(record).toJson()));
        app.restart();
        // Dark is what a start without a usable record gives, so the appearance shows whether the
        // other, valid values were taken as well.
        EXPECT_EQ(app->appearance(), taken ? Appearance::light : Appearance::dark) << key.toStdString();
        EXPECT_EQ(app->sidebarWidth(), 250);
        EXPECT_EQ(app->selectedNoteID(), "wochennotiz-kw-28");
        // A taken record is written back complete: eight or nine keys go in and twenty come out,
        // without the unknown one. A rejected record is left in the store unchanged.
        if (taken)
            EXPECT_EQ(storedSettings(app).size(), 20);
        else
            EXPECT_EQ(storedSettings(app), record) << "an ignored record waits for the next write";
    }
}

TEST(Settings, AStartWithoutARecordWritesNoneUntilASettingChanges)
{
    TestState app;
    EXPECT_FALSE(app->db.meta(MetaKey::settings));
    app.restart();
    EXPECT_FALSE(app->db.meta(MetaKey::settings));

    // One changed setting writes the full record, including the selection that the start itself
    // made.
    app->glow = false;
    EXPECT_EQ(storedSettings(app).size(), 20);
    EXPECT_EQ(storedSettings(app)["selectedNoteID"], "wochennotiz-kw-28");
}

TEST(Settings, NothingIsWrittenBeforeTheLoadAndDefaultsOfTheWrongKindAreIgnored)
{
    TestState app(Start::notLoaded);
    // A number given as a string and a name in the wrong case are both unusable. The font size
    // falls back to 14, and the appearance is replaced in the defaults themselves.
    app.defaults.set({{"penvar.editorFontSize", "18"}, {"penvar.previewAppearance", "Light"}});
    app.restart(Start::notLoaded);
    EXPECT_EQ(app->editorFontSize(), 14);
    EXPECT_EQ(app.defaults.value("penvar.previewAppearance"), "dark");

    app->language = AppLanguage::en;
    EXPECT_EQ(app.defaults.value("AppleLanguages"), QJsonArray{"en"});
    app->language = AppLanguage::system;
    EXPECT_TRUE(app.defaults.value("AppleLanguages").isUndefined());
    // The language has changed twice by now, yet there is no record. Writing one before the load
    // would replace stored settings with values that were never read from them.
    EXPECT_FALSE(app->db.meta(MetaKey::settings));
}

TEST(Reload, DropsTheSelectionsThatASyncHasRemoved)
{
    TestState app;
    app->selectedNotebookID = "nb-ideen";
    app->selectedNoteID = "ideen-dump";
    // The tombstones go straight into the store, as a sync would put them there, so the state
    // still holds both selections until it reloads.
    ASSERT_TRUE(app->db.applyCloudRecord({.kind = "notebook", .id = "nb-ideen", .deleted = true}));
    ASSERT_TRUE(app->db.applyCloudRecord({.kind = "note", .id = "ideen-dump", .deleted = true}));
    app->reloadContentFromDB();
    EXPECT_EQ(app->selectedNoteID(), "wochennotiz-kw-28");
    EXPECT_FALSE(app->sidebarTags().contains("ideen"));

    ASSERT_TRUE(app->createNote());
    // The new note must land in a notebook that still exists, not in the removed one that was
    // selected.
    EXPECT_EQ(app->selectedNote()->notebookID, "nb-arbeit");
}

} // namespace
} // namespace penvar
