/*
 * Exports one notebook to a file, reads it back, and then draws every main screen in each skin and
 * appearance. All of it works on the Renderer's temporary state, filled with demo calendars.
 * gallery succeeds only if both the notebook and the pictures did, but a failed notebook does not
 * keep the pictures from being drawn.
 */
#include "app/RootView.h"
#include "platform/Log.h"
#include "store/NotebookFile.h"
#include "tools/Renderer.h"
#include "tools/Snapshot.h"

#include <QFileInfo>

namespace penvar::Snapshot {

namespace {

constexpr std::pair<Skin, const char*> skins[]{{Skin::neon, "neon"}, {Skin::macOS, "macos"}};
constexpr std::pair<Appearance, const char*> appearances[]{{Appearance::dark, "dunkel"}, {Appearance::light, "hell"}};
constexpr std::pair<AppView, const char*> screens[]{
    {AppView::notes, "notizen"},
    {AppView::tasks, "aufgaben"},
    {AppView::planner, "planer"},
    {AppView::calendar, "kalender"},
    {AppView::settings, "einstellungen"},
};

bool writeNotebook(AppState& state, const QString& path)
{
    const QFileInfo file(path);
    QDir().mkpath(file.absolutePath());
    // An older file that could not be replaced would read back just as well.
    const auto payload = state.exportNotebook("nb-arbeit", path) ? NotebookFile::read(path) : std::nullopt;
    if (!payload) {
        printLine("WARN: could not read back " + path);
        return false;
    }
    // All values go into a single arg call, so a name that itself contains something like %3 is
    // not filled in again.
    printLine(QString("wrote %1: notebook '%2', %3 notes, %4 todos, %5 events")
                  .arg(file.fileName(), payload->notebook.name, QString::number(payload->notes.size()),
                      QString::number(payload->todos.size()), QString::number(payload->events.size())));
    return true;
}

} // namespace

bool gallery(const QString& dir, const QString& penvarPath)
{
    if (AppState::isStoreFile(penvarPath, AppState::standardBaseDir())) {
        printLine("FAILED: " + penvarPath + " is your own store, and is left as it is");
        return false;
    }
    Renderer renderer(dir,
        {.folderPrefix = "penvar-gallery", .line = Renderer::Line::fileName, .wait = std::chrono::milliseconds(450)});
    AppState& state = renderer.state();
    // Set before the demo calendars are made, because their texts are chosen by language at that
    // moment and stored as plain strings.
    state.language = AppLanguage::de;
    injectDemoCalendars(state);
    const bool written = writeNotebook(state, penvarPath);

    state.selectedNoteID = "wochennotiz-kw-28";
    // 2 skins, 2 appearances and 5 screens give 20 pictures with names such as
    // neon-dunkel-notizen. At 450 ms of settling each, that takes at least 9 seconds. The Renderer
    // watches the theme, so changing the state is enough to switch it.
    for (const auto& [skin, skinWord] : skins) {
        state.skin = skin;
        for (const auto& [appearance, appearanceWord] : appearances) {
            state.appearance = appearance;
            for (const auto& [screen, screenWord] : screens) {
                state.view = screen;
                renderer.capture(
                    QStringList{skinWord, appearanceWord, screenWord}.join(u'-'), {1440, 900}, new RootView(state));
            }
        }
    }
    return written && renderer.succeeded();
}

} // namespace penvar::Snapshot
