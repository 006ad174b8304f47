/*
 * Draws parts of the interface and the application icon into image files. The drawing modes each
 * create a Renderer for the target folder, set fields of the AppState it holds, and then build the
 * widgets that it captures. Two of them repeat their pictures for both combinations of skin and
 * language, on top of the demo calendars. Success is asked of the renderer once, after the last
 * capture; the icon is written without a renderer and reports for itself.
 */
#include "tools/Snapshot.h"

#include "app/RootView.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "screens/calendar/EventEditor.h"
#include "screens/decoy/BossPresenter.h"
#include "screens/planner/PlannerEventEditor.h"
#include "screens/settings/AddAccountSheet.h"
#include "screens/settings/CalDAVAccountsSection.h"
#include "screens/tasks/TodoEditor.h"
#include "tools/Renderer.h"
#include "ui/theme/Logo.h"

#include <QBuffer>

namespace penvar::Snapshot {

namespace {

struct Combination {
    const char* prefix;
    Skin skin;
    AppLanguage language;
};

struct Scene {
    const char* name;
    AppView view;
    // Opens the command palette on top of `view` for this one picture.
    bool palette = false;
};

constexpr Combination combinations[] = {
    {"neon-de", Skin::neon, AppLanguage::de},
    {"macos-en", Skin::macOS, AppLanguage::en},
};

constexpr Scene scenes[] = {
    {"01-notizen", AppView::notes},
    {"02-aufgaben", AppView::tasks},
    {"03-planer", AppView::planner},
    {"04-kalender", AppView::calendar},
    {"05-einstellungen", AppView::settings},
    {"06-command-palette", AppView::notes, true},
};

} // namespace

bool run(const QString& dir)
{
    Renderer renderer(dir, {.line = Renderer::Line::nameAndPath, .wait = std::chrono::milliseconds(500)});
    AppState& state = renderer.state();
    injectDemoCalendars(state);
    state.searchArmed = true;

    for (const Combination& combination : combinations) {
        state.skin = combination.skin;
        state.language = combination.language;
        // Two combinations with six scenes give twelve pictures, named from prefix and scene, such
        // as "neon-de-01-notizen".
        for (const Scene& scene : scenes) {
            state.view = scene.view;
            RootView root(state);
            root.setFocus();
            renderer.capture(QString(combination.prefix) + "-" + scene.name, {1440, 900}, root,
                [&] { state.cmdOpen = scene.palette; });
            // The state is shared by all scenes, so an open palette would otherwise carry over
            // into the first scene of the next combination.
            state.cmdOpen = false;
        }
    }
    return renderer.succeeded();
}

bool icon(const QString& path)
{
    QBuffer png;
    // The image is encoded in memory first. If that fails, `&&` stops before the file is touched.
    const bool written = appIcon(1024).save(&png, "PNG") && Files::write(path, png.data());
    printLine(written ? "icon -> " + path : "icon FAILED");
    return written;
}

bool davUI(const QString& dir)
{
    Renderer renderer(dir, {});
    AppState& state = renderer.state();
    injectDemoCalendars(state);
    // A local list, because `review` is an iterator into it and is used in both passes of the loop
    // below.
    const QList<CalEvent> events = state.calEvents();
    const auto review =
        std::ranges::find_if(events, [](const CalEvent& event) { return event.summary.contains("Design"); });

    for (const Combination& combination : combinations) {
        state.skin = combination.skin;
        state.language = combination.language;
        const QString prefix = combination.prefix;
        const auto captureSheet = [&](const QString& suffix, QSize size, View sheet) {
            renderer.capture(prefix + suffix, size, sheet.background(&Theme::canvas));
        };
        captureSheet("-add-account", {440, 470}, new AddAccountSheet(state));
        // Shows the first event with "Design" in its summary, or else the first of all, so the
        // list must hold at least one event.
        captureSheet("-event-editor", {460, 560},
            new EventEditor(state, false, review == events.end() ? events.first() : *review));
        if (!state.todos().isEmpty())
            captureSheet("-todo-editor", {440, 530}, new TodoEditor(state, false, state.todos().first()));
        if (!state.events().isEmpty())
            captureSheet("-planner-editor", {440, 400}, new PlannerEventEditor(state, false, state.events().first()));
        renderer.capture(prefix + "-settings-accounts", {640, 320}, onCanvas(new CalDAVAccountsSection(state)));
    }
    return renderer.succeeded();
}

bool bossUI(const QString& dir)
{
    Renderer renderer(dir, {.wait = std::chrono::milliseconds(600)});
    renderer.state().bossStyle = BossStyle::lcars;
    renderer.capture("boss-lcars", {1280, 800}, new BossScreen(renderer.state()));
    return renderer.succeeded();
}

} // namespace penvar::Snapshot
