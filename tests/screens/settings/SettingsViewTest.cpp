/*
 * Opens the main window on its settings page and checks that each control acts at once and, after
 * a restart, still holds. The fixture can rebuild the window over a restarted state, so pointers
 * to widgets taken before that are no longer valid and controls are looked up by name each time.
 * Further tests cover the narrow layout, the section that stays hidden without two conditions, and
 * the About window.
 */
#include "app/MainWindow.h"
#include "platform/Product.h"
#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/kit/Label.h"

#include <QAction>

namespace penvar {
namespace {

struct SettingsPage : testing::Test {
    SettingsPage() { open(); }

    void open(QSize size = {1240, 820})
    {
        // Set before the window is built, which then comes up with the settings page.
        app->view = AppView::settings;
        window = Ui::show(new MainWindow(app.state()), size);
    }

    void restart()
    {
        // The old window must be gone before the state under it restarts. The assignment in open()
        // would destroy it only after building the new one.
        window.reset();
        app.restart();
        open();
    }

    /// The sidebar and the title bar have buttons of the same names.
    QAbstractButton* control(const QString& name)
    {
        // Hidden controls are skipped, so a control that the current skin does not offer counts as
        // missing.
        for (auto* button : Ui::find("settingsPage")->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->accessibleName() == name)
                return button;
        }
        // An exception fails the test with the name in its message, where a null pointer would
        // crash at the first use.
        throw std::runtime_error("the page has no control called " + name.toStdString());
    }

    TestState app;
    std::unique_ptr<QWidget> window;
};

TEST_F(SettingsPage, EveryControlActsAtOnceAndSurvivesARestart)
{
    // The cases share one state and build on each other, so their order counts. "macOS" comes
    // after the accent and the glow, whose controls that skin does not have, and "English" comes
    // last because the other names are German.
    const std::pair<QString, std::function<bool()>> cases[]{
        {"Hell", [] { return !theme().isDark(); }},
        {"Cyan", [] { return theme().accent == Accent::cyan; }},
        {"Neon-Glow", [] { return !theme().glow; }},
        {"Kompakt", [] { return theme().isCompact(); }},
        {"Quelle", [&] { return app->editorMode() == EditorMode::source; }},
        {"Zeile & Spalte", [&] { return !app->showEditorStatus(); }},
        {"Notiz löschen", [&] { return !app->confirmDeleteNote(); }},
        {"Notizbuch löschen", [&] { return !app->confirmDeleteNotebook(); }},
        {"macOS", [] { return !theme().isNeon(); }},
        {"English", [] { return Ui::sees("STYLE") && !Ui::sees("STIL"); }},
    };
    for (const auto& [name, holds] : cases) {
        SCOPED_TRACE(name.toStdString());
        // Were the setting already in force, the checks after the click would prove nothing.
        ASSERT_FALSE(holds());
        // Read now, because the restart destroys this button. The one found afterwards must show
        // the opposite: a choice is then checked, a switch that was on is not.
        const bool wasChecked = control(name)->isChecked();
        Ui::click(control(name));
        EXPECT_TRUE(holds());
        restart();
        EXPECT_TRUE(holds());
        EXPECT_NE(control(name)->isChecked(), wasChecked);
    }
}

TEST_F(SettingsPage, ThePlainSkinHasNoAccentToChooseAndAutosaveStaysOn)
{
    EXPECT_FALSE(Ui::sees("Folgt dem System-Akzent"));
    Ui::click(control("macOS"));
    EXPECT_TRUE(Ui::sees("Folgt dem System-Akzent"));
    EXPECT_FALSE(Ui::sees("Violett") || Ui::sees("Neon-Glow"));

    Ui::click(control("Autospeichern"));
    // The click must not turn it off.
    EXPECT_TRUE(control("Autospeichern")->isChecked());
}

TEST_F(SettingsPage, TheColumnKeepsItsWidthAndNoTextIsCutInTheSmallestWindow)
{
    const auto columnWidth = [&] { return control("Neon")->parentWidget()->width(); };
    EXPECT_EQ(columnWidth(), 720);

    window->resize(720, 560);
    // With no room for 720 pixels, the column takes the width of the page less 80.
    ASSERT_TRUE(waitUntil([&] { return columnWidth() == Ui::find("settingsPage")->width() - 80; }));
    for (QWidget* widget : Ui::find("settingsPage")->findChildren<QWidget*>()) {
        const auto* label = dynamic_cast<Label*>(widget);
        if (label && label->isVisible()) {
            // A label that wraps needs enough height for the width it was given; one on a single
            // line needs its full preferred width.
            EXPECT_TRUE(label->hasHeightForWidth() ? label->height() >= label->heightForWidth(label->width())
                                                   : label->width() >= label->sizeHint().width())
                << label->text().toStdString();
        }
    }
}

TEST_F(SettingsPage, TheDecoySectionNeedsTheOwnerAndTheRevealFlag)
{
    qputenv(Product::ownerEmailVariable, "owner@penvar.example");
    // Runs however the test is left, so that later tests do not inherit the variable.
    const auto restore = qScopeGuard([] { qunsetenv(Product::ownerEmailVariable); });
    // Each case holds the address signed in, the flag, and whether the section shows. Both
    // conditions are needed, and the address is compared without regard to case. The case that
    // shows the section has to stay last, as the checks after the loop use it.
    const std::tuple<std::optional<QString>, bool, bool> cases[]{
        {std::nullopt, true, false},
        {"other@penvar.example", true, false},
        {"owner@penvar.example", false, false},
        {"Owner@Penvar.example", true, true},
    };
    for (const auto& [email, revealed, shown] : cases) {
        app->cloudEmail = email;
        app->settingsSecretRevealed = revealed;
        EXPECT_EQ(Ui::sees("BOSS-KEY (VERSTECKT)"), shown);
    }
    EXPECT_TRUE(Ui::sees("Was Strg+Umschalt+B anzeigt — Tabelle oder LCARS"));
    Ui::click(control("LCARS"));
    EXPECT_EQ(app->bossStyle(), BossStyle::lcars);
    Ui::click(control("Anzeigen"));
    EXPECT_TRUE(Ui::sees("decoy"));
}

TEST_F(SettingsPage, AboutNamesThisPlatformAndOpensOneModalWindow)
{
    EXPECT_TRUE(Ui::sees("Local-First · Linux"));
    EXPECT_TRUE(Ui::sees("Deine Notizen bleiben lokal als Markdown. Native App im Ultrabeam-Look."));

    const auto actions = window->findChildren<QAction*>();
    const auto about = std::ranges::find(actions, "Über Penvar", &QAction::text);
    ASSERT_NE(about, actions.end());
    // The action is triggered twice in each round, yet closing once has to remove the text, so the
    // second trigger must not open another window. The second round shows that it opens again
    // after being closed.
    for (int round = 0; round < 2; ++round) {
        (*about)->trigger();
        (*about)->trigger();
        EXPECT_TRUE(Ui::sees("FÜR LINUX"));
        EXPECT_EQ(Ui::find("Impressum")->toolTip(), Product::imprintPage);
        ASSERT_TRUE(QApplication::activeModalWidget());
        EXPECT_EQ(QApplication::activeModalWidget()->size(), QSize(400, 398));
        // Its own close button is the only control it has.
        round == 0 ? Ui::press(Qt::Key_Escape) : Ui::click("close");
        EXPECT_FALSE(Ui::sees("FÜR LINUX"));
    }
}

} // namespace
} // namespace penvar
