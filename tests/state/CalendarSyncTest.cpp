/*
 * Runs two devices with their own stores and clocks against one CalDAV server and checks that they
 * agree after edits, conflicts and failures. An edit is written to the local store, marked as
 * unsent and sent by a sync that starts on its own; the other device picks it up in its next sync.
 * Tests set the clocks to decide which edit is later, and replace or delay answers through the
 * server's intercept hook, where nullopt lets the server answer itself. Most scenarios end in
 * converge(), which demands that both devices show the same events and have nothing left to send.
 */
#include "caldav/EventEdits.h"
#include "store/Keychain.h"
#include "support/CalendarSamples.h"
#include "support/Radicale.h"
#include "support/TestState.h"
#include "support/Wait.h"

namespace penvar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using State = DAVSyncStatus::State;
using namespace std::chrono_literals;

/// A device with an account on the server.
struct Device : TestState {
    // Looks at the first account only. Without an account this is a default status.
    DAVSyncStatus status() { return state().syncStatus().value(state().davAccounts().value(0).id); }
    // Recurring events are spread out into their occurrences within July 2026, each as its local
    // time and title. Events outside that month do not appear.
    QStringList shows() { return shown(state().visibleCalEvents(), between("2026-07-01", "2026-08-01")); }
    bool hasUnsent() { return std::ranges::any_of(state().calEvents(), &CalEvent::dirty); }

    // An unknown name gives a default calendar, so an empty id tells a test that the calendar is
    // not there.
    DAVCalendar calendar(const QString& name)
    {
        const auto found = std::ranges::find(state().davCalendars(), name, &DAVCalendar::displayName);
        return found == state().davCalendars().end() ? DAVCalendar() : *found;
    }

    /// Waits for the sync that an edit or the start has begun.
    void awaitSync()
    {
        ASSERT_TRUE(waitUntil([&] { return !state().isSyncing() && status().state != State::syncing; }));
    }

    void sync() { finish(state().syncNow()); }

    // The event is placed at the same hour on each call. Creating it begins a sync, which the
    // caller has to wait for if it needs the event on the server.
    void create(const QString& title, const QString& calendarName = "Home")
    {
        const Timestamp start = localTime("2026-07-10 10:00");
        ASSERT_TRUE(state().createEvent(
            {.calendarID = calendar(calendarName).id, .summary = title, .start = start, .end = start + 3600}));
    }

    // The first visible event, which is unambiguous only while the device shows a single one.
    // Without events it is a default one.
    CalEvent event() { return state().visibleCalEvents().value(0); }

    void retitle(const QString& title)
    {
        CalEvent edited = event();
        edited.summary = title;
        ASSERT_TRUE(state().saveEvent(edited));
    }
};

struct CalendarSyncTest : testing::Test {
    // Both clocks start equal and stand still until a test moves them, so the order of two edits
    // is decided by the test and not by its speed.
    CalendarSyncTest()
    {
        server.addCalendar("home", "Home");
        server.addCalendar("work", "Work");
        a.now = b.now = localTime("2026-07-01 12:00");
    }

    /// Both devices have the account and the event "First".
    void startWithOneEvent()
    {
        // The second device connects after the upload, so its first sync already brings the event.
        server.connect(a.state());
        a.create("First");
        a.awaitSync();
        server.connect(b.state());
    }

    void converge()
    {
        // Both devices first finish what their own edits have begun, so the server holds the
        // changes of both. The sync of a then brings in those of b, and the sync of b fetches what
        // a has sent last.
        a.awaitSync();
        b.awaitSync();
        a.sync();
        b.sync();
        EXPECT_EQ(a.status().message(), b.status().message());
        EXPECT_EQ(a.status().state, State::ok);
        EXPECT_FALSE(a.hasUnsent() || b.hasUnsent());
        EXPECT_EQ(a.shows(), b.shows());
    }

