/*
 * Provokes cloud and calendar failures and reads each message in English and then in German
 * without repeating the action that failed. This works only if a failure is kept as something that
 * is worded when read, not as finished text. Each case pairs a function that fails with one that
 * reads the message. The cases share the devices, the service and the calendar account, and they
 * build on each other in the order given.
 */
#include "store/Keychain.h"
#include "support/CloudFixture.h"
#include "support/ScriptedServer.h"

namespace penvar {
namespace {

using StatusLanguage = CloudFixture;

TEST_F(StatusLanguage, AFailureReadsInTheLanguageInEffectWithoutAnotherSync)
{
    // Every answer redirects to the same path on this server, so a client that follows can only
    // stop by giving up.
    ScriptedServer circling([](const HttpRequest&) { return ScriptedServer::answer(302, {}, "Location: /on\r\n"); });
    const DAVAccount calendars{.id = "dav-1",
        .serverURL = circling.url().toString(),
        .username = "ada",
        .calendarHome = circling.url("/home/").toString()};
    ASSERT_TRUE(a->db.upsertDAVAccount(calendars));
    AppState::Failure signInFailure;

    // The returned function asks the device anew at each call, which lets one case read the same
    // status under both languages.
    const auto cloudStatus = [](CloudDevice& device) { return [&device] { return device->cloudStatus().message(); }; };
    const auto calendarStatus = [&] { return a->syncStatus().value(calendars.id).message(); };
    const QString service = QUrl(cloud.url()).authority();
    const QString circlingServer = circling.url().authority();
    struct Case {
        std::function<void()> fail;
        std::function<QString()> read;
        QString english;
        QString german;
    };
    // The order matters: the first case signs a in and encrypts before b arrives and finds itself
    // locked, and the missing calendar password is tested before the last case stores one.
    const Case cases[] = {
        {[&] {
             a.signIn();
             a.encrypt();
             b.signIn();
         },
            cloudStatus(b), "Error: Locked – passphrase required", "Fehler: Gesperrt – Passphrase erforderlich"},
        {[&] {
             cloud.tamper = [](auto&, CloudService::Answer& answer) { answer = CloudService::failure(500, "down"); };
             a.sync();
             cloud.tamper = {};
         },
            cloudStatus(a), "Error: The server " + service + " reports error 500 (down).",
            "Fehler: Der Server " + service + " meldet den Fehler 500 (down)."},
        {[&] {
             cloud.sessions.clear();
             a.sync();
         },
            cloudStatus(a), "Error: The session with the server " + service + " has expired. Please sign in again.",
            "Fehler: Die Sitzung beim Server " + service + " ist abgelaufen. Bitte melde dich erneut an."},
        // What the service wrote stays as it came.
        {[&] { signInFailure = finish(a->connectCloud(cloud.url(), CloudDevice::email, "wrong", false)); },
            [&] { return loc(signInFailure.value_or(Wording())); },
            "The server " + service + " reports error 401 (wrong address or password).",
            "Der Server " + service + " meldet den Fehler 401 (wrong address or password)."},
        {[&] { finish(a->syncAccount(calendars)); }, calendarStatus, "Error: No password", "Fehler: Kein Passwort"},
        {[&] {
             finish(a.secrets.write(Keychain::davPassword(calendars.id), "secret"));
             finish(a->syncAccount(calendars));
         },
            calendarStatus, "Error: The server " + circlingServer + " redirected too often.",
            "Fehler: Der Server " + circlingServer + " hat zu oft umgeleitet."},
    };
    for (const auto& [fail, read, english, german] : cases) {
        // The previous case ended in German, so English is set again before the failure. The
        // language set through a also governs what b reports, as the first case shows.
        a->language = AppLanguage::en;
        fail();
        EXPECT_EQ(read(), english);
        a->language = AppLanguage::de;
        EXPECT_EQ(read(), german);
    }
}

} // namespace
} // namespace penvar
