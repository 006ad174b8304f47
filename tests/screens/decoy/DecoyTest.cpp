#include "app/MainWindow.h"
#include "platform/Product.h"
#include "screens/decoy/TransporterPanel.h"
#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/ModalWindow.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <QScreen>

namespace penvar {
namespace {

constexpr auto bossKey = Qt::ControlModifier | Qt::ShiftModifier;

struct DecoyWindow : testing::Test {
    DecoyWindow()
    {
        qputenv(Product::ownerEmailVariable, "owner@penvar.example");
        app->cloudEmail = "owner@penvar.example";
        window = Ui::show(new MainWindow(app.state()));
    }

    ~DecoyWindow() override { qunsetenv(Product::ownerEmailVariable); }

    TestState app;
    std::unique_ptr<QWidget> window;
};

TEST_F(DecoyWindow, CoversTheScreenAndEveryWayOfClosingItEndsBossMode)
{
    const std::function<void()> ways[]{
        [] { Ui::press(Qt::Key_Escape); },
        [] { Ui::press(Qt::Key_B, bossKey); },
        [] { Ui::find("decoy")->close(); },
        [&] { app->bossMode = false; },
    };
    for (const auto& leave : ways) {
        window->activateWindow();
        settle();
        Ui::press(Qt::Key_B, bossKey);
        const QWidget* decoy = Ui::find("decoy");
        EXPECT_EQ(decoy->geometry(), window->screen()->geometry());
        EXPECT_TRUE(decoy->windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));

        Ui::press(Qt::Key_Escape, Qt::ShiftModifier);
        Ui::press(Qt::Key_2, Qt::ControlModifier);
        EXPECT_TRUE(Ui::sees("decoy"));
        EXPECT_EQ(app->view(), AppView::notes);

        leave();
        EXPECT_FALSE(Ui::sees("decoy"));
        EXPECT_FALSE(app->bossMode());
    }
}

TEST_F(DecoyWindow, ShowsFromEveryWindowAndLeavesASheetAsItWas)
{
    const auto openMenu = [&] {
        QMenu* file = window->findChild<QMenuBar*>()->actions().value(1)->menu();
        file->popup(window->mapToGlobal(QPoint(60, 24)));
    };
    const struct {
        const char* what;
        std::function<void()> open;
        bool staysUnder;
    } cases[] = {
        {"the add-account sheet",
            [&] {
                app->view = AppView::settings;
                Ui::click("addAccount");
                Ui::enter("server", "meinserver.de");
            },
            true},
        {"the delete-note alert",
            [] {
                Ui::click("noteActions");
                Ui::click("Notiz löschen");
            },
            true},
        {"the note's actions", [] { Ui::click("noteActions"); }, false},
        {"the File menu", openMenu, false},
    };
    for (const auto& row : cases) {
        app->view = AppView::notes;
        settle();
        row.open();
        QWidget* front = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : ModalWindow::current();
        ASSERT_TRUE(front) << row.what;
        Ui::press(Qt::Key_B, bossKey);
        EXPECT_TRUE(Ui::sees("decoy")) << row.what;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << row.what;
        Ui::press(Qt::Key_Q);
        Ui::press(Qt::Key_Escape);
        EXPECT_FALSE(Ui::sees("decoy")) << row.what;
        EXPECT_EQ(ModalWindow::current(), row.staysUnder ? front : nullptr) << row.what;
        if (auto* server = dynamic_cast<QLineEdit*>(Ui::lookUp("server"))) {
            EXPECT_EQ(server->text(), "meinserver.de") << "nothing typed over the decoy has reached the sheet";
        }
        if (row.staysUnder)
            ModalWindow::dismiss(front);
        settle();
    }
}

TEST_F(DecoyWindow, GivesTheKeyboardBackToTheFieldThatItWasTakenFrom)
{
    const struct {
        const char* field;
        Qt::Key opener;
        std::function<QString()> typed;
        std::function<bool()> isOpen;
    } cases[] = {
        {"sourceEditor", Qt::Key_N, [&] { return app->selectedNote()->body.right(3); }, [] { return true; }},
        {"search", Qt::Key_K, [&] { return app->query(); }, [&] { return app->cmdOpen(); }},
        {"findField", Qt::Key_F, [&] { return app->findQuery(); }, [&] { return app->findVisible(); }},
    };
    for (const auto& [field, opener, typed, isOpen] : cases) {
        window->activateWindow();
        settle();
        Ui::press(opener, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), Ui::find(field)) << field;
        Ui::type("ab");
        Ui::press(Qt::Key_B, bossKey);
        ASSERT_TRUE(Ui::sees("decoy")) << field;
        Ui::press(Qt::Key_Escape);
        Ui::type("c");
        EXPECT_EQ(typed(), "abc") << field;
        EXPECT_TRUE(isOpen()) << field;
        Ui::press(Qt::Key_Escape);
    }
}