    /// Runs `act` once, when the next request with that method has left the device but has not been answered.
    void during(const QByteArray& method, const std::function<void()>& act)
    {
        // The flag is set before act runs, so requests that act causes itself do not run it again.
        // It is consumed only by a request with the right method.
        server.intercept = [=, done = false](const HttpRequest& request) mutable {
            if (request.method == method && !std::exchange(done, true))
                act();
            return std::nullopt;
        };
    }

    qsizetype requests(const QByteArray& method) const
    {
        return std::ranges::count(server.relay.requests, method, &HttpRequest::method);
    }

    // Declared before the devices and so destroyed after them, which keeps the server there while
    // they shut down.
    Radicale server;
    Device a;
    Device b;
};

TEST_F(CalendarSyncTest, addingAnAccountFindsItsCalendarsAndEvents)
{
    server.addCalendar(Radicale::readOnlyCalendar, "Holidays");
    server.addCalendar("tasks", "Tasks", "VTODO");
    // The space and the @ in the name test the escaping of paths, and the title tests letters
    // beyond ASCII.
    server.put("shared/a b@c.ics", vcalendar(vevent("DTSTART;VALUE=DATE:20260704|SUMMARY:Größe")));
    // The blanks around the address have to be trimmed. As no label is given, the account is named
    // after the host.
    finish(a->addAccount({}, " " + server.url() + "\t", Radicale::user, Radicale::password));

    const DAVAccount account = a->davAccounts().value(0);
    EXPECT_EQ(account.label, "127.0.0.1");
    EXPECT_EQ(account.calendarHome, server.url() + "anna/");
    EXPECT_EQ(a.secrets.cached(Keychain::davPassword(account.id)), Radicale::password);
    EXPECT_EQ(a.status(), (DAVSyncStatus{.state = State::ok, .lastSync = a.now}));
    // The server has four calendars, but the one for tasks holds no events and is left out. One of
    // the remaining three is read-only.
    EXPECT_EQ(a->davCalendars().size(), 3);
    EXPECT_EQ(a->writableCalendars().size(), 2);
    EXPECT_EQ(a.calendar("Work").colorHex, "#22E6FF");
    EXPECT_THAT(a.shows(), ElementsAre("2026-07-04 00:00 Größe"));

    // Moving an event removes it from its old calendar, so a read-only calendar must refuse that
    // just as it refuses a deletion or an edit.
    CalEvent moved = a.event();
    moved.calendarID = a.calendar("Home").id;
    EXPECT_FALSE(a->deleteEvent(a.event()) || a->saveEvent(a.event()) || a->saveEvent(moved));
    EXPECT_FALSE(a.hasUnsent());
}

TEST_F(CalendarSyncTest, anAccountIsStoredOnlyWhenEverythingHasWorked)
{
    // Tries to add the account and returns the translated message, or an empty text if it worked,
    // which then fails the comparison. Each failure must also leave no account row and no
    // password.
    const auto failure = [&](const QString& password, const QString& address = {}) -> QString {
        try {
            finish(a->addAccount({}, address.isEmpty() ? server.url() : address, Radicale::user, password));
        } catch (const HttpError& error) {
            EXPECT_TRUE(a->db.loadDAVAccounts()->isEmpty());
            // The account's id is made from the clock, in thousandths of a second. The clock
            // stands still here, so the test can work out the id of an account that was not
            // stored.
            EXPECT_FALSE(a.secrets.cached(Keychain::davPassword("dav-" + QString::number(qint64(*a.now) * 1000))));
            return loc(error.description());
        }
        return {};
    };
    const QString authority = QUrl(server.url()).authority();
    EXPECT_EQ(failure("wrong"),
        "Der Server " + authority
            + " nennt zu diesen Anmeldedaten kein Konto. Prüfe die Adresse und die Anmeldedaten.");
    const QString tried = "Die Adresse nennt weder http:// noch https://, daher wurde https:// versucht. ";
    EXPECT_EQ(failure(Radicale::password, server.url().remove("http://")),
        tried + "Keine verschlüsselte Verbindung zu " + authority + " möglich.");
    // Nothing takes a connection at the port, which an address with a scheme tells apart from an http-only server.
    EXPECT_EQ(failure(Radicale::password, "127.0.0.1:1"), tried + "Die Verbindung zu 127.0.0.1:1 wurde abgelehnt.");
    EXPECT_EQ(failure(Radicale::password, "http://127.0.0.1:1"), "Die Verbindung zu 127.0.0.1:1 wurde abgelehnt.");

    // Requests with depth 1 fail and the others go through, so adding the account breaks off at a
    // listing, after the login has already worked.
    server.intercept = [](const HttpRequest& request) {
        const bool isListing = request.headers.value("depth") == "1";
        return isListing ? std::optional(ScriptedServer::answer(500, "Busy", "Content-Type: text/plain\r\n"))
                         : std::nullopt;
    };
    EXPECT_EQ(failure(Radicale::password), "Der Server " + authority + " meldet den Fehler 500 (Busy).");

    server.intercept = nullptr;
    a.secrets.available = false;
    EXPECT_EQ(failure(Radicale::password), loc(DAVError::passwordNotStored().description()));

    a.secrets.available = true;
    // The calendars cannot be stored, and the account and its password have to go with them.
    a.failOn("INSERT ON dav_calendars");
    EXPECT_EQ(failure(Radicale::password), loc(DAVError::notStored().description()));
}

