/*
 * Makes the errors of the CalDAV code, each with its wording in German and English. Only `http`
 * and `calendarGone` carry a status; the others leave it at 0, and `CalDAVClient::findPrincipal`
 * tells them apart by that.
 */
#include "caldav/DAVError.h"

namespace penvar {

DAVError::DAVError(Wording description, int status)
    : HttpError(std::move(description))
    , m_status(status)
{
}

DAVError DAVError::noPrincipal(const QString& server)
{
    return DAVError(Wording{"Der Server %1 nennt zu diesen Anmeldedaten kein Konto. Prüfe die Adresse und die "
                            "Anmeldedaten.",
        "The server %1 names no account for these credentials. Check the address and the credentials."}
                        .arg(server));
}

DAVError DAVError::noCalendarHome(const QString& server)
{
    return DAVError(
        Wording{"Der Server %1 nennt keine Kalender-Sammlung.", "The server %1 names no calendar collection."}.arg(
            server));
}

// Borrows the general wording but becomes a `DAVError`, so that handlers for this class catch it.
DAVError DAVError::unreadableAnswer(const QString& server)
{
    return DAVError(HttpError::unreadable(server));
}

DAVError DAVError::answerTooLarge(const QString& server)
{
    return DAVError(HttpError::tooLarge(server));
}

DAVError DAVError::foreignAddress(const QString& server, const QUrl& url)
{
    // Only the part that tells the user which site it is should show. User name, password, path
    // and query are dropped, as they may hold private data.
    const QString foreign = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery);
    return DAVError(
        Wording{"Der Server %1 verweist auf die fremde Adresse %2.", "The server %1 points to the foreign address %2."}
            .arg(server)
            .arg(foreign));
}

DAVError DAVError::noPassword()
{
    return DAVError({"Kein Passwort", "No password"});
}

DAVError DAVError::passwordNotStored()
{
    return DAVError({"Das Passwort konnte nicht im Schlüsselbund gespeichert werden.",
        "The password could not be stored in the keychain."});
}

DAVError DAVError::notStored()
{
    return DAVError({"Die Kalenderdaten konnten nicht gespeichert werden.", "The calendar data could not be saved."});
}

DAVError DAVError::calendarGone(const QString& name)
{
    // A calendar without a name is called by the general word of each language, so that the
    // quotation marks are not left empty.
    const Wording calendar = name.isEmpty() ? Wording{"Kalender", "Calendar"} : Wording::verbatim(name);
    return DAVError(Wording{"Der Kalender „%1“ ist nicht mehr auf dem Server. Seine ungesendeten Termine bleiben hier, "
                            "bis du sie in einen anderen Kalender verschiebst.",
                        "The calendar “%1” is no longer on the server. Its unsent events stay here until you move "
                        "them to another calendar."}
                        .arg(calendar),
        HttpStatus::notFound);
}

// The status goes into the wording for the user and is also kept as a number for `status()`.
DAVError DAVError::http(const QString& server, int status, const QString& text)
{
    return DAVError(HttpError::errorStatus(server, status, text), status);
}

} // namespace penvar
