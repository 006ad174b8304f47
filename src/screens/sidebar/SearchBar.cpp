/*
 * Ties the search field's focus and keys to the palette flags in the app state. Focus in the field
 * sets `cmdOpen` if the search is armed, a watch on the flags then creates the dropdown, and
 * losing the focus clears the flag and discards it. Other parts of the program ask for or end the
 * focus by changing a request number in the state. The bar and the dropdown share one list of
 * search items, so the keys move the selection that the dropdown shows.
 */
#include "screens/sidebar/SearchBar.h"

#include "screens/sidebar/SearchDropdown.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Kit.h"

#include <QLineEdit>

namespace penvar {

SearchBar::SearchBar(AppState& state)
    : m_state(state)
    , m_items(state)
{
    row({.spacing = 10, .padding = {12, 7}}, SkinNavIcon("magnifyingglass", 13, 17, &Theme::textMute),
        textField(state.query, {"Suchen …", "Search …"})
            .onSubmit([this] { m_items.run(m_items.selectedIndex()); })
            .name("search")
            .as(m_field),
        label([] { return shortcutHint(Shortcut::search); })
            .font(Fonts::mono, 11)
            .color(&Theme::textMute)
            .padding(6, 1)
            .plate({.radius = 5, .fill = &Theme::surface2, .stroke = &Theme::border})
            .keepWidth())
        .plate({.radius = 9,
            .fill = &Theme::surface,
            .stroke = when(m_focused, faded(&Theme::primary, 0.6), &Theme::border)})
        .attachTo(this);
    View(this).fillWidth().maxWidth(520).name("searchBar");

    onEvent(this, this, {QEvent::MouseButtonPress}, [this](QEvent&) { m_field->setFocus(Qt::MouseFocusReason); });
    onEvent(this, m_field, {QEvent::FocusIn, QEvent::FocusOut},
        [this](QEvent& event) { focusChanged(static_cast<QFocusEvent&>(event)); });
    onEvent(this, m_field, {QEvent::ShortcutOverride, QEvent::KeyPress},
        [this](QEvent& event) { return handleKey(static_cast<QKeyEvent&>(event)); });

    // Only the change of the number counts, not its value, so the same request can be made
    // repeatedly.
    onChange(this, Bound<int>(state.searchFocusRequest), [this] { takeFocus(); });
    // An open palette ignores the request; closing it gives up the focus through showDropdown().
    onChange(this, Bound<int>(state.searchBlurRequest), [this] {
        if (!m_state.cmdOpen())
            giveUpFocus();
    });
    watch(
        this, [&state] { return state.cmdOpen() && state.searchArmed(); }, [this](bool open) { showDropdown(open); });
}

SearchBar::~SearchBar()
{
    // Losing the focus is an event, which has to come while the members are still there.
    m_field->clearFocus();
    // The card belongs to the window and not to the bar, and it reads `m_items`, so it has to go
    // before the members do. If the window has deleted it already, the QPointer is null.
    delete m_dropdown;
}

void SearchBar::focusChanged(const QFocusEvent& event)
{
    // A menu only borrows the keyboard.
    if (event.reason() == Qt::PopupFocusReason)
        return;
    // Focus that arrives while the search is not armed opens nothing. Raising the blur request
    // hands it back.
    m_focused = event.gotFocus();
    if (event.lostFocus())
        m_state.cmdOpen = false;
    else if (m_state.searchArmed())
        openPalette();
    else
        m_state.searchBlurRequest = m_state.searchBlurRequest() + 1;
}

bool SearchBar::handleKey(QKeyEvent& event)
{
    const int key = event.key();
    if (!m_state.cmdOpen() || (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Escape))
        return false;
    // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes the
    // key come again as a KeyPress, and only that one acts; otherwise one press would move the
    // selection twice.
    if (event.type() == QEvent::ShortcutOverride)
        event.accept();
    else if (key == Qt::Key_Escape)
        m_state.closeSearch();
    else
        m_items.moveSelection(key == Qt::Key_Down ? 1 : -1);
    return true;
}

void SearchBar::takeFocus()
{
    // Has to come before setFocus(), whose FocusIn leads to focusChanged(). Unarmed, that would
    // give the focus away again.
    m_state.searchArmed = true;
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    // A field that already has the focus gets no FocusIn, so the palette is opened explicitly.
    openPalette();
}

void SearchBar::giveUpFocus()
{
    // Left to nobody, the focus would fall to some button when the window is next activated.
    if (m_field->hasFocus())
        window()->setFocus();
}

void SearchBar::openPalette()
{
    m_state.cmdOpen = true;
    m_state.searchSelection = 0;
}

void SearchBar::showDropdown(bool shown)
{
    if (shown) {
        m_dropdown = new SearchDropdown(m_items, this);
    } else if (m_dropdown) {
        // With the pointer emptied first, a further call with false does nothing.
        discard(std::exchange(m_dropdown, nullptr));
        // Typing would otherwise go on into a field that shows no results.
        giveUpFocus();
    }
}

} // namespace penvar
