/*
 * Checks the HTTP client against small local servers that answer from a script, trickle, fall
 * silent or send without end. Requests are coroutines: finish waits for one and hands back its
 * response or throws its HttpError. Covered are redirects and credentials, deadlines, size caps,
 * certificates, the wording of errors, and what happens to waiting callers when the client is
 * destroyed. Where a request must not reach a server, the test looks at the list of requests which
 * that server received.
 */
#include "platform/Http.h"

#include "support/ScriptedServer.h"
#include "support/Wait.h"

#include <QScopeGuard>

namespace penvar {
namespace {

using namespace std::chrono_literals;

// The same answer for every request. Without a value the server takes the request and stays
// silent, which is how the tests provoke a timeout.
ScriptedServer::Script always(std::optional<QByteArray> bytes)
{
    return [bytes](const HttpRequest&) { return bytes; };
}

// Also tries to set a cookie, so that a test can see that the client does not send it back.
QByteArray redirectTo(const QUrl& url)
{
    return ScriptedServer::answer(302, {}, "Location: " + url.toEncoded() + "\r\nSet-Cookie: a=b\r\n");
}

// Has an unusual method, a body and credentials, which a redirect could each lose or wrongly pass
// on.
HttpRequest signedReport(const QUrl& url)
{
    return {.method = "REPORT", .url = url, .headers = {{"Authorization", "Basic c2VjcmV0"}}, .body = "query"};
}

TEST(Http, anErrorStatusIsAResponse)
{
    ScriptedServer server(always(ScriptedServer::answer(401, "who?", "WWW-Authenticate: Basic realm=\"x\"\r\n")));
    Http http;
    const HttpResponse response = finish(http.send(signedReport(server.url())));
    EXPECT_EQ(response.status, 401);
    EXPECT_EQ(response.body, "who?");
    // Header names are found in lower case, however the server wrote them.
    EXPECT_EQ(response.headers.value("www-authenticate"), "Basic realm=\"x\"");
}

TEST(Http, redirectsWithinTheServerKeepMethodBodyAndCredentials)
{
    ScriptedServer server([&](const HttpRequest& request) {
        // The target is relative, so the client must resolve it against the address of the
        // request: "moved" becomes "/moved" on the same server.
        return request.url.path() == "/" ? redirectTo(QUrl("moved")) : ScriptedServer::answer(200);
    });
    Http http;
    EXPECT_EQ(finish(http.send(signedReport(server.url()))).url, server.url("/moved"));

    // Stops the test here if the redirect was not followed, as the lines below read the second
    // request.
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[1].method, "REPORT");
    EXPECT_EQ(server.requests[1].body, "query");
    EXPECT_EQ(server.requests[1].headers.value("authorization"), "Basic c2VjcmV0");
    EXPECT_FALSE(server.requests[1].headers.contains("cookie"));
}

TEST(Http, anAnswerThatTricklesOrComesFromElsewhereIsRefused)
{
    using Kind = HttpError::Kind;
    ScriptedServer stranger(always(ScriptedServer::answer(200)));
    const QByteArray toStranger = redirectTo(stranger.url("/end"));
    // 63 bytes, which take 0.13 s with a pause of 2 ms after each, and 1.3 s with one of 20 ms.
    const QByteArray shortAnswer = ScriptedServer::answer(200, "ok");
    const struct {
        const char* what;
        QByteArray method;
        QByteArray answer;
        std::chrono::milliseconds trickle;
        bool isBulk;
        // Empty where the answer is to be accepted.
        std::optional<Kind> refusal;
    } cases[] = {
        {"a steady answer within the deadline", "GET", shortAnswer, 2ms, false, {}},
        {"an answer that trickles past it", "GET", shortAnswer, 20ms, false, Kind::tooSlow},
        {"a long listing at that pace", "REPORT", "HTTP/1.1 207 Multi-Status\r\nContent-Length: 999\r\n\r\n", 20ms,
            false, Kind::tooSlow},
        {"a bulk transfer, which has longer", "GET", shortAnswer, 20ms, true, {}},
        {"a listing redirected to another server", "PROPFIND", toStranger, 0ms, false, Kind::refusedRedirect},
        {"a download redirected there", "GET", toStranger, 0ms, true, Kind::refusedRedirect},
        {"a deletion redirected there", "DELETE", toStranger, 0ms, false, Kind::refusedRedirect},
        {"a sync redirected there", "POST", toStranger, 0ms, false, Kind::refusedRedirect},
    };
    // The deadlines lie on either side of the slow answer's 1.3 s: 600 ms is too short for it, 5 s
    // is enough. The quick one, at 0.13 s, fits into both.
    Http http({.ordinary = 600ms, .bulk = 5s});
    for (const auto& row : cases) {
        ScriptedServer server(always(row.answer));
        server.trickle = row.trickle;
        // The listing announces 999 bytes, so the server has to go on sending for the deadline to
        // strike in the middle of the body.
        server.endlessly = row.method == "REPORT" ? "x" : "";
        HttpRequest request = signedReport(server.url());
        request.method = row.method;
        request.isBulk = row.isBulk;
        try {
            EXPECT_EQ(finish(http.send(request)).body, "ok") << row.what;
            // Reached only if nothing was thrown, so a row that expects a refusal fails here.
            EXPECT_FALSE(row.refusal) << row.what << " was taken";
        } catch (const HttpError& error) {
            // If the row expects no refusal, the optional is empty and an error of whatever kind
            // fails the comparison.
            EXPECT_EQ(std::optional(error.kind()), row.refusal) << row.what << ": " << error.what();
        }
    }
    // The error alone would not show that the request, with its credentials, was held back before
    // the other server saw it.
    EXPECT_TRUE(stranger.requests.isEmpty());
}

TEST(Http, credentialsAreSharedWithinOneSiteOnly)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"https://dav.example.org", "https://p12-dav.example.org/home", true},
        {"https://example.org", "https://cloud.example.org:8443", true},
        {"http://example.org", "https://example.org", true},
        {"https://example.org", "http://example.org", false},
        {"http://a.example.org", "http://b.example.org", false},
        {"https://example.org", "https://example.org.evil.net", false},
        {"https://example.org", "https://other.org", false},
        {"https://mine.co.uk", "https://theirs.co.uk", false},
        {"https://10.0.0.1", "https://11.0.0.1", false},
    };
    for (const auto& [origin, target, shared] : cases)
        EXPECT_EQ(Http::sharesCredentials(QUrl(origin), QUrl(target)), shared) << origin << " to " << target;
}

