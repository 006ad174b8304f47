/*
 * Puts files such as an earlier version left behind into a temporary folder, lets
 * FirstRun::seedIfNew take them into a new Database and compares what the store then holds. In the
 * first two tests leave() lays out the files and seed() does the takeover, so every leave() has to
 * come before seed(). The last test needs a new folder and store for each case and therefore
 * builds its own instead of using the fixture.
 */
#include "store/FirstRun.h"

#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "platform/TemporaryFolder.h"
#include "store/SeedData.h"

namespace penvar {
namespace {

struct FirstRunTest : testing::Test {
    static constexpr Timestamp now = 1'800'000'000;

    void leave(const QString& name, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(folder.filePath(name)).path());
        // A failed ASSERT_TRUE leaves only this helper, so the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(Files::write(folder.filePath(name), content));
    }

    FirstRun::Result seed() { return FirstRun::seedIfNew(db, folder.path(), now); }

    TemporaryFolder folder;
    // Declared after the folder, whose path it needs, and so destroyed before it.
    Database db{folder.filePath("store")};
};

TEST_F(FirstRunTest, TakesOverTheFilesOfAnEarlierVersion)
{
    leave("Notes/plain.v2.md", "Just text");
    // The title keeps its second colon, the empty tag drops out, and 01:00 at +01:00 becomes
    // midnight UTC, 1577836800. The row's other time is expected to be `now`, not the one in the
    // "updated" line.
    leave("Notes/trip.md",
        "---\ntitle: Rom: Tag 1\nnotebook: Reisen Europa\ntags: [a, , b]\n"
        "created: 2020-01-01T01:00:00+01:00\nupdated: 2020-01-01T00:00:00.5Z\n---\n\nBody\n");
    leave("Notes/windows.md", "---\r\nnotebook: PERSÖNLICH\r\ncreated: 2019-01-01T00:00:00Z\r\n---\r\nBody");
    // Without a closing line of dashes there is no header: the whole text becomes the body, and
    // the title comes from the file name.
    leave("Notes/unclosed.md", "---\ntitle: Offen\nkein Ende\n");
    leave("Notes/nameless.md", "---\nnotebook:\n---\nOhne");
    // A notebook name of nothing but line breaks counts as empty, as in nameless.md, and leads to
    // nb-allgemein. A note without any header goes to nb-arbeit instead.
    leave("Notes/only breaks.md", "---\nnotebook: \u2028\r\r\n---\nUmbrüche");
    for (const char* ignored : {"Notes/upper.MD", "Notes/folder/nested.md"})
        leave(ignored, "x");
    const Todo todo{.id = "mine", .text = "Packen"};
    leave("todos.json", QJsonDocument(QJsonArray{todo.toJson()}).toJson());
    leave("settings.json", "as it was");

    const FirstRun::Result result = seed();
    ASSERT_TRUE(result.succeeded);
    EXPECT_EQ(result.unreadable, QStringList());
    // The oldest creation time comes first. The four notes that share `now` follow in the order of
    // their file names.
    EXPECT_EQ(db.loadNotes(),
        (QList<Note>{
            {"windows", "windows", "nb-persoenlich", {}, 1'546'300'800, now, "Body"},
            {"trip", "Rom: Tag 1", "nb-reisen-europa", {"a", "b"}, 1'577'836'800, now, "Body\n"},
            {"nameless", "nameless", "nb-allgemein", {}, now, now, "Ohne"},
            {"only breaks", "only breaks", "nb-allgemein", {}, now, now, "Umbrüche"},
            {"plain.v2", "plain.v2", "nb-arbeit", {}, now, now, "Just text"},
            {"unclosed", "unclosed", "nb-arbeit", {}, now, now, "---\ntitle: Offen\nkein Ende\n"},
        }));
    EXPECT_EQ(db.loadNotebooks()->last(), (Notebook{"nb-reisen-europa", "Reisen Europa", "ff2d78", 100}));
    EXPECT_TRUE(db.loadNotebooks()->contains(Notebook{"nb-allgemein", "Allgemein", "ff2d78", 100}));
    EXPECT_EQ(db.loadTodos(), QList{todo});
    EXPECT_EQ(db.meta(MetaKey::settings).value(), "as it was");
}

TEST_F(FirstRunTest, LeavesFilesTooLargeForTheirKindUnreadAndNamesThem)
{
    // Two notes have exactly the largest size allowed and must be taken. The others are one byte
    // over the limit for their kind.
    const std::pair<const char*, qint64> files[] = {{"Notes/a.md", FileLimits::noteFile},
        {"Notes/b huge.md", FileLimits::noteFile + 1}, {"Notes/c.md", FileLimits::noteFile},
        {"todos.json", FileLimits::olderTasks + 1}, {"settings.json", FileLimits::settingsFile + 1}};
    for (const auto& [name, size] : files) {
        leave(name, "");
        // Resizing sets the size without building the content in memory; the file then reads as
        // zero bytes.
        ASSERT_TRUE(QFile::resize(folder.filePath(name), size));
    }
    // Its five bytes are far below the limit for one note. It is refused because a.md and c.md
    // come first and use up what the notes may hold together.
    leave("Notes/d beyond the others.md", "Klein");
    leave("Notes/a many lines.md", QByteArray("a\r").repeated(FileLimits::noteLines + 1));

    const FirstRun::Result result = seed();
    ASSERT_TRUE(result.succeeded);
    EXPECT_EQ(result.tooLarge,
        (QStringList{"Notes/a many lines.md", "Notes/b huge.md", "Notes/d beyond the others.md", "todos.json",
            "settings.json"}));
    EXPECT_EQ(result.unreadable, QStringList());
    EXPECT_EQ(db.loadNotes()->size(), 2);
    // A list that was too large counts as absent, so the sample tasks take its place. Settings
    // have no such substitute and stay unset.
    EXPECT_EQ(db.loadTodos(), SeedData::todos());
    EXPECT_FALSE(db.meta(MetaKey::settings));
}

TEST(FirstRun, TakesWhatTheEarlierFilesHoldNamesWhatTheyDoNotAndFillsInTheRest)
{
    const Todo packing{.id = "mine", .text = "Packen"};
    const Todo unnamed{.id = "", .text = "Ohne Namen"};
    const QJsonArray good{packing.toJson(), unnamed.toJson(), packing.toJson()};
    const QByteArray goodList = QJsonDocument(good).toJson();
    QJsonArray withABadOne = good;
    withABadOne.insert(1, QJsonObject{{"id", "incomplete"}});

    struct Case {
        std::optional<QByteArray> note;
        QByteArray todos;
        bool hasFirstRunNotes;
        qsizetype todoCount;
        QStringList unreadable;
    };
    for (const auto& [note, todos, hasFirstRunNotes, todoCount, unreadable] : {
             // The first element names its type, from which the type of the whole braced list is
             // deduced. Its three tasks include an empty id and a repeated one. In the next case
             // the incomplete task is skipped and the file still named; broken JSON gives the
             // eight sample tasks, while a valid empty list stays empty.
             Case{std::nullopt, goodList, true, 3, {}},
             {"a note", QJsonDocument(withABadOne).toJson(), false, 3, {"todos.json"}},
             {"a note", "[{\"id\": \"incomplete\"}", false, 8, {"todos.json"}},
             {"\xff\xfe", "[]", true, 0, {"Notes/a.md"}},
         }) {
        const TemporaryFolder folder;
        Database db(folder.filePath("store"));
        if (note) {
            ASSERT_TRUE(Files::makePrivateFolder(folder.filePath("Notes")));
            ASSERT_TRUE(Files::write(folder.filePath("Notes/a.md"), *note));
        }
        ASSERT_TRUE(Files::write(folder.filePath("todos.json"), todos));
        ASSERT_TRUE(Files::write(folder.filePath("settings.json"), "{}"));

        const FirstRun::Result result = FirstRun::seedIfNew(db, folder.path(), 1'800'000'000);
        ASSERT_TRUE(result.succeeded);
        EXPECT_EQ(result.unreadable, unreadable) << todos.toStdString();
        // Comparing the counts is enough, because a case with a readable note stores just that
        // one.
        EXPECT_EQ(db.loadNotes()->size() == SeedData::notes(0).size(), hasFirstRunNotes);
        const QList<Todo> stored = db.loadTodos().value();
        ASSERT_EQ(stored.size(), todoCount);
        if (todoCount == 3) {
            // The first task with the id "mine" keeps it. The empty id and the repeated one have
            // to be replaced for all three to differ.
            EXPECT_EQ(stored[0], packing);
            EXPECT_EQ(stored[1].text, unnamed.text);
            EXPECT_EQ(QSet<QString>({stored[0].id, stored[1].id, stored[2].id}).size(), 3) << "every task is reachable";
            EXPECT_FALSE(stored[1].id.isEmpty());
        }
        EXPECT_EQ(db.meta(MetaKey::settings).value(), "{}");
        EXPECT_EQ(Files::read(folder.filePath("todos.json")), todos) << "the files stay as they were";
    }
}

} // namespace
} // namespace penvar