TEST_F(CalendarSyncTest, aWrongOrMissingPasswordShowsInTheStatusAndRemovesNothing)
{
    startWithOneEvent();
    const SecretItem item = Keychain::davPassword(a->davAccounts().first().id);
    finish(a.secrets.write(item, "revoked"));
    a.sync();
    EXPECT_TRUE(
        loc(a.status().failure).startsWith("Der Server " + QUrl(server.url()).authority() + " meldet den Fehler 401"));
    // A missing password is reported differently from a wrong one. In both cases the events
    // already on the device stay.
    finish(a.secrets.remove(item));
    a.sync();
    EXPECT_EQ(a.status().message(), "Fehler: Kein Passwort");
    EXPECT_EQ(a.shows().size(), 1);
}

TEST_F(CalendarSyncTest, twoDevicesFollowAnEventThroughItsLife)
{
    startWithOneEvent();
    EXPECT_THAT(b.shows(), ElementsAre("2026-07-10 10:00 First"));

    // Taken before the other device's edit, so that the copy is outdated when it is saved further
    // down.
    const CalEvent openedOnA = a.event();
    b.retitle("Second");
    converge();
    EXPECT_THAT(a.shows(), ElementsAre("2026-07-10 10:00 Second"));

    // The copy's entity tag is out of date by now, and must not get into the row.
    ASSERT_TRUE(a->saveEvent(openedOnA));
    converge();
    EXPECT_THAT(b.shows(), ElementsAre("2026-07-10 10:00 First"));

    // For the server a move takes the event out of one calendar and puts it into another. The
    // other device must end up with one event and not two.
    CalEvent moved = a.event();
    moved.calendarID = a.calendar("Work").id;
    ASSERT_TRUE(a->saveEvent(moved));
    converge();
    EXPECT_EQ(b->calEvents().size(), 1);
    EXPECT_EQ(b.event().calendarID, b.calendar("Work").id);
    EXPECT_FALSE(server.contents("home").contains("First"));

    // Both devices delete the same event. The second deletion finds nothing left on the server and
    // still has to count as done.
    ASSERT_TRUE(b->deleteEvent(b.event()));
    b.awaitSync();
    ASSERT_TRUE(a->deleteEvent(a.event()));
    converge();
    EXPECT_TRUE(a->calEvents().isEmpty() && b->calEvents().isEmpty());
    EXPECT_FALSE(server.contents("work").contains("VEVENT"));
}

