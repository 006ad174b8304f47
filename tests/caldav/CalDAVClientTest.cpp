/*
 * Runs the CalDAV client against a server whose answers each test scripts, chiefly answers that
 * are sparse, malformed or refused. A test sets the server's script, starts a client call, lets
 * finish() wait for its result or exception, and then checks that result or the requests the
 * server recorded. The fixture's client, home address and server belong together, so a script has
 * to answer for the paths that the client derives from them.
 */
#include "caldav/CalDAVClient.h"

#include "support/ScriptedServer.h"
#include "support/Wait.h"

namespace penvar {
namespace {

// The status belongs to the properties, not to the request as a whole, so a 403 here still travels
// inside a 207 answer.
QByteArray response(const QByteArray& href, const QByteArray& properties, const QByteArray& status = "200 OK")
{
    return "<response><href>" + href + "</href><propstat><prop>" + properties + "</prop><status>HTTP/1.1 " + status
        + "</status></propstat></response>";
}

// The default namespace declared here also covers the unprefixed elements that response() writes,
// so those fragments only count as DAV elements inside this wrapper.
QByteArray multiStatus(const QByteArray& responses)
{
    return ScriptedServer::answer(207, "<multistatus xmlns='DAV:'>" + responses + "</multistatus>");
}

/// Servers that behave unlike the one that the sync is tested against.
struct CalDAVClientTest : testing::Test {
    // Every request gets the same bytes whatever its path or method, so a client that tries
    // several addresses meets this answer at each of them.
    void answerWith(const QByteArray& bytes)
    {
        server.script = [bytes](const HttpRequest&) { return bytes; };
    }

