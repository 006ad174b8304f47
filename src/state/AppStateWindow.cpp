/*
 * Answers what the window shows, such as its themes and today's date, and carries out its small
 * actions: switching views and looks, hiding panes by width, closing the search and queueing
 * alerts. The results are assigned to properties of the state. Alerts form a queue in which new
 * ones join at the end and dismissing takes the first.
 */
#include "platform/Dates.h"
#include "platform/Product.h"
#include "state/AppState.h"

namespace penvar {

Theme AppState::theme() const
{
    return Theme(appearance(), accent(), glow(), density(), skin());
}

Theme AppState::previewTheme() const
{
    return Theme(previewAppearance(), accent(), glow(), density(), skin());
}

bool AppState::isOwner() const
{
    // Compared without regard to case. With no email the answer is false, whatever the owner's
    // address is.
    const QString email = cloudEmail().value_or(QString()).toLower();
    return !email.isEmpty() && email == Product::ownerEmail().toLower();
}

QDate AppState::today() const
{
    // The value is dropped: reading it ties the caller to the property that `followDate` assigns,
    // while the date itself comes from the clock.
    m_lastSeenDate();
    return Dates::localDate(clock());
}

void AppState::followDate()
{
    m_lastSeenDate = today();
    m_dateCheck.restart();
}

void AppState::toggleSettings()
{
    if (view() == AppView::settings) {
        view = m_viewBeforeSettings;
    } else {
        // Remembered only on the way in, so `settings` itself is never stored here as the view to
        // return to.
        m_viewBeforeSettings = view();
        view = AppView::settings;
    }
}

void AppState::toggleSkin()
{
    skin = skin() == Skin::neon ? Skin::macOS : Skin::neon;
}

void AppState::toggleAppearance()
{
    appearance = appearance() == Appearance::dark ? Appearance::light : Appearance::dark;
}

void AppState::updateAvailableWidth(double width)
{
    constexpr double widthForNavigation = 720;
    constexpr double widthForNoteList = 1000;
    // Both limits are exclusive: a width of 720 shows the navigation and hides the note list, and
    // 1000 shows both.
    autoHideNav = width < widthForNavigation;
    autoHideNoteList = width < widthForNoteList;
}

void AppState::closeSearch()
{
    cmdOpen = false;
    query = QString();
    // Only the change of the number counts, so closing twice makes two requests.
    searchBlurRequest = searchBlurRequest.peek() + 1;
}

std::optional<qsizetype> AppState::savedCaret(const QString& noteID) const
{
    // A caret at 0 counts as none saved.
    return editorCaretNoteID == noteID && editorCaretLocation > 0 ? std::optional(editorCaretLocation) : std::nullopt;
}

void AppState::raiseAlert(const Alert& alert)
{
    // An alert equal to one still waiting is dropped, so a run of failed writes to one file queues
    // a single message.
    if (!alerts.peek().contains(alert))
        alerts.modify([&](QList<Alert>& waiting) { waiting.append(alert); });
}

void AppState::reportFailedWrite()
{
    raiseAlert({.title = loc(storeFailure()),
        .message = loc("Diese Datei lässt sich nicht schreiben. Vielleicht ist sie gesperrt oder die Festplatte voll:",
                       "This file cannot be written. It may be locked, or the disk may be full:")
            + "\n" + db.path()});
}

void AppState::dismissAlert()
{
    alerts = alerts.peek().mid(1);
}

} // namespace penvar