TEST_F(CalendarSyncTest, anotherClientsSeriesIsChangedByOccurrenceAndAsAWhole)
{
    // Three o'clock in New York is 07:00 UTC in July and 09:00 in the tests' local time. UNTIL
    // names the start of the last call exactly, so the series falls on the 6th, 13th, 20th and
    // 27th.
    server.put("home/s.ics",
        vcalendar(vevent("DTSTART;TZID=America/New_York:20260706T030000|DURATION:PT1H|"
                         "RRULE:FREQ=WEEKLY;UNTIL=20260727T070000Z|SUMMARY:Call|X-THEIRS:kept")));
    server.connect(a.state());
    server.connect(b.state());

    CalEvent occurrence = Series(a.event()).occurrence(localTime("2026-07-13 09:00"));
    occurrence.summary = "Review";
    // One occurrence is renamed and one deleted. Three of the four remain, and the other two keep
    // the title of the series.
    ASSERT_TRUE(a->saveOccurrence(a.event(), *occurrence.recurrenceID, occurrence));
    ASSERT_TRUE(a->deleteOccurrence(a.event(), localTime("2026-07-20 09:00")));
    converge();
    EXPECT_THAT(b.shows(), ElementsAre("2026-07-06 09:00 Call", "2026-07-13 09:00 Review", "2026-07-27 09:00 Call"));

    occurrence = Series(b.event()).occurrence(localTime("2026-07-27 09:00"));
    occurrence.start += 7200;
    occurrence.end += 7200;
    // Moving the last occurrence by two hours moves the whole series, the renamed one included,
    // while the deleted one stays away. The end of the series has to move along, or the call on
    // the 27th at 11:00 would lie past it.
    ASSERT_TRUE(b->saveEvent(EventEdits::appliedToSeries(occurrence, b.event())));
    converge();
    EXPECT_THAT(a.shows(), ElementsAre("2026-07-06 11:00 Call", "2026-07-13 11:00 Review", "2026-07-27 11:00 Call"));
    EXPECT_TRUE(server.contents("home").contains("X-THEIRS:kept"));
}

TEST_F(CalendarSyncTest, theLaterChangeWinsAConflictAndATieGoesToTheServer)
{
    startWithOneEvent();
    // The lead is how many seconds the clock of b is ahead of that of a. At 60 the edit of b is
    // later and wins, at -60 it loses. At 0 the version of a stays, because it reached the server
    // first.
    for (const auto& [lead, winner] : {std::pair(60, "B"), std::pair(-60, "A"), std::pair(0, "A")}) {
        *a.now += 3600;
        b.now = *a.now + lead;
        a.retitle("A");
        a.awaitSync();
        b.retitle("B");
        b.awaitSync();
        b.now = a.now;
        converge();
        EXPECT_EQ(a.event().summary, winner) << lead;
    }
}

TEST_F(CalendarSyncTest, anEditOutlivesADeletionInEitherOrder)
{
    startWithOneEvent();
    // Here the edit is on the server before b deletes its older copy, so the deletion has to give
    // way.
    a.retitle("Edited first");
    a.awaitSync();
    ASSERT_TRUE(b->deleteEvent(b.event()));
    converge();
    EXPECT_EQ(b.event().summary, "Edited first");

    // Now the deletion reaches the server first, and the later edit has to bring the event back.
    ASSERT_TRUE(b->deleteEvent(b.event()));
    b.awaitSync();
    a.retitle("Edited afterwards");
    converge();
    EXPECT_EQ(b.event().summary, "Edited afterwards");
}

TEST_F(CalendarSyncTest, calendarsAreRenamedEverywhereButHiddenOnlyHere)
{
    startWithOneEvent();
    ASSERT_TRUE(a->setCalendarEnabled(a.calendar("Home").id, false));
    EXPECT_FALSE(a->renameCalendar(a.calendar("Home").id, " \t"));
    // The name is trimmed, and its & and angle brackets have to be escaped in the XML of the
    // request to come back unchanged on the other device.
    ASSERT_TRUE(a->renameCalendar(a.calendar("Home").id, " Haus & <Hof> "));
    ASSERT_TRUE(waitUntil([&] { return requests("PROPPATCH") == 1; }));
    a.sync();
    b.sync();
    EXPECT_FALSE(b.calendar("Haus & <Hof>").id.isEmpty());
    EXPECT_EQ(b.shows().size(), 1);
    EXPECT_THAT(a.shows(), IsEmpty());
    // Selecting a hidden calendar shows its events all the same.
    a->selectedCalendarID = a.calendar("Haus & <Hof>").id;
    EXPECT_EQ(a.shows().size(), 1);
}

