/*
 * Runs the modes that render pictures and compares their output and files with a list of expected
 * names and sizes. Each test builds that list in the order in which the program prints, and
 * expectRendered then checks lines, sizes and distinctness together. The tests at the end cover
 * targets that cannot be written and a user's store that must survive.
 */
#include "platform/Files.h"
#include "store/NotebookFile.h"
#include "support/ModeRun.h"

#include <QImage>

namespace penvar {
namespace {

using Pictures = QList<std::pair<QString, QSize>>;

struct Renderers : ModeRun {
    /// The lines announce exactly these pictures, each of which has its size and is like no other.
    void expectRendered(const Pictures& expected, const QString& announcedEnding = {})
    {
        // The whole output is compared at the end, so an extra, missing or reordered line fails
        // too.
        QStringList announced;
        QList<QImage> seen;
        for (const auto& [name, size] : expected) {
            SCOPED_TRACE(name.toStdString());
            // The file always ends in ".png", but the printed name does so only for the gallery,
            // which passes that ending.
            announced << "rendered " + name + announcedEnding;
            const QImage picture(output.filePath(name + ".png"));
            // A null image from a missing file has an empty size and fails here.
            EXPECT_EQ(picture.size(), size);
            EXPECT_FALSE(seen.contains(picture));
            seen << picture;
        }
        EXPECT_EQ(lines, announced);
    }
};

TEST_F(Renderers, TheIconIsADiamondOnATileWithATransparentMargin)
{
    const QString path = output.filePath("icon.png");
    ASSERT_EQ(run({"--icon", path}), 0);
    EXPECT_EQ(lines, QStringList{"icon -> " + path});
    const QImage icon(path);
    ASSERT_EQ(icon.size(), QSize(1024, 1024));
    EXPECT_EQ(qAlpha(icon.pixel(99, 512)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(110, 110)), 0);
    // Down the middle column the icon is white at 240 and at 512 but not at 380, so the white
    // shape is not one solid area.
    EXPECT_EQ(icon.pixelColor(512, 512), Qt::white);
    EXPECT_EQ(icon.pixelColor(512, 240), Qt::white);
    // Red falls from the upper left over the centre to the lower right, which shows the gradient
    // of the tile.
    EXPECT_GT(qRed(icon.pixel(200, 200)), qRed(icon.pixel(512, 380)));
    EXPECT_GT(qRed(icon.pixel(512, 380)), qRed(icon.pixel(824, 824)));
}

TEST_F(Renderers, TheSheetsComeInBothCombinations)
{
    ASSERT_EQ(run({"--davsnap", output.path()}), 0);
    Pictures expected;
    // Two looks with five sheets each make ten pictures, all of one look before the next.
    for (const QString prefix : {"neon-de", "macos-en"}) {
        expected << Pictures{{prefix + "-add-account", {440, 470}}, {prefix + "-event-editor", {460, 560}},
            {prefix + "-todo-editor", {440, 530}}, {prefix + "-planner-editor", {440, 400}},
            {prefix + "-settings-accounts", {640, 320}}};
    }
    expectRendered(expected);
}

TEST_F(Renderers, TheReviewPicturesAreThirteenAndTheSettingsPageIsScrolled)
{
    ASSERT_EQ(run({"--uicheck", output.path()}), 0);
    Pictures expected;
    // Three pictures for each of two looks and the seven below make thirteen.
    for (const QString look : {"neon-dunkel", "macos-hell"}) {
        expected << Pictures{
            {"markdown-umbrueche-" + look, {560, 780}}, {"about-" + look, {400, 398}}, {"credits-" + look, {430, 470}}};
    }
    expected << Pictures{{"panels-offen", {1200, 760}}, {"panels-eingeklappt", {1200, 760}},
        {"cloud-section", {680, 300}}, {"sidebar-status", {1000, 760}}, {"settings-secret", {1100, 760}},
        {"boss-key", {1200, 760}}, {"boss-lcars", {1200, 760}}};
    expectRendered(expected);

    // At the top of the page, the light miniature of the macOS skin would stand here.
    EXPECT_LT(QImage(output.filePath("settings-secret.png")).pixelColor(900, 150).lightness(), 200);
}

TEST_F(Renderers, TheConsoleIsOnePicture)
{
    ASSERT_EQ(run({"--bosssnap", output.path()}), 0);
    expectRendered({{"boss-lcars", {1280, 800}}});
    EXPECT_EQ(QImage(output.filePath("boss-lcars.png")).pixelColor(0, 0), Qt::black);
}

TEST_F(Renderers, TheGalleryWritesANotebookAndTwentyScreens)
{
    // The folder "new" does not exist yet, so the mode has to create it.
    const QString path = output.filePath("new/Arbeit.penvar");
    ASSERT_EQ(run({"--gallery", output.path(), path}), 0);
    // The notebook's line is taken out, because expectRendered accepts nothing but picture lines.
    EXPECT_EQ(lines.takeFirst(), "wrote Arbeit.penvar: notebook 'Arbeit', 3 notes, 8 todos, 8 events");
    EXPECT_TRUE(NotebookFile::read(path));
    Pictures expected;
    // Four looks with five screens each give the twenty pictures.
    for (const QString look : {"neon-dunkel-", "neon-hell-", "macos-dunkel-", "macos-hell-"}) {
        for (const char* screen : {"notizen", "aufgaben", "planer", "kalender", "einstellungen"})
            expected.append({look + screen, {1440, 900}});
    }
    expectRendered(expected, ".png");
}

TEST_F(Renderers, TheGalleryFailsWithoutItsNotebookAndSparesTheUsersStore)
{
    const QString baseDir = home.filePath(".local/share/Penvar");
    const QString store = baseDir + "/Zuduro.penvar";
    ASSERT_TRUE(Files::makePrivateFolder(baseDir) && Files::write(store, "mine"));
    // The detour over ".." leads to the same file, so the mode must recognise the store however
    // its path is written.
    EXPECT_EQ(run({"--gallery", output.path(), baseDir + "/../Penvar/Zuduro.penvar"}), 1);
    EXPECT_EQ(Files::read(store), "mine");

    // The store is a file and can hold no other, so the notebook fails. The twenty pictures are
    // still rendered, yet the exit status is 1.
    EXPECT_EQ(run({"--gallery", output.path(), store + "/Arbeit.penvar"}), 1);
    EXPECT_TRUE(lines.contains("WARN: could not read back " + store + "/Arbeit.penvar"));
    EXPECT_EQ(lines.filter("rendered").size(), 20);
}

TEST_F(Renderers, EachOfThemFailsWhenItCannotWrite)
{
    ASSERT_TRUE(Files::write(output.filePath("file"), ""));
    for (const QString flag : {"--icon", "--davsnap", "--uicheck", "--bosssnap", "--gallery"}) {
        SCOPED_TRACE(flag.toStdString());
        // The path leads through a plain file, so nothing can be created there. The last argument
        // is the gallery's notebook; a mode that takes a single argument leaves it unused.
        EXPECT_EQ(run({flag, output.filePath("file/pictures"), output.filePath("Arbeit.penvar")}), 1);
        // Unlike last(), value() copes with an empty output: index -1 gives an empty string, and
        // the check fails normally.
        EXPECT_TRUE(lines.value(lines.size() - 1).contains("FAILED"));
        EXPECT_EQ(lines.filter("rendered"), QStringList());
    }
}

} // namespace
} // namespace penvar
