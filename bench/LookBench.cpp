/*
 * Times switches of skin, appearance and language over 10,000 notes, and the drawing and opening
 * of the console. The switches share one template, which takes the setting as a pointer to a
 * member of AppState and flips it between two values. Each pass lasts until the window has
 * settled.
 */
#include "Figure.h"

#include "app/MainWindow.h"
#include "screens/decoy/BossPresenter.h"
#include "screens/decoy/TransporterPanel.h"
#include "support/TestState.h"
#include "support/Ui.h"

namespace penvar {

namespace {

constexpr QSize fullHD(1920, 1080);

struct TenThousandNotes : TestState {
    TenThousandNotes()
        : TestState(Start::notLoaded)
    {
        // The state is created unloaded so that the notes are in the store before it reads them.
        fillWithNotes(state().db, 10'000);
        state().loadOrSeed();
    }
};

/// From the assignment until the whole window has been laid out and painted again.
template <typename T>
Figure::Body switching(AppView view, Observed<T> AppState::*setting, T one, T other)
{
    // Everything is captured by value, since the body runs long after this function has returned.
    return [=](benchmark::State& run) {
        TenThousandNotes app;
        app->view = view;
        const auto window = Ui::show(new MainWindow(app.state()), {1440, 900});
        Observed<T>& value = app.state().*setting;
        for (auto _ : run) {
            // Whatever the setting was at first, each pass assigns a different value: one becomes
            // other, and anything else becomes one. Assigning an equal value could leave nothing
            // to repaint.
            value = value() == one ? other : one;
            settle();
        }
    };
}

std::array<Figure, 3> switchesOn(AppView view)
{
    const std::string where = ", " + rawValue(view).toStdString() + " screen, 10,000 notes";
    const Target target{.milliseconds = 100};
    constexpr int iterations = 10;
    return {{
        {"look/skin" + where, target, switching(view, &AppState::skin, Skin::neon, Skin::macOS), iterations},
        {"look/appearance" + where, target, switching(view, &AppState::appearance, Appearance::dark, Appearance::light),
            iterations},
        {"look/language" + where, target, switching(view, &AppState::language, AppLanguage::de, AppLanguage::en),
            iterations},
    }};
}

// Kept only for the effect of constructing the figures, which registers three rows for each
// screen.
const auto onNotes = switchesOn(AppView::notes);
const auto onSettings = switchesOn(AppView::settings);

// The timer's frames paint only what moves. This one paints the whole screen.
const Figure consoleFrame(
    "decoy/a frame of the console at 1920 × 1080", {.milliseconds = 8}, [](benchmark::State& run) {
        // repaint() draws before it returns, so this loop needs no settling.
        TestState app;
        const auto console = Ui::show(new TransporterPanel(app.state()), fullHD);
        for (auto _ : run)
            console->repaint();
    });

const Figure consoleOpening(
    "decoy/showing the console, 10,000 notes", {},
    [](benchmark::State& run) {
        TenThousandNotes app;
        app->bossStyle = BossStyle::lcars;
        for (auto _ : run)
            Ui::show(new BossScreen(app.state()), fullHD);
    },
    10);

} // namespace

} // namespace penvar
