/*
 * Builds the menus and ties each item's caption, shortcut and action together. Most actions only
 * call or write the shared AppState, and whatever watches it brings the change to the screen; the
 * about window, quitting and the notebook dialogs work with the window itself. Captions are set
 * from observers, so they follow what they read. The boss key takes a second way in, through a
 * hook on the application that triggers the same menu item.
 */
#include "app/PenvarCommands.h"

#include "app/NotebookDialogs.h"
#include "platform/Product.h"
#include "screens/decoy/BossPresenter.h"
#include "screens/settings/AboutWindow.h"
#include "ui/kit/EventHook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace penvar {

namespace {

QAction* command(QMenu* menu, Caption title, const QString& shortcut, Action action)
{
    auto* item = new QAction(menu);
    // PortableText reads "Ctrl+Q" the same way in any interface language. An empty string, as for
    // the about window, leaves the item without a shortcut.
    item->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    observe(item, [item, title] { item->setText(title()); });
    QObject::connect(item, &QAction::triggered, item, [action = std::move(action)] {
        action();
        // Keys that are already waiting must reach the field or the note that the command has brought up.
        flushObservers();
    });
    // The menu already owns the item as its parent; addAction alone would not take ownership.
    menu->addAction(item);
    return item;
}

/// The boss key hides the program from every one of its windows: from a sheet, a dialog and an open menu too, which the
/// menu bar's shortcuts do not reach. The decoy answers the key itself.
void takeBossKeyEverywhere(QAction* bossKey)
{
    onEvent(bossKey, qApp, {QEvent::ShortcutOverride, QEvent::KeyPress}, [bossKey](QEvent& event) {
        const auto& key = static_cast<QKeyEvent&>(event);
        // The whole combination is compared, so Ctrl+Alt+Shift+B does not count as the boss key.
        const bool isBossKey = key.keyCombination() == (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_B);
        // The item is visible only to the owner, so its visibility doubles as the permission here.
        // For anyone else, and while the decoy is up, the key passes on untouched.
        if (!isBossKey || !bossKey->isVisible() || BossPresenter::isShown())
            return false;
        // Claimed as the window's own key, so that it comes here as a key press, once.
        event.accept();
        // One stroke arrives twice, first as ShortcutOverride and then as KeyPress, and only the
        // second may trigger. Repeats from a held key are claimed too, but do nothing.
        if (event.type() == QEvent::KeyPress && !key.isAutoRepeat())
            bossKey->trigger();
        return true;
    });
}

} // namespace

PenvarCommands::PenvarCommands(AppState& state, QWidget& window)
    : m_state(state)
    , m_window(window)
{
    // Keeps the bar inside the window, even on a desktop that would show it in a global menu bar.
    setNativeMenuBar(false);
    addApplicationMenu();
    addFileMenu();
    addGoMenu();
}

void PenvarCommands::addApplicationMenu()
{
    QMenu* application = menu(Product::name);
    command(application, {"Über Penvar", "About Penvar"}, "", [this] { AboutWindow::show(&m_window); });
    application->addSeparator();
    command(
        application, {"Einstellungen …", "Settings …"}, QString("Ctrl+") + Shortcut::settings, goTo(AppView::settings));
    application->addSeparator();
    // Goes through the window's closeEvent, so unsaved changes are still asked about.
    command(application, {"Penvar beenden", "Quit Penvar"}, "Ctrl+Q", [this] { m_window.close(); });
}

void PenvarCommands::addFileMenu()
{
    QMenu* file = menu({"Datei", "File"});
    command(file, {"Neue Notiz", "New Note"}, QString("Ctrl+") + Shortcut::newNote, [this] { m_state.createNote(); });
    command(file, {"Neue Aufgabe", "New Task"}, "Ctrl+Shift+N", goTo(AppView::tasks));
    file->addSeparator();
    command(file, {"Notizbuch öffnen …", "Open Notebook …"}, "Ctrl+O",
        [this] { NotebookDialogs::openNotebook(m_state, m_window); });
    command(file, {"Notizbuch speichern unter …", "Save Notebook As …"}, "Ctrl+Shift+S",
        [this] { NotebookDialogs::saveNotebook(m_state, m_window); });
}

void PenvarCommands::addGoMenu()
{
    QMenu* go = menu({"Gehe zu", "Go"});
    command(go, {"Notizen", "Notes"}, "Ctrl+1", goTo(AppView::notes));
    command(go, {"Aufgaben", "Tasks"}, "Ctrl+2", goTo(AppView::tasks));
    command(go, {"Planer", "Planner"}, "Ctrl+3", goTo(AppView::planner));
    command(go, {"Kalender", "Calendar"}, "Ctrl+4", goTo(AppView::calendar));
    go->addSeparator();
    command(go, {"Stil umschalten (Neon / macOS)", "Toggle Style (Neon / macOS)"},
        QString("Ctrl+") + Shortcut::toggleSkin, [this] { m_state.toggleSkin(); });
    // A counter rather than a flag: going from 3 to 4 is a change even if nobody has reset
    // anything since the last request.
    command(go, {"Suchen …", "Search …"}, QString("Ctrl+") + Shortcut::search,
        [this] { m_state.searchFocusRequest = m_state.searchFocusRequest() + 1; });
    // The command stays enabled when there is nothing to search, so the beep is the only answer
    // the user gets.
    command(go, {"In Notiz suchen …", "Find in Note …"}, "Ctrl+F", [this] {
        if (!m_state.showFindBar())
            QApplication::beep();
    });
    command(go, {"Letzten Markdown-Befehl wiederholen", "Repeat Last Markdown Command"}, "Ctrl+.",
        [this] { m_state.repeatLastMarkdown(); });
    go->addSeparator();
    command(go, {"Navigation ein-/ausblenden", "Toggle Navigation"}, "Ctrl+Alt+S",
        [this] { m_state.navCollapsed.toggle(); });
    command(go, {"Notizliste ein-/ausblenden", "Toggle Note List"}, "Ctrl+Alt+L",
        [this] { m_state.noteListCollapsed.toggle(); });

    QAction* divider = go->addSeparator();
    QAction* bossKey = command(go, {"Boss-Key (Tarnmodus)", "Boss key (decoy)"}, "Ctrl+Shift+B", [this] {
        // Runs before the toggle, while the mode is still off, because the toggle is what leads
        // RootView to present the decoy. Switching the mode off skips this step.
        if (!m_state.bossMode())
            BossPresenter::takeKeyboard(m_window);
        m_state.bossMode.toggle();
    });
    // Otherwise holding the shortcut would switch the decoy on and off in turn.
    bossKey->setAutoRepeat(false);
    takeBossKeyEverywhere(bossKey);
    // Divider and item come and go together when ownership changes. Hiding the item also silences
    // the application-wide hook, which checks its visibility.
    observe(this, [this, divider, bossKey] {
        divider->setVisible(m_state.isOwner());
        bossKey->setVisible(m_state.isOwner());
    });
}

QMenu* PenvarCommands::menu(Caption title)
{
    QMenu* added = addMenu(QString());
    observe(added, [added, title] { added->setTitle(title()); });
    return added;
}

// Nothing happens until the returned action runs. It holds `this`, so it must not outlive the menu
// bar.
Action PenvarCommands::goTo(AppView view)
{
    return [this, view] { m_state.view = view; };
}

} // namespace penvar