TEST_F(DecoyWindow, OpensOnlyForTheOwnerButOutlastsAnExpiredSession)
{
    app->bossMode = true;
    settle();
    app->cloudEmail = std::nullopt;
    EXPECT_TRUE(Ui::sees("decoy"));

    app->bossMode = false;
    settle();
    app->cloudEmail = "other@penvar.example";
    app->bossMode = true;
    EXPECT_FALSE(Ui::sees("decoy"));
}

TEST_F(DecoyWindow, StaysWhileTheBossKeyIsHeldDown)
{
    app->bossMode = true;
    const auto send = [](QEvent::Type type, quint64 time, bool markedAsRepeat) {
        QKeyEvent event(type, Qt::Key_B, bossKey, {}, markedAsRepeat);
        event.setTimestamp(time);
        QApplication::sendEvent(Ui::find("decoy"), &event);
    };
    send(QEvent::KeyPress, 100, true);
    send(QEvent::KeyRelease, 140, false);
    send(QEvent::KeyPress, 140, false);
    EXPECT_TRUE(app->bossMode());
    send(QEvent::KeyPress, 900, false);
    EXPECT_FALSE(app->bossMode());
}

TEST_F(DecoyWindow, SwapsItsDecoyInPlace)
{
    app->bossMode = true;
    const QWidget* decoy = Ui::find("decoy");
    EXPECT_TRUE(Ui::sees("=SUMME(B8:E8)"));
    app->bossStyle = BossStyle::lcars;
    EXPECT_FALSE(Ui::sees("=SUMME(B8:E8)"));
    EXPECT_EQ(Ui::find("console")->window(), decoy);
}

struct Console : testing::Test {
    QImage picture(const QRect& part) { return console->grab(part).toImage(); }

    TestState app;
    std::unique_ptr<QWidget> console = Ui::show(new TransporterPanel(app.state()), {1920, 1080});
};

TEST_F(Console, IsScaledToFitAndCentredOnBlack)
{
    // The middle of the footer's left cap, at (106, 1024) on the canvas.
    const std::pair<QSize, QPoint> cases[]{
        {{1920, 1080}, {106, 1024}}, {{1280, 800}, {71, 723}}, {{2560, 1080}, {426, 1024}}};
    for (const auto& [size, cap] : cases) {
        console->resize(size);
        const QImage whole = picture(console->rect());
        EXPECT_EQ(whole.pixelColor(cap), LC::lilac);
        EXPECT_EQ(whole.pixelColor(size.width() - 1, size.height() - 1), LC::bg);
    }
}

TEST_F(Console, FollowsTheFiguresButNotTheTheme)
{
    const QRect lists(798, 200, 360, 780);
    const QImage before = picture(lists);
    setTheme(Theme(Appearance::light, Accent::cyan, false, Density::compact, Skin::macOS));
    EXPECT_EQ(picture(lists), before);
    ASSERT_TRUE(app->toggleTodo(app->todos().first().id));
    EXPECT_NE(picture(lists), before);
}

TEST_F(Console, MovesOnlyWhileItIsShown)
{
    int frames = 0;
    onEvent(console.get(), console.get(), {QEvent::Paint}, [&](QEvent&) { ++frames; });
    EXPECT_TRUE(waitUntil([&] { return frames > 3; }));
    const QImage pads = picture({46, 330, 726, 200});
    EXPECT_TRUE(waitUntil([&] { return picture({46, 330, 726, 200}) != pads; }));
    console->hide();
    EXPECT_FALSE(console->findChild<QTimer*>()->isActive());
}

} // namespace
} // namespace penvar
