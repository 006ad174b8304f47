#include "platform/Files.h"
#include "store/Database.h"
#include "store/Keychain.h"
#include "support/CalendarSamples.h"
#include "support/Desktop.h"
#include "support/Radicale.h"
#include "support/SessionBus.h"
#include "support/TestState.h"
#include "support/Wait.h"

#include <QElapsedTimer>

namespace penvar {
namespace {

using namespace std::chrono_literals;

TEST(CalendarAccounts, AServerThatTricklesHoldsUpNoOtherAccountAtTheStart)
{
    Desktop desktop;
    Radicale trickling;
    Radicale healthy;
    trickling.addCalendar("slow", "Slow");
    healthy.addCalendar("home", "Home");
    SessionBus bus(desktop.environment);
    bus.startKeyring();
    desktop.environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    {
        // The accounts as the sheet finds them, the trickling one first.
        TestState setUp;
        trickling.connect(setUp.state());
        healthy.connect(setUp.state());
        Files::makePrivateFolder(QFileInfo(desktop.storePath()).path());
        Database store(desktop.storePath());
        for (const DAVAccount& account : setUp->davAccounts()) {
            ASSERT_TRUE(store.upsertDAVAccount(account));
            bus.putSecret(Keychain::davPassword(account.id), Radicale::password);
        }
    }
    // A byte every 5 s, which is never silent long enough to count as a broken line.
    trickling.relay.trickle = 5s;
    healthy.put("home/fresh.ics", vcalendar(vevent("DTSTART;VALUE=DATE:20260702|SUMMARY:Fresh")));

    QElapsedTimer sinceStart;
    sinceStart.start();
    const auto program = desktop.start();
    const auto hasFresh = [&] {
        const auto events = Database(desktop.storePath(), Database::Mode::readOnly).loadDAVEvents();
        return events && std::ranges::count(*events, "Fresh", &CalEvent::summary) == 1;
    };
    // A pass over a server on loopback takes a second at most, and the program's start as long again.
    EXPECT_TRUE(waitUntil(hasFresh, 10s)) << "after " << sinceStart.elapsed() << " ms";
    EXPECT_FALSE(trickling.relay.requests.isEmpty()) << "the trickling account was asked too";
}

} // namespace
} // namespace penvar
