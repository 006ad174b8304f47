/*
 * Lays out the bar and binds its buttons to AppState: icons, captions and visibility are functions
 * that read the state, and clicks write back to it. The button at the right end depends on the
 * current view, through one switch for its label and another for its action. On the settings
 * screen it closes instead of creating.
 */
#include "app/TitleBar.h"

#include "screens/sidebar/SearchBar.h"
#include "ui/kit/Kit.h"

namespace penvar {

namespace {

// Includes the divider: the row takes 51 pixels and leaves 1 for the line below it.
constexpr int barHeight = 52;
constexpr int createButtonMinWidth = 122;
constexpr int newNoteMenuWidth = 210;

constexpr QChar sidebarGlyph{0xf114};
constexpr QChar columnsGlyph{0xe9bd};
constexpr QChar gearGlyph{0xe8b8};

// The button counts as active while the column is showing, the reverse of `collapsed`, and its
// caption names what a click would do. The functions keep the reference, so `collapsed` must
// outlive the button; both callers pass a member of AppState.
View columnToggle(QChar glyph, Observed<bool>& collapsed, Caption hide, Caption show)
{
    return TitlebarIconButton(
        glyph, [&collapsed] { return !collapsed(); },
        [&collapsed, hide, show] { return collapsed() ? show() : hide(); }, [&collapsed] { collapsed.toggle(); });
}

View appearanceSwitch(AppState& state)
{
    const auto isDark = [&state] { return state.appearance() == Appearance::dark; };
    // Shows the appearance that a click leads to: the sun while it is dark, the moon while it is
    // light.
    return TitlebarIconButton([isDark] { return QChar(isDark() ? MI::sunGlyph : MI::moonGlyph); }, false,
        {"Hell/Dunkel umschalten", "Toggle light/dark"}, [&state] { state.toggleAppearance(); });
}

View settingsButton(AppState& state)
{
    // Active while the settings are open, when a second click is meant to leave them again.
    return TitlebarIconButton(
        gearGlyph, [&state] { return state.view() == AppView::settings; }, {"Einstellungen", "Settings"},
        [&state] { state.toggleSettings(); });
}

} // namespace

TitleBar::TitleBar(AppState& state)
    : m_state(state)
{
    const View navigationToggle = columnToggle(sidebarGlyph, state.navCollapsed,
        {"Navigation ausblenden", "Hide navigation"}, {"Navigation einblenden", "Show navigation"})
                                      .name("navigationToggle");
    const View noteListToggle = columnToggle(columnsGlyph, state.noteListCollapsed,
        {"Notizliste ausblenden", "Hide note list"}, {"Notizliste einblenden", "Show note list"})
                                    .name("noteListToggle")
                                    .visible([&state] { return state.view() == AppView::notes; });
    // The search field is the one item that gives way in a narrow window.
    const View search = View(new SearchBar(state)).minWidth(150);

    // `.as` fills m_createButton, which primaryCreate() needs as the anchor for its menu.
    column({.spacing = 0, .align = Align::fill},
        row({.spacing = 10, .padding = {14, 0, 16, 0}}, LogoMark(30),
            label("PENVAR").font(Fonts::display, 15, QFont::ExtraBold).tracking(2).keepWidth(), spacer(16),
            navigationToggle, noteListToggle, search, spacer(16), appearanceSwitch(state).name("appearanceSwitch"),
            settingsButton(state).name("settingsButton"),
            GradientButton([this] { return primaryCreateLabel(); }, [this] { primaryCreate(); })
                .minWidth(createButtonMinWidth)
                .name("createButton")
                .as(m_createButton))
            .height(barHeight - 1),
        divider())
        .attachTo(this);
    setFixedHeight(barHeight);
}

// Must stay in step with primaryCreate(): both switch on the same view, and a case changed in only
// one would make the label promise something else than the click does.
QString TitleBar::primaryCreateLabel() const
{
    switch (m_state.view()) {
    case AppView::notes: return loc("+ NOTIZ", "+ NOTE");
    case AppView::tasks: return loc("+ AUFGABE", "+ TASK");
    case AppView::planner: return loc("+ EINTRAG", "+ ENTRY");
    case AppView::calendar: return loc("+ TERMIN", "+ EVENT");
    case AppView::settings: return loc("SCHLIEẞEN", "CLOSE");
    }
    Q_UNREACHABLE();
}

void TitleBar::primaryCreate()
{
    // Makes the action for one menu entry. The type is captured by value, because the entry is
    // chosen after primaryCreate() has returned.
    const auto create = [this](const QString& type) { return [this, type] { m_state.createNote(type); }; };
    switch (m_state.view()) {
    case AppView::notes:
        // Notes come in two types, so this screen asks first. The titles are looked up when the
        // menu opens, and so are in the language of that moment.
        UltrabeamMenu::show(m_createButton,
            {{.title = loc("Notiz", "Note"), .icon = "doc.text", .action = create(NoteType::markdown)},
                {.title = loc("To-do-Liste", "To-do list"), .icon = "checklist", .action = create(NoteType::todo)}},
            newNoteMenuWidth);
        break;
    // Here and in the next two cases the bar creates nothing itself; it only raises a request in
    // the state.
    case AppView::tasks: m_state.requestNewTodo = true; break;
    case AppView::planner: m_state.requestNewPlanner = true; break;
    case AppView::calendar: m_state.requestNewEvent = true; break;
    case AppView::settings: m_state.toggleSettings(); break;
    }
}

} // namespace penvar
