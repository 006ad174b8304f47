#include "cloud/CloudKeychain.h"
#include "platform/Files.h"
#include "platform/Product.h"
#include "store/Database.h"
#include "support/Desktop.h"
#include "support/SessionBus.h"
#include "support/StandInCloud.h"
#include "support/TestState.h"
#include "support/Wait.h"

namespace penvar {
namespace {

TEST(DecoyWindow, StaysOutOfTheTaskbarThePagerAndTheWindowSwitcher)
{
    Desktop desktop;
    StandInCloud cloud;
    const QString owner = "boss@penvar.example";
    cloud.sessions["token"] = owner;
    cloud.accounts[owner];
    Files::makePrivateFolder(QFileInfo(desktop.storePath()).path());
    {
        Database store(desktop.storePath());
        fillWithNotes(store, 1);
        ASSERT_TRUE(store.setMeta(MetaKey::cloudBaseURL, cloud.url()) && store.setMeta(MetaKey::cloudEmail, owner)
            && store.setMeta(MetaKey::cloudUnencrypted, "1"));
    }
    SessionBus bus(desktop.environment);
    bus.startKeyring();
    bus.putSecret(CloudKeychain::token, "token");
    desktop.environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    desktop.environment.insert(Product::ownerEmailVariable, owner);

    // The boss key is offered once the account has been read, which the program's first request shows.
    bool hasAsked = false;
    cloud.fault = [&](const CloudService::Request&) {
        hasAsked = true;
        return StandInCloud::Fault::none;
    };
    const auto program = desktop.start();
    const QString mainWindow = desktop.xdotool({"getactivewindow"});
    ASSERT_TRUE(waitUntil([&] { return hasAsked; }));
    desktop.press("ctrl+shift+b");
    // While the focus moves, for a moment no window has it.
    QString decoy;
    ASSERT_TRUE(waitUntil([&] {
        decoy = desktop.xdotool({"getactivewindow"});
        return !decoy.isEmpty() && decoy != mainWindow;
    }));

    const auto states = [&] {
        ChildProcess properties("xprop", {"-id", decoy, "_NET_WM_STATE"}, desktop.environment);
        properties.result();
        return properties.readAll();
    };
    // The window manager marks the window full-screen once it has taken it on. A window switcher offers a modal window
    // even when it asks to be left out, so that mark must go soon after.
    QString shown;
    EXPECT_TRUE(waitUntil([&] {
        shown = states();
        return shown.contains("_NET_WM_STATE_FULLSCREEN") && !shown.contains("_NET_WM_STATE_MODAL");
    })) << shown.toStdString();
    for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        EXPECT_TRUE(shown.contains(state)) << state << " is missing from " << shown.toStdString();
}

} // namespace
} // namespace penvar