TEST_F(CalendarSyncTest, anUnchangedAccountCostsOneRequestAndNoReload)
{
    startWithOneEvent();
    // A reload would undo this.
    a->calEvents = QList<CalEvent>();
    // Forgets the requests of the setup, so that the count below covers a single sync.
    server.relay.requests.clear();
    a.sync();
    EXPECT_EQ(server.relay.requests.size(), 1);
    EXPECT_TRUE(a->calEvents().isEmpty());
}

TEST_F(CalendarSyncTest, nothingIsLostWhereverTheServerGoesAway)
{
    startWithOneEvent();
    // The sync of one new event takes a listing, the upload, the tag and the download. The last answer is lost.
    for (int served = 1; served <= 4; ++served) {
        // Request number served still reaches the server but its answer is lost, and later ones do
        // not get there at all. With served = 2 the listing is answered, the upload arrives
        // without an answer, and the rest is cut off.
        server.intercept = [this, left = served](const HttpRequest& request) mutable {
            QByteArray answer = left > 0 ? server.forward(request) : QByteArray();
            return --left > 0 ? answer : QByteArray();
        };
        a.create(QString::number(served));
        a.awaitSync();
        EXPECT_EQ(a.status().state, State::failed) << served;
        EXPECT_EQ(a.shows().size(), served + 1);

        server.intercept = nullptr;
        a.restart();
        converge();
        // The first event and one per round. An upload that had arrived unanswered must not be
        // sent again as a second event.
        EXPECT_EQ(b.shows().size(), served + 1);
    }
}

TEST_F(CalendarSyncTest, aPulledCalendarIsStoredWholeOrNotAtAll)
{
    startWithOneEvent();
    // Replaces the event on the server, so the next sync of a has to remove one row and insert
    // another.
    ASSERT_TRUE(b->deleteEvent(b.event()));
    b.create("Second");
    b.awaitSync();
    a.failOn("INSERT ON dav_events");
    a.sync();
    EXPECT_EQ(a.status().failure, DAVError::notStored().description());
    // The insert failed, and the old row is still there. The removal must therefore be undone
    // together with it, or the device would have lost an event without getting the new one.
    EXPECT_EQ(a->db.loadDAVEvents()->value(0).summary, "First");
    a.restart();
    converge();
}

TEST_F(CalendarSyncTest, oneBadObjectDoesNotHoldUpTheOthers)
{
    server.put("home/bad.ics", vcalendar(vevent("DTSTART:20260701T100000Z|SUMMARY:Unreadable")));
    server.intercept = [&](HttpRequest request) {
        // Without this the server could compress its answer, and the replacement below would not
        // find its text.
        request.headers.remove("accept-encoding");
        if (request.body.contains("Refused"))
            return ScriptedServer::answer(403);
        // Spoils the date of one event on its way to the device. The replacement is as long as the
        // original, so the length given in the answer's header stays right.
        return server.forward(request).replace("DTSTART:20260701", "DTSTART:2026xxxx");
    };
    startWithOneEvent();
    EXPECT_THAT(b.shows(), ElementsAre("2026-07-10 10:00 First"));

    a.create("Refused");
    *a.now += 1;
    a.create("Taken");
    a.awaitSync();
    EXPECT_EQ(loc(a.status().failure), "Der Server " + QUrl(server.url()).authority() + " meldet den Fehler 403.");
    EXPECT_TRUE(server.contents("home").contains("Taken"));
    // The refused event stays on the device next to the first one and the accepted one. Its
    // failure shows in the status but does not stop the upload after it.
    EXPECT_EQ(a.shows().size(), 3);
}