    // Has to stay ahead of home and client: members are initialised in declaration order, and both
    // take their addresses from this server.
    ScriptedServer server{nullptr};
    Http http;
    const QString home = server.url("/home/").toString();
    CalDAVClient client{http, {.id = "a", .serverURL = server.url().toString(), .calendarHome = home}, "secret"};
};

TEST_F(CalDAVClientTest, discoveryTriesTheKnownPlacesInOrder)
{
    // The well-known address gets a 404 and the root a 200 that is no DAV answer, and neither may
    // end the search. The home is relative to the answer that names it: "../home/" seen from /me/
    // is /home/.
    server.script = [](const HttpRequest& request) {
        if (request.url.path() == "/remote.php/dav")
            return multiStatus(response("/", "<current-user-principal><href>/me/</href></current-user-principal>"));
        if (request.url.path() == "/me/")
            return multiStatus(response("/me/", "<calendar-home-set><href>../home/</href></calendar-home-set>"));
        return ScriptedServer::answer(request.url.path() == "/" ? 200 : 404, "<html>Welcome</html>");
    };
    EXPECT_EQ(finish(client.discover()).calendarHome, home);
    EXPECT_EQ(server.requests.first().url.path(), "/.well-known/caldav");
    EXPECT_EQ(server.requests.size(), 4);
}

TEST_F(CalDAVClientTest, discoveryThatFindsNoAccountSaysWhetherItCouldReadTheAnswers)
{
    const QString where = Http::server(server.url());
    const struct {
        QByteArray answer;
        QString english;
    } cases[] = {
        {ScriptedServer::answer(200, "<html>Please sign in to the hotel network</html>"),
            "The answer of " + where + " could not be read."},
        {multiStatus(response("/", "<displayname>Nobody</displayname>")),
            "The server " + where + " names no account for these credentials. Check the address and the credentials."},
        {ScriptedServer::answer(404, "<html>Not found</html>"),
            "The server " + where + " names no account for these credentials. Check the address and the credentials."},
    };
    for (const auto& [answer, english] : cases) {
        answerWith(answer);
        try {
            finish(client.discover());
            // Reached only if discovery returns without throwing.
            ADD_FAILURE() << answer.toStdString();
        } catch (const DAVError& error) {
            EXPECT_EQ(error.description().english, english) << answer.toStdString();
        }
    }
}

TEST_F(CalDAVClientTest, thePasswordGoesToNoServerThatAnAnswerNames)
{
    // This server would answer a request normally, so the empty request list below shows that the
    // client stopped before contacting it, not that a contact failed.
    ScriptedServer stranger([](const HttpRequest&) { return multiStatus({}); });
    answerWith(multiStatus(response(
        "/", "<current-user-principal><href>" + stranger.url().toEncoded() + "</href></current-user-principal>")));
    EXPECT_THROW(finish(client.discover()), DAVError);
    EXPECT_TRUE(stranger.requests.isEmpty());
}

TEST_F(CalDAVClientTest, aCalendarThatSaysLittleIsWritableAndTakesEvents)
{
    // Name and colour are absent and the privilege set is empty, so the remaining fields must
    // equal the defaults of DAVCalendar. The "%20" stays encoded in both id and href.
    const QByteArray calendar = "<resourcetype><collection/><calendar/></resourcetype>";
    answerWith(multiStatus(response("/home/a%20b/", calendar + "<current-user-privilege-set/>")));
    const QList<DAVCalendar> expected{
        {.id = "a|" + home + "a%20b/", .accountID = "a", .href = home + "a%20b/", .colorHex = "#7A1CE0"}};
    EXPECT_EQ(finish(client.listCalendars()), expected);
}

TEST_F(CalDAVClientTest, aBadAnswerIsNeverAnEmptyList)
{
    // The third answer stops before its closing tag although its one response is complete: a part
    // that parsed must not pass for the whole.
    const QByteArray answers[] = {
        ScriptedServer::answer(200, "<html>Please sign in to the hotel network</html>"),
        ScriptedServer::answer(207, ""),
        ScriptedServer::answer(
            207, "<multistatus xmlns='DAV:'>" + response("/home/", "<resourcetype><collection/></resourcetype>")),
        ScriptedServer::answer(207, "<!DOCTYPE multistatus [<!ENTITY a 'b'>]><multistatus xmlns='DAV:'/>"),
        ScriptedServer::answer(503, "<multistatus xmlns='DAV:'/>"),
        multiStatus("<response><href>/home/</href><status>HTTP/1.1 507 Too many</status></response>"),
    };
    for (const QByteArray& answer : answers) {
        answerWith(answer);
        EXPECT_THROW(finish(client.listCalendars()), DAVError) << answer.toStdString();
        EXPECT_THROW(finish(client.fetchEvents(home)), DAVError) << answer.toStdString();
    }
    // Well-formed but without a single response. Only the listing of calendars is required to
    // reject it.
    answerWith(multiStatus({}));
    EXPECT_THROW(finish(client.listCalendars()), DAVError);
}

TEST_F(CalDAVClientTest, anUploadWithoutEntityTagIsReadBack)
{
    // The 201 carries no ETag, so tag and text can only come from the second request. It returns
    // "theirs" to show that the stored text is the server's, not the uploaded one.
    server.script = [](const HttpRequest& request) {
        return request.method == "PUT" ? ScriptedServer::answer(201)
                                       : ScriptedServer::answer(200, "theirs", "ETag: \"7\"\r\n");
    };
    const DAVObject stored = finish(client.put({.href = home + "a.ics", .text = "ours"})).value();
    // Without a known tag the upload may only create: "*" makes the server refuse if something
    // already exists at that address.
    EXPECT_EQ(server.requests.first().headers.value("if-none-match"), "*");
    EXPECT_EQ(stored.etag, "\"7\"");
    EXPECT_EQ(stored.text, "theirs");
}

TEST_F(CalDAVClientTest, aRefusalInsideASuccessIsAFailure)
{
    answerWith(multiStatus(response("/home/", "<displayname/>", "403 Forbidden")));
    EXPECT_THROW(finish(client.rename(home, "New")), DAVError);
}

} // namespace
} // namespace penvar