TEST(Http, anIncompleteAnswerIsAnError)
{
    // In order: silence, a body shorter than announced, a redirect that leads back to itself, and
    // one to a local file.
    const std::optional<QByteArray> answers[] = {
        std::nullopt,
        "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nthe first half",
        redirectTo(QUrl("/")),
        redirectTo(QUrl("file:///etc/hostname")),
    };
    Http http;
    for (const auto& answer : answers) {
        ScriptedServer server(always(answer));
        // Only the silent server gets the short timeout. The others have 30 s, so that they fail
        // by their answer and not by waiting.
        EXPECT_THROW(finish(http.send({.url = server.url(), .timeout = answer ? 30s : 100ms})), HttpError);
    }
}

TEST(Http, aConnectionThatFailsIsToldInASentenceOfEachLanguageThatNamesTheServer)
{
    using Kind = HttpError::Kind;
    ScriptedServer plain(always(ScriptedServer::answer(200)));
    ScriptedServer hangsUp(always(""));
    ScriptedServer breaksOff(always("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nthe first half"));
    ScriptedServer silent(always(std::nullopt));
    // The body alone takes 5 s, 100 bytes with 50 ms after each, which is well past the deadline
    // of 1 s set below.
    ScriptedServer slow(always(ScriptedServer::answer(200, QByteArray(100, 'x'))));
    slow.trickle = 50ms;
    ScriptedServer untrusted(always(ScriptedServer::answer(200)));
    // The certificate is deliberately not trusted here, so the handshake fails because of it.
    untrusted.useTls();
    // An https address for a server that speaks plain HTTP: the handshake fails before there is a
    // certificate to judge.
    QUrl encrypted = plain.url();
    encrypted.setScheme("https");
    // Host and port, as the messages name them. The ports belong to the running servers, so the
    // expected sentences are put together here.
    const auto at = [](const QUrl& url) { return url.authority(); };
    const struct {
        QUrl url;
        Wording description;
        Kind kind;
        // Longer than the deadline, so that a slow server is caught by the deadline and told apart
        // from a silent one, which gets 200 ms.
        std::chrono::milliseconds silence = 30s;
    } cases[] = {
        // The port that the scheme implies is named too.
        {QUrl("https://nowhere.invalid/"),
            {"Der Server nowhere.invalid:443 wurde nicht gefunden.", "The server nowhere.invalid:443 was not found."},
            Kind::failed},
        {silent.url(),
            {"Der Server " + at(silent.url()) + " antwortet nicht.",
                "The server " + at(silent.url()) + " does not answer."},
            Kind::failed, 200ms},
        {slow.url(),
            {"Der Server " + at(slow.url()) + " antwortet zu langsam.",
                "The server " + at(slow.url()) + " answers too slowly."},
            Kind::tooSlow},
        {QUrl("http://127.0.0.1:1/"),
            {"Die Verbindung zu 127.0.0.1:1 wurde abgelehnt.", "The connection to 127.0.0.1:1 was refused."},
            Kind::refused},
        {encrypted,
            {"Keine verschlüsselte Verbindung zu " + at(encrypted) + " möglich.",
                "No encrypted connection to " + at(encrypted) + " could be made."},
            Kind::insecure},
        {untrusted.url(),
            {"Das Zertifikat von " + at(untrusted.url())
                    + " ist nicht vertrauenswürdig, daher kam keine verschlüsselte Verbindung zustande.",
                "The certificate of " + at(untrusted.url()) + " is not trusted, so no encrypted connection was made."},
            Kind::insecure},
        {hangsUp.url(),
            {"Der Server " + at(hangsUp.url()) + " hat die Verbindung beendet, ohne zu antworten.",
                "The server " + at(hangsUp.url()) + " closed the connection without answering."},
            Kind::closed},
        {breaksOff.url(),
            {"Die Antwort von " + at(breaksOff.url()) + " brach ab.",
                "The answer of " + at(breaksOff.url()) + " broke off."},
            Kind::failed},
    };
    // Only the ordinary deadline is shortened; no request here is marked as bulk.
    Http http({.ordinary = 1s});
    for (const auto& row : cases) {
        try {
            finish(http.send({.url = row.url, .timeout = row.silence}));
            ADD_FAILURE() << row.url.toString().toStdString() << " answered";
        } catch (const HttpError& error) {
            EXPECT_EQ(error.description().german, row.description.german);
            EXPECT_EQ(error.description().english, row.description.english);
            EXPECT_EQ(error.kind(), row.kind) << error.what();
        }
    }
}

