/*
 * Connects the settings section to a real calendar server and follows an account from the sheet to
 * its removal. The fixture opens the sheet and fills in all but the password, so each test begins
 * one step before submitting. Answers arrive later through the event loop and are therefore
 * awaited, while effects of a click alone are checked at once.
 */
#include "screens/settings/CalDAVAccountsSection.h"

#include "support/Radicale.h"
#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/kit/ModalWindow.h"

namespace penvar {
namespace {

class CalDAVAccounts : public testing::Test {
protected:
    // The members are initialised before this body runs, so the section is already on screen for
    // the clicks.
    CalDAVAccounts()
    {
        server.addCalendar("home", "Home");
        Ui::click("addAccount");
        Ui::enter("server", server.url());
        Ui::enter("username", Radicale::user);
    }

    Radicale server;
    TestState app;
    std::unique_ptr<QWidget> window = Ui::show(new CalDAVAccountsSection(app.state()));
};

TEST_F(CalDAVAccounts, AnAccountIsConnectedAtTheSecondTrySyncedAndRemoved)
{
    EXPECT_FALSE(Ui::find("submit")->isEnabled());
    Ui::enter("password", "wrong");
    Ui::click("submit");
    const QString refusal = loc(DAVError::noPrincipal(QUrl(server.url()).authority()).description());
    ASSERT_TRUE(waitUntil([&] { return Ui::sees(refusal); }));
    // A page of some portal in place of every answer.
    server.intercept = [](const HttpRequest&) { return ScriptedServer::answer(200, "<html>Bitte anmelden</html>"); };
    // Nothing is typed again, as the sheet has stayed open with its fields after the refusal.
    Ui::click("submit");
    const QString unreadable = loc(HttpError::unreadable(QUrl(server.url()).authority()));
    EXPECT_TRUE(waitUntil([&] { return Ui::sees(unreadable); }));
    server.intercept = {};

    Ui::enter("password", Radicale::password);
    Ui::click("submit");
    // The old error must go as soon as a new try begins, before its answer is there.
    EXPECT_FALSE(Ui::sees("error"));
    ASSERT_TRUE(waitUntil([] { return !ModalWindow::current(); }));
    EXPECT_TRUE(Ui::sees("anna · 127.0.0.1") && Ui::sees("Home"));

    // From here on the account exists, so the failure shows in the section and not in the sheet.
    server.intercept = [](const HttpRequest&) { return ScriptedServer::answer(503); };
    Ui::click("syncAccount");
    const QString unavailable = "Fehler: Der Server " + QUrl(server.url()).authority() + " meldet den Fehler 503.";
    EXPECT_TRUE(waitUntil([&] { return Ui::sees(unavailable); }));

    Ui::click("removeAccount");
    EXPECT_TRUE(app->davAccounts().isEmpty());
    // The calendars go with their account.
    EXPECT_FALSE(Ui::sees("Home"));
}

TEST_F(CalDAVAccounts, ClosingTheSheetDoesNotStopTheConnection)
{
    Ui::enter("password", Radicale::password);
    // The buttons are clicked directly and one right after the other, so the sheet is cancelled
    // before the server's answer can be handled.
    Ui::find<QAbstractButton>("submit")->click();
    Ui::find<QAbstractButton>("cancel")->click();
    EXPECT_TRUE(waitUntil([] { return Ui::sees("Home"); }));
}

} // namespace
} // namespace penvar
