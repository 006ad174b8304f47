#include "caldav/DAVError.h"

#include "model/SyncStatus.h"

namespace penvar {

DAVError::DAVError(Wording description, int status)
    : HttpError(std::move(description))
    , m_status(status)
{
}

DAVError DAVError::noPrincipal()
{
    return DAVError({"Konnte den Zugang nicht ermitteln – Server/Anmeldedaten prüfen.",
        "Could not resolve the account – check server/credentials."});
}

DAVError DAVError::noCalendarHome()
{
    return DAVError({"Keine Kalender-Sammlung gefunden.", "No calendar collection found."});
}

DAVError DAVError::unreadableAnswer()
{
    return DAVError({"Die Antwort des Servers ist nicht lesbar.", "The server's answer could not be read."});
}

DAVError DAVError::answerTooLarge(const QString& host)
{
    return DAVError(DAVSyncStatus::answerTooLarge(host));
}

DAVError DAVError::foreignAddress(const QUrl& url)
{
    const QString server = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery);
    return DAVError(
        Wording{"Der Server verweist auf eine fremde Adresse: %1", "The server points to a foreign address: %1"}.arg(
            server));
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
    const Wording calendar = name.isEmpty() ? Wording{"Kalender", "Calendar"} : Wording::verbatim(name);
    return DAVError(Wording{"Der Kalender „%1“ ist nicht mehr auf dem Server. Seine ungesendeten Termine bleiben hier, "
                            "bis du sie in einen anderen Kalender verschiebst.",
                        "The calendar “%1” is no longer on the server. Its unsent events stay here until you move "
                        "them to another calendar."}
                        .arg(calendar),
        HttpStatus::notFound);
}

DAVError DAVError::http(int status, const QString& text)
{
    // The status and the server's own text read the same in both languages.
    const QString description = "HTTP " + QString::number(status) + (text.isEmpty() ? QString() : " – " + text);
    return DAVError(Wording::verbatim(description), status);
}

} // namespace penvar
