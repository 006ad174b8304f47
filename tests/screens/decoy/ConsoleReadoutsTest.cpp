#include "screens/decoy/ConsoleReadouts.h"

#include "screens/decoy/ConsolePalette.h"
#include "support/TestState.h"

namespace penvar {
namespace {

using namespace ConsoleReadouts;

std::pair<QString, QColor> shown(const QList<ReadoutRow>& rows, const QString& label)
{
    const auto row = std::ranges::find(rows, label, &ReadoutRow::label);
    return row == rows.end() ? std::pair<QString, QColor>() : std::pair(row->value, row->color);
}

std::pair<QString, QColor> reading(const QString& value, const QColor& color)
{
    return {value, color};
}

TEST(ConsoleReadouts, CountsWordsAndDistinctTags)
{
    NoteCache notes;
    const std::pair<QString, int> bodies[]{
        {"", 0}, {"  zwei  Wörter  \n", 2}, {"a\r\nb", 1}, {"a\tb\nc d", 4}, {"a\u00a0b", 1}};
    for (const auto& [body, words] : bodies) {
        notes.assign({{.note = {.id = "a", .body = body}}, {.note = {.id = "b", .body = "eins"}}});
        EXPECT_EQ(wordsN(notes), words + 1) << body.toStdString();
    }
    notes.assign({{.note = {.id = "a", .tags = {"Work", "work", "caf\u00e9"}}},
        {.note = {.id = "b", .tags = {"work", "cafe\u0301"}}}});
    EXPECT_EQ(tagsN(notes), 3);
}

TEST(ConsoleReadouts, ShowTheAccountTheStorageAndTheTasks)
{
    TestState app;
    const auto subsystem = [&](const QString& label) { return shown(subsysteme(app.state()), label); };
    EXPECT_EQ(subsystem("CLOUD"), reading("LOKAL", LC::rose));
    EXPECT_EQ(subsystem("E2EE"), reading("AUS", LC::orange));
    EXPECT_EQ(subsystem("R2 · SPEICHER"), reading("AUS", LC::orange));
    EXPECT_EQ(shown(penvarStatus(app.state()), "AUFGABEN").first, "2-8");

    app->cloudEmail = "someone@penvar.example";
    app->language = AppLanguage::system;
    ASSERT_TRUE(app->db.setMeta(MetaKey::cloudVault, "{}"));
    EXPECT_EQ(subsystem("D1 · DATENBANK"), reading("ONLINE", LC::blue));
    EXPECT_EQ(subsystem("E2EE"), reading("GESPERRT", LC::rose));
    EXPECT_EQ(shown(penvarStatus(app.state()), "SPRACHE").first, "SYS");

    app->cloudLimit = 100 << 20;
    app->cloudUsed = 85 << 20;
    EXPECT_EQ(subsystem("R2 · SPEICHER"), reading("85.0/100 MB", LC::blue));
    app->cloudUsed = 120 << 20;
    EXPECT_EQ(subsystem("R2 · SPEICHER"), reading("120.0/100 MB", LC::red));
}

TEST(ConsoleReadouts, RankTheThreeLargestNotebooksAndKeepTiesInOrder)
{
    TestState app;
    app->notebooks = QList<Notebook>{{"a", "Maße"}, {"b", "b"}, {"c", "c"}, {"d", "d"}};
    QList<NoteRow> rows;
    for (const QChar notebook : QString("aabbbbbcccccd"))
        rows << NoteRow{.note = {.id = QString::number(rows.size()), .notebookID = notebook}};
    app->notes.assign(rows);
    EXPECT_EQ(notebookBars(app.state()),
        (QList<MeterRow>{{"B", 1, LC::orange, "5"}, {"C", 1, LC::gold, "5"}, {"MASSE", 0.4, LC::blue, "2"}}));

    app->notebooks = QList<Notebook>{{"empty", "leer"}};
    EXPECT_EQ(notebookBars(app.state()), (QList<MeterRow>{{"LEER", 0, LC::orange, "0"}}));
    app->notebooks = QList<Notebook>{};
    EXPECT_TRUE(notebookBars(app.state()).isEmpty());
}

TEST(ConsoleReadouts, TellTheTime)
{
    EXPECT_EQ(stardate({{2026, 1, 1}, {12, 0}}), "51001.5");
    EXPECT_EQ(stardate({{2026, 12, 31}, {23, 59, 59}}), "51366.0");
    EXPECT_EQ(shipTime({{2026, 1, 1}, {9, 5, 3}}), "09:05:03");
}

} // namespace
} // namespace penvar