TEST(Http, anAnswerPastItsCapStopsTheRequestAtOnce)
{
    constexpr qint64 cap = 1 << 20;
    // 65536 bytes, which is 10000 in hexadecimal, the length written before each piece of the
    // chunked answer.
    const QByteArray chunk(1 << 16, 'x');
    // The size is known beforehand only in the first case; in the others the client has to count
    // what arrives. The cap holds for an error page too.
    const std::tuple<const char*, QByteArray, QByteArray> endless[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n", chunk},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "10000\r\n" + chunk + "\r\n"},
        {"unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", chunk},
        {"an error page", "HTTP/1.1 500 Busy\r\nConnection: close\r\n\r\n", chunk},
    };
    Http http;
    for (const auto& [what, head, body] : endless) {
        ScriptedServer server(always(head));
        // Sent over and over after the head, so the request ends only when the client stops it.
        server.endlessly = body;
        try {
            finish(http.send({.url = server.url(), .maxAnswerSize = cap}));
            ADD_FAILURE() << what << " was taken";
        } catch (const HttpError& error) {
            // An error of another kind, such as a timeout, would not name the server here.
            EXPECT_EQ(error.tooLargeFrom(), server.url().authority()) << what << ": " << error.what();
        }
    }

    ScriptedServer server([&](const HttpRequest& request) {
        // The path is the number of bytes to send, so "/1048576" gets a body of exactly the cap.
        return ScriptedServer::answer(200, QByteArray(request.url.path().sliced(1).toInt(), 'x'));
    });
    EXPECT_EQ(finish(http.send({.url = server.url("/1048576"), .maxAnswerSize = cap})).body.size(), cap);
    EXPECT_THROW(finish(http.send({.url = server.url("/1048577"), .maxAnswerSize = cap})), HttpError);
    // Sets no cap of its own, so the default must already refuse one byte more than 1 MiB.
    EXPECT_THROW(finish(http.send({.url = server.url("/1048577")})), HttpError) << "no answer goes without a cap";
}

TEST(Http, certificatesAreCheckedAndHttpsIsNeverLeft)
{
    ScriptedServer plain(always(ScriptedServer::answer(200)));
    // Redirects from https to http, which the client must not follow even if it trusts the
    // certificate.
    ScriptedServer secure(always(redirectTo(plain.url())));
    secure.useTls();

    Http wary;
    EXPECT_THROW(finish(wary.send(signedReport(secure.url()))), HttpError);
    // The handshake failed first, so the credentials were not sent.
    EXPECT_TRUE(secure.requests.isEmpty());

    secure.trustCertificate();
    Http trusting;
    EXPECT_THROW(finish(trusting.send(signedReport(secure.url()))), HttpError);
    // One request on the secure server and none on the plain one: the certificate was accepted,
    // and the redirect is what failed.
    EXPECT_EQ(secure.requests.size(), 1);
    EXPECT_TRUE(plain.requests.isEmpty());
}

// The request is taken by value, so the coroutine has its own copy while it is suspended. The
// client and the log are references, and the log must outlive the client, whose destruction still
// writes to it.
QCoro::Task<> sendAndNote(Http& http, HttpRequest request, QStringList& log)
{
    // Runs when the coroutine ends in the ordinary way and also when it is destroyed while
    // suspended. "went on" is logged only if it was resumed.
    const auto note = qScopeGuard([&] { log.append("unwound"); });
    try {
        co_await http.send(request);
    } catch (const std::exception&) {
    }
    log.append("went on");
}

TEST(Http, destructionUnwindsWhoeverWaits)
{
    ScriptedServer server(always(std::nullopt));
    QStringList log;
    {
        Http http;
        sendAndNote(http, signedReport(server.url()), log);
        // Lets the first request reach the server, so that one is under way and the next has only
        // just been sent when the client is destroyed.
        ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 1; }));
        sendAndNote(http, signedReport(server.url()), log);
    }
    // Without "went on", neither caller was resumed, not even with an exception that it would have
    // caught.
    EXPECT_EQ(log, QStringList({"unwound", "unwound"}));
    // Gives late events a chance to run, so that a second resumption or unwinding would show in
    // the log.
    settle();
    EXPECT_EQ(log.size(), 2);
}

} // namespace
} // namespace penvar
