/*
 * Serves the input to a CalDAV client as the answer of a scripted server and merges the results
 * into the store. An event with unsent changes is stored first and must be the same after the
 * listing, the report and the removal.
 */
#include "ScratchStore.h"
#include "Targets.h"
#include "caldav/MultiStatusParser.h"
#include "caldav/ServerMerge.h"
#include "support/ScriptedServer.h"
#include "support/Wait.h"

namespace penvar::Fuzz {

/// The input answers every request: as a listing, as a report, and as the explanation of a refusal.
void multistatus(const QByteArray& input)
{
    if (!isWorthARequest(input, MultiStatusParser::parse(input).has_value() || input.endsWith("</error>\n")))
        return;
    static ScriptedServer server({});
    static Http http;
    // The server is static, so what the previous input left in it is cleared, and its script,
    // which refers to that input, is replaced.
    server.requests.clear();
    server.script = [&](const HttpRequest& request) {
        return ScriptedServer::answer(request.method == "DELETE" ? 403 : 207, input);
    };
    const QString url = server.url().toString();
    const DAVAccount account{.id = "account", .serverURL = url, .calendarHome = url};
    CalDAVClient client(http, account, "password");

    withScratchStore([&](Database& db) {
        // Lies in the calendar and below the address that the steps use, so an answer can name it.
        const CalEvent unsent{.id = "home::mine", .calendarID = "home", .href = url + "mine.ics", .dirty = true};
        expect(db.upsertDAVEvent(unsent), "the store works");
        const std::function<void()> steps[] = {
            [&] { ServerMerge::storeCalendars(db, account, finish(client.listCalendars())); },
            [&] { ServerMerge::storeEvents(db, "home", finish(client.fetchEvents(url)), "tag"); },
            [&] { finish(client.remove(url, {})); },
        };
        for (const auto& step : steps) {
            // An HttpError is a fair reply to a bad answer and must not skip the later steps; a
            // broken promise is another type and gets through.
            try {
                step();
            } catch (const HttpError&) {
            }
        }
        expect(db.loadUnsentDAVEvents("home") == QList{unsent}, "an answer never touches an unsent event");
    });
}

} // namespace penvar::Fuzz