TEST_F(CalendarSyncTest, aListingPastItsCapShowsInTheStatusAndChangesNothing)
{
    startWithOneEvent();
    server.intercept = [](const HttpRequest&) {
        // The header announces a terabyte and no body follows, so the device has to give up on the
        // announced length alone.
        return std::optional<QByteArray>("HTTP/1.1 207 Multi-Status\r\nContent-Length: 1000000000000\r\n\r\n");
    };
    a.sync();
    EXPECT_EQ(loc(a.status().failure), "Die Antwort von " + QUrl(server.url()).authority() + " ist zu groß.");
    EXPECT_EQ(a.shows().size(), 1);
}

TEST_F(CalendarSyncTest, aCalendarDeletedOnTheServerGoesOnceItHoldsNothingUnsent)
{
    startWithOneEvent();
    server.remove("home/");
    // This device has nothing unsent in the deleted calendar, so it drops the calendar and its
    // event. The other device still holds an edit and has to keep both.
    b.sync();
    EXPECT_TRUE(b->davCalendars().size() == 1 && b->calEvents().isEmpty());

    a.retitle("Unsent");
    a.awaitSync();
    EXPECT_TRUE(loc(a.status().failure).startsWith("Der Kalender „Home“ ist nicht mehr auf dem Server."));
    // Moving the event to a calendar that still exists gets the edit to the server. The deleted
    // calendar then holds nothing unsent and can go.
    CalEvent rescued = a.event();
    rescued.calendarID = a.calendar("Work").id;
    ASSERT_TRUE(a->saveEvent(rescued));
    converge();
    EXPECT_EQ(b.event().summary, "Unsent");
    EXPECT_EQ(a->davCalendars().size(), 1);
}

TEST_F(CalendarSyncTest, aSlowServerHoldsUpItsOwnAccountAlone)
{
    Radicale trickling;
    trickling.addCalendar("slow", "Slow");
    a.deadlines.ordinary = 8s;
    a.restart();
    // The slow account is added first, which makes it the one that status() reports. The other is
    // at index 1. The delay is switched on after both have been added.
    trickling.connect(a.state());
    server.connect(a.state());
    // Its listing would take a minute at this pace, without a pause long enough to count as silence.
    trickling.relay.trickle = 50ms;
    trickling.relay.requests.clear();
    server.put("home/fresh.ics", vcalendar(vevent("DTSTART;VALUE=DATE:20260702|SUMMARY:Fresh")));

    // Each wait ends well before the slow account's deadline, which holding up the others would take.
    a->syncNow();
    EXPECT_TRUE(waitUntil([&] { return a.shows().contains("2026-07-02 00:00 Fresh"); }, 5s));
    // An edit of the slow account waits for its server, and asks it for one pass more. The other's goes out at once.
    a.create("Slow edit", "Slow");
    a.create("Meanwhile");
    EXPECT_TRUE(waitUntil([&] { return server.contents("home").contains("Meanwhile"); }, 5s));
    // Shows that the quick account can be synced again while the slow one is still busy with its
    // first pass.
    const qsizetype asked = server.relay.requests.size();
    a->syncNow();
    EXPECT_TRUE(waitUntil([&] { return server.relay.requests.size() > asked; }, 5s));

    // Two passes of the slow account can each run up to their deadline of 8 seconds, so 16 seconds
    // have to fit into this wait.
    ASSERT_TRUE(waitUntil([&] { return !a->isSyncing(); }, 40s));
    EXPECT_EQ(trickling.relay.requests.size(), 2) << "one listing in each pass, one pass after the other";
    EXPECT_EQ(
        a.status().message(), "Fehler: Der Server " + QUrl(trickling.url()).authority() + " antwortet zu langsam.");
    EXPECT_EQ(a->syncStatus().value(a->davAccounts().value(1).id).state, State::ok);
    EXPECT_EQ(requests("PUT"), 1);
    EXPECT_TRUE(a.hasUnsent()) << "the slow account's edit waits for its server";
}

