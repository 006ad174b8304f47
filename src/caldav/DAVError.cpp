#include "caldav/DAVError.h"

#include "model/Language.h"
#include "model/SyncStatus.h"

namespace penvar {

DAVError::DAVError(const QString& description, int status)
    : HttpError(description)
    , m_status(status)
{
}

DAVError DAVError::noPrincipal()
{
    return DAVError(loc("Konnte den Zugang nicht ermitteln – Server/Anmeldedaten prüfen.",
        "Could not resolve the account – check server/credentials."));
}

DAVError DAVError::noCalendarHome()
{
    return DAVError(loc("Keine Kalender-Sammlung gefunden.", "No calendar collection found."));
}

DAVError DAVError::unreadableAnswer()
{
    return DAVError(loc("Die Antwort des Servers ist nicht lesbar.", "The server's answer could not be read."));
}

DAVError DAVError::answerTooLarge(const QString& host)
{
    return DAVError(DAVSyncStatus::answerTooLarge(host));
}

DAVError DAVError::foreignAddress(const QUrl& url)
{
    const QString server = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery);
    return DAVError(
        loc("Der Server verweist auf eine fremde Adresse: ", "The server points to a foreign address: ") + server);
}

DAVError DAVError::noPassword()
{
    return DAVError(loc("Kein Passwort", "No password"));
}

DAVError DAVError::passwordNotStored()
{
    return DAVError(loc("Das Passwort konnte nicht im Schlüsselbund gespeichert werden.",
        "The password could not be stored in the keychain."));
}

DAVError DAVError::notStored()
{
    return DAVError(
        loc("Die Kalenderdaten konnten nicht gespeichert werden.", "The calendar data could not be saved."));
}

DAVError DAVError::http(int status, const QString& text)
{
    return DAVError("HTTP " + QString::number(status) + (text.isEmpty() ? QString() : " – " + text), status);
}

} // namespace penvar
