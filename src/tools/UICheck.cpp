/*
 * Draws thirteen pictures for a visual review: three views in each of two looks, two of the
 * panels, three of the account and two decoys. All steps share one Renderer and its AppState, so
 * what one step sets stays in force for those after it. That makes the order in `uiCheck` matter:
 * the panels are drawn before the demo owner signs in, and the decoys come last.
 */
#include "app/RootView.h"
#include "platform/Product.h"
#include "screens/decoy/BossPresenter.h"
#include "screens/settings/AboutWindow.h"
#include "screens/settings/CloudAccountSection.h"
#include "screens/settings/CreditsView.h"
#include "tools/Renderer.h"
#include "tools/Snapshot.h"
#include "ui/editor/MarkdownView.h"

#include <QScrollArea>

namespace penvar::Snapshot {

namespace {

constexpr QSize windowSize(1200, 760);

// Puts each way to break a line next to its counterpart. The two spaces before the first `\n` are
// a Markdown hard break and must stay; the soft break further down has no marker. In the list,
// items 1 and 2 end their first line with a backslash and item 3 does not. The indents of three
// and six spaces keep the continuation lines and the nested list inside their items.
constexpr auto lineBreaks = "# Zeilenumbrüche\n"
                            "\n"
                            "Zeile A · zwei Leerzeichen  \n"
                            "Zeile B nach Hard-Break.\n"
                            "\n"
                            "Backslash-Umbruch\\\n"
                            "danach neue Zeile.\n"
                            "\n"
                            "Inline-Umbruch per Tag<br>direkt dahinter.\n"
                            "\n"
                            "Weicher Umbruch ohne Marker\n"
                            "wird zu einem Leerzeichen.\n"
                            "\n"
                            "## Listen\n"
                            "\n"
                            "1. Befehl: Timer stellen!\\\n"
                            "   Antwort: Timer gestellt.\n"
                            "2. Befehl: Restzeit?\\\n"
                            "   Antwort: Noch 5 min.\n"
                            "3. Befehl: löschen!\n"
                            "   Antwort: gelöscht.\n"
                            "   1. Unterpunkt A\\\n"
                            "      Zusatzzeile A.\n"
                            "   2. Unterpunkt B\n";

void captureLook(Renderer& renderer, Skin skin, Appearance appearance, const QString& look)
{
    // Set before the three views are built. `look` only goes into the file names, so it has to be
    // kept in step with these two values by the caller.
    renderer.state().skin = skin;
    renderer.state().appearance = appearance;
    renderer.capture("markdown-umbrueche-" + look, {560, 780},
        new MarkdownView({.markdown = [] { return lineBreaks; }, .padding = Insets(28), .scrolls = true}));
    renderer.capture("about-" + look, {400, 398}, new AboutView);
    renderer.capture("credits-" + look, {430, 470}, new CreditsView);
}

void capturePanels(Renderer& renderer)
{
    AppState& state = renderer.state();
    state.selectedNoteID = state.notes.firstID();
    renderer.capture("panels-offen", windowSize, new RootView(state));
    state.navCollapsed = true;
    state.noteListCollapsed = true;
    renderer.capture("panels-eingeklappt", windowSize, new RootView(state));
    // Opened again, because `captureAccount` draws the whole window with the same state
    // afterwards.
    state.navCollapsed = false;
    state.noteListCollapsed = false;
}

/// In memory only, and as an owner who does not exist: the pictures must not give the real one away.
void signInAsOwner(AppState& state)
{
    constexpr auto demoOwner = "mara.lindqvist@penvar.example";
    // The variable belongs to the whole process and stays set after this function. It gets the
    // same address as the account below, so that the two agree.
    qputenv(Product::ownerEmailVariable, demoOwner);
    state.cloudBaseURL = Product::cloudURL();
    state.cloudEmail = demoOwner;
    state.cloudStatus = DAVSyncStatus{.state = DAVSyncStatus::State::ok, .lastSync = state.clock()};
}

void captureAccount(Renderer& renderer)
{
    AppState& state = renderer.state();
    signInAsOwner(state);
    renderer.capture("cloud-section", {680, 300}, onCanvas(new CloudAccountSection(state)));

    // The name is filled in only after the first picture, so it can show in the two that follow
    // but not in "cloud-section".
    state.profileFirstName = "Mara";
    state.profileLastName = "Lindqvist";
    renderer.capture("sidebar-status", {1000, 760}, new RootView(state));

    state.view = AppView::settings;
    state.settingsSecretRevealed = true;
    RootView root(state);
    renderer.capture("settings-secret", {1100, 760}, root, [&root] {
        // Both lookups go by object name and give null for a name that does not exist, so these
        // have to match the names in the settings screen.
        auto* page = root.findChild<QScrollArea*>("settingsPage");
        // With a vertical margin as high as the page, the wanted area is taller than the viewport.
        // The scroll area then centres the section, as far as its range allows, instead of
        // stopping once the section's edge is in sight.
        page->ensureWidgetVisible(page->findChild<QWidget*>("decoySection"), 0, page->height());
    });
}

void captureDecoys(Renderer& renderer)
{
    renderer.state().bossStyle = BossStyle::spreadsheet;
    renderer.capture("boss-key", windowSize, new BossScreen(renderer.state()));
    renderer.state().bossStyle = BossStyle::lcars;
    renderer.capture("boss-lcars", windowSize, new BossScreen(renderer.state()));
}

} // namespace

bool uiCheck(const QString& dir)
{
    Renderer renderer(dir, {.folderPrefix = "penvar-uicheck"});
    AppState& state = renderer.state();
    state.language = AppLanguage::de;
    captureLook(renderer, Skin::neon, Appearance::dark, "neon-dunkel");
    captureLook(renderer, Skin::macOS, Appearance::light, "macos-hell");

    injectDemoCalendars(state);
    // The second look has left the state in macOS and light, so the remaining pictures need the
    // first look set again.
    state.skin = Skin::neon;
    state.appearance = Appearance::dark;
    capturePanels(renderer);
    captureAccount(renderer);
    captureDecoys(renderer);
    return renderer.succeeded();
}

} // namespace penvar::Snapshot