TEST_F(CalendarSyncTest, aListingRedirectedToAnotherServerChangesNothing)
{
    startWithOneEvent();
    // A well-formed listing without a calendar. A device that accepted it would take its calendars
    // for deleted.
    const QByteArray theirs =
        "<multistatus xmlns='DAV:'><response><href>/anna/</href><propstat><prop><resourcetype>"
        "<collection/></resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat></response>"
        "</multistatus>";
    ScriptedServer stranger([&](const HttpRequest&) { return ScriptedServer::answer(207, theirs); });
    server.intercept = [&](const HttpRequest& request) -> std::optional<QByteArray> {
        if (request.headers.value("depth") != "1")
            return std::nullopt;
        return ScriptedServer::answer(307, {}, "Location: " + stranger.url("/anna/").toEncoded() + "\r\n");
    };
    const QList<DAVCalendar> calendars = a->davCalendars();
    a.sync();
    EXPECT_EQ(loc(a.status().failure),
        "Der Server " + QUrl(server.url()).authority() + " hat auf eine fremde Adresse umgeleitet.");
    EXPECT_EQ(a->davCalendars(), calendars);
    EXPECT_THAT(a.shows(), ElementsAre("2026-07-10 10:00 First"));
    // The redirect must not even be tried, so the other server gets neither a request nor the
    // login.
    EXPECT_TRUE(stranger.requests.isEmpty());
}

TEST_F(CalendarSyncTest, anEditDuringTheUploadIsSentAfterItByTheSameRun)
{
    server.connect(a.state());
    // The edit is made while the first version is on its way. The answer to that upload must not
    // mark the event as sent, or the new title would stay on this device.
    during("PUT", [&] {
        a.retitle("Edited");
        a->syncAccount(a->davAccounts().first());
    });
    a.create("Created");
    a.awaitSync();
    EXPECT_EQ(a.event().summary, "Edited");
    EXPECT_FALSE(a.hasUnsent());
    EXPECT_TRUE(server.contents("home").contains("Edited"));
    // One upload for each version and no download, since the device already knows what it has sent
    // itself.
    EXPECT_EQ(requests("PUT"), 2);
    EXPECT_EQ(requests("GET"), 0);
}

TEST_F(CalendarSyncTest, anAccountRemovedDuringItsSyncStaysAway)
{
    server.put("home/a.ics", vcalendar(vevent("DTSTART:20260701T100000Z")));
    // The account goes while its events are being fetched for the first time. This happens once,
    // so the second device can connect undisturbed.
    during("REPORT", [&] { a->removeAccount(a->davAccounts().first().id); });
    server.connect(a.state());
    server.connect(b.state());
    // Kept beforehand, because the account is gone by the time its password is looked up.
    const QString id = b->davAccounts().first().id;
    during("PROPFIND", [&] { b->removeAccount(id); });
    b.sync();

    // The answers that arrive after the removal must not write calendars, events or a status back.
    for (Device* device : {&a, &b}) {
        AppState& state = device->state();
        EXPECT_TRUE(state.db.loadDAVCalendars()->isEmpty() && state.db.loadDAVEvents()->isEmpty());
        EXPECT_TRUE(state.davAccounts().isEmpty() && state.syncStatus().isEmpty());
    }
    EXPECT_FALSE(b.secrets.cached(Keychain::davPassword(id)));
}

TEST_F(CalendarSyncTest, quittingDuringASyncLeavesTheChangeForTheNextStart)
{
    startWithOneEvent();
    a.retitle("Just before quitting");
    // The restart does not wait for the sync that the edit has begun. The change must be in the
    // store as unsent by then, so that the sync at the start can send it.
    a.restart();
    a.awaitSync();
    EXPECT_TRUE(server.contents("home").contains("Just before quitting"));
}

} // namespace
} // namespace penvar
