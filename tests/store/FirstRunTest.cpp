#include "store/FirstRun.h"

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
        ASSERT_TRUE(Files::write(folder.filePath(name), content));
    }

    bool seed() { return FirstRun::seedIfNew(db, folder.path(), now); }

    TemporaryFolder folder;
    Database db{folder.filePath("store")};
};

TEST_F(FirstRunTest, TakesOverTheFilesOfAnEarlierVersion)
{
    leave("Notes/plain.v2.md", "Just text");
    leave("Notes/trip.md",
        "---\ntitle: Rom: Tag 1\nnotebook: Reisen Europa\ntags: [a, , b]\n"
        "created: 2020-01-01T01:00:00+01:00\nupdated: 2020-01-01T00:00:00.5Z\n---\n\nBody\n");
    leave("Notes/windows.md", "---\r\nnotebook: PERSÖNLICH\r\ncreated: 2019-01-01T00:00:00Z\r\n---\r\nBody");
    for (const char* ignored : {"Notes/unclosed.md", "Notes/upper.MD", "Notes/folder/nested.md"})
        leave(ignored, QByteArray(ignored).contains("unclosed") ? "---\ntitle: x" : "x");
    const Todo todo{.id = "mine", .text = "Packen"};
    leave("todos.json", QJsonDocument(QJsonArray{todo.toJson()}).toJson());
    leave("settings.json", "as it was");

    ASSERT_TRUE(seed());
    EXPECT_EQ(db.loadNotes(),
        (QList<Note>{
            {"windows", "windows", "nb-persoenlich", {}, 1'546'300'800, now, "Body"},
            {"trip", "Rom: Tag 1", "nb-reisen-europa", {"a", "b"}, 1'577'836'800, now, "Body\n"},
            {"plain.v2", "plain.v2", "nb-arbeit", {}, now, now, "Just text"},
        }));
    EXPECT_EQ(db.loadNotebooks()->last(), (Notebook{"nb-reisen-europa", "Reisen Europa", "ff2d78", 100}));
    EXPECT_EQ(db.loadTodos(), QList{todo});
    EXPECT_EQ(db.meta(MetaKey::settings).value(), "as it was");
}

TEST_F(FirstRunTest, UnreadableTasksGiveWayToTheBuiltInOnes)
{
    leave("Notes/a.md", "a");
    leave("todos.json", R"([{"id": "incomplete"}])");
    ASSERT_TRUE(seed());
    EXPECT_EQ(db.loadTodos(), SeedData::todos());
}

TEST_F(FirstRunTest, EarlierFilesWithoutANoteCountAsNone)
{
    leave("todos.json", "[]");
    leave("settings.json", "{}");
    ASSERT_TRUE(seed());
    EXPECT_EQ(db.loadNotes(), SeedData::notes(now));
    EXPECT_EQ(db.loadTodos(), SeedData::todos());
    EXPECT_FALSE(db.meta(MetaKey::settings));
}

} // namespace
} // namespace penvar
