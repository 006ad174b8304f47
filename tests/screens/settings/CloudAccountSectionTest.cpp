/*
 * Drives the cloud account section of one device through registration, sign-in, encryption and
 * sign-out, with a second device acting on the same server. The helpers fill in a sheet but leave
 * submitting to the test, which can so look at the button first. What depends on the server is
 * awaited, since answers come through the event loop; what the sheet decides by itself is checked
 * at once. Faults are injected before the step that is to meet them.
 */
#include "screens/settings/CloudAccountSection.h"

#include "support/CloudUiFixture.h"
#include "ui/kit/ModalWindow.h"

#include <QClipboard>

namespace penvar {
namespace {

/// The section of device `b`.
class CloudSection : public CloudUiFixture {
protected:
    void enterCredentials(const QString& password = CloudDevice::password)
    {
        Ui::click("cloudSignIn");
        Ui::enter("email", CloudDevice::email);
        Ui::enter("password", password);
    }

    static void enterTwice(const QString& passphrase)
    {
        Ui::enter("password", passphrase);
        Ui::enter("repetition", passphrase);
    }

    static bool sheetCloses()
    {
        return waitUntil([] { return !ModalWindow::current(); });
    }

    // Being a member of the derived class, the window is built after the devices of the fixture
    // and destroyed before them.
    const std::unique_ptr<QWidget> window = Ui::show(new CloudAccountSection(b.state()));
};

TEST_F(CloudSection, RegistrationNeedsANameAndThePasswordTwice)
{
    // Eight characters are the least: these are seven, and the next password has one more.
    enterCredentials("7 chars");
    EXPECT_FALSE(canPress("submit"));
    Ui::enter("password", "8 chars.");
    EXPECT_TRUE(canPress("submit"));
    EXPECT_EQ(ModalWindow::current()->height(), 430);

    // The password typed for signing in is kept, so only the repetition and the name are still to
    // be entered.
    Ui::click("Register");
    EXPECT_EQ(ModalWindow::current()->height(), 620);
    EXPECT_TRUE(Ui::sees("Decent password"));
    EXPECT_TRUE(Ui::sees("strength"));
    Ui::enter("firstName", " Ada ");
    // Differs from the password only in its capital C.
    Ui::enter("repetition", "8 Chars.");
    EXPECT_TRUE(Ui::sees("Passwords don't match."));
    EXPECT_FALSE(canPress("submit"));
    Ui::enter("repetition", "8 chars.");
    // A name of nothing but spaces counts as none, even with matching passwords.
    Ui::enter("firstName", " ");
    EXPECT_FALSE(canPress("submit"));
    Ui::enter("firstName", " Ada ");

    // Registering without a last name has to clear this one, or the joined names below would read
    // "AdaEarlier".
    b->profileLastName = "Earlier";
    Ui::click("submit");
    ASSERT_TRUE(appears(cloud.url().sliced(7)));
    EXPECT_EQ(b->profileFirstName() + b->profileLastName(), "Ada");
}

TEST_F(CloudSection, AFailedSignInKeepsTheSheetAndWhatWasTyped)
{
    enterCredentials();
    Ui::click("submit");
    ASSERT_TRUE(
        appears("The server " + QUrl(cloud.url()).authority() + " reports error 401 (wrong address or password)."));

    // This creates the account. Before it the same credentials got a 401, and after it a
    // registration finds the address taken.
    a.signIn();
    b.secrets.available = false;
    Ui::click("submit");
    ASSERT_TRUE(appears("The keychain is not available. Without it, credentials cannot be stored safely."));
    b.secrets.available = true;
    Ui::click("Register");
    Ui::enter("firstName", "Ada");
    Ui::enter("repetition", CloudDevice::password);
    Ui::click("submit");
    ASSERT_TRUE(appears("This email address is already registered."));
    // The way back to signing in keeps the address and the password, so the next click submits
    // them without typing.
    Ui::click("signInInstead");
    Ui::click("submit");
    EXPECT_TRUE(appears(CloudDevice::email));
}

TEST_F(CloudSection, AnAnswerAfterCancelIsDropped)
{
    a.signIn();
    enterCredentials();
    inject(Fault::heldAnswer, "/api/auth");
    Ui::click("submit");
    // The server has now handled the request and holds the answer back, so the cancel below falls
    // between the two.
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    EXPECT_TRUE(Ui::sees("Please wait …"));
    EXPECT_FALSE(canPress("submit"));

    Ui::click("cancel");
    cloud.releaseAnswers();
    // By the end of a whole sync the released answer has had its chance.
    ASSERT_TRUE(a.sync());
    EXPECT_FALSE(b->cloudEmail());
}

TEST_F(CloudSection, SetUpIsOfferedAndBeginsOnlyOnceTheRecoveryKeyIsKept)
{
    b.signIn();
    ASSERT_TRUE(appears("repetition"));
    enterTwice(CloudDevice::passphrase);
    // The meter rates passwords, and has no say about a passphrase.
    EXPECT_FALSE(Ui::sees("strength"));
    // This leads on to the recovery key. Cancelling there must leave the account without
    // encryption, although a passphrase was already given.
    Ui::click("submit");
    Ui::click("cancel");
    EXPECT_EQ(b->e2eeState(), E2EEState::notSetUp);

    Ui::click("e2eeSetUp");
    enterTwice(CloudDevice::passphrase);
    Ui::press(Qt::Key_Return);
    Ui::press(Qt::Key_Space);
    // Copying the key is not enough; the user has to confirm having kept it.
    EXPECT_FALSE(canPress("submit"));
    Ui::click("keptKey");
    Ui::click("submit");
    ASSERT_TRUE(appears("End-to-end encrypted"));
    // The other device can learn of the encryption only from the server, so this sync has to end
    // before it signs in.
    b.waitForSync();

    a.signIn();
    // The space bar has pressed "Copy".
    EXPECT_NO_THROW(a.unlock(QGuiApplication::clipboard()->text()));
}

TEST_F(CloudSection, NothingIsSentUntilTheSetUpSheetIsAnswered)
{
    b.signIn(CloudDevice::email, false);
    ASSERT_TRUE(appears("repetition"));
    Ui::click("cancel");
    EXPECT_TRUE(Ui::sees("Nothing is sent until you decide about encryption"));
    // The sync succeeds and still leaves no record on the server: the data is held back, which is
    // not an error.
    EXPECT_TRUE(b.sync());
    EXPECT_EQ(account().recordsSince(0).size(), 0);

    Ui::click("e2eeSetUp");
    Ui::click("syncUnencrypted");
    ASSERT_TRUE(sheetCloses());
    EXPECT_TRUE(appears("Content not encrypted yet"));
    b.waitForSync();
    EXPECT_TRUE(plainRecords().contains(note));
}

TEST_F(CloudSection, NamesWhatItRefusesInBothLanguages)
{
    forgeNote(encryptBothAfterAPlainNote());
    b.sync();
    EXPECT_TRUE(appears("Error: Refused, not sealed with the account's key: “Leseliste”"));
    // No second sync runs: the same refusal is put into words again in the new language, down to
    // the quotation marks.
    b->language = AppLanguage::de;
    EXPECT_TRUE(appears("Fehler: Abgewiesen, weil nicht mit dem Schlüssel des Kontos versiegelt: „Leseliste“"));
}

TEST_F(CloudSection, SetUpIsNotOfferedAfterAFailedFirstSync)
{
    inject(Fault::serverError);
    b.signIn();
    ASSERT_TRUE(appears("Error: The server " + QUrl(cloud.url()).authority() + " reports error 500 (injected fault)."));
    // The sheet would open by itself, so its absence shows only after waiting a while. Here the
    // full second passes without one.
    EXPECT_FALSE(waitUntil([] { return ModalWindow::current() != nullptr; }, std::chrono::seconds(1)));
    EXPECT_FALSE(canPress("e2eeSetUp"));

    cloud.fault = {};
    Ui::click("cloudSync");
    // A sync that succeeds makes the set-up available again, without a new sign-in.
    EXPECT_TRUE(waitUntil([] { return canPress("e2eeSetUp"); }));
}

TEST_F(CloudSection, UnlocksChangesThePassphraseAndLocks)
{
    a.signIn();
    const QString recoveryKey = a.encrypt().recoveryKey;
    b.signIn();
    ASSERT_TRUE(appears("password"));
    Ui::enter("password", "not the one");
    Ui::click("submit");
    EXPECT_TRUE(Ui::sees("Wrong passphrase or recovery key."));
    // The key may be typed in groups with spaces between them.
    Ui::click("segment1");
    // A key such as "AB-CD" would be typed as "ab cd", so neither the separators nor the case may
    // matter.
    Ui::type(QString(recoveryKey).replace('-', ' ').toLower());
    Ui::press(Qt::Key_Return);
    ASSERT_TRUE(sheetCloses());
    EXPECT_EQ(b->e2eeState(), E2EEState::unlocked);

    Ui::click("e2eeMenu");
    Ui::click("Change passphrase …");
    enterTwice("a new passphrase");
    Ui::press(Qt::Key_Return);
    Ui::click("e2eeMenu");
    Ui::click("Lock");
    Ui::click("e2eeUnlock");
    // Typed without choosing a field, so the sheet must open with the focus in the right one. That
    // this unlocks shows the new passphrase is in force.
    Ui::type("a new passphrase");
    Ui::press(Qt::Key_Return);
    EXPECT_TRUE(appears("End-to-end encrypted"));
}

TEST_F(CloudSection, SaysWhyTheUserHasBeenSignedOut)
{
    b.signIn();
    Ui::click("cloudSignOut");
    EXPECT_TRUE(appears("cloudSignIn"));

    b.signIn();
    // The device still believes it is signed in and learns otherwise from its next request.
    cloud.sessions.clear();
    b.sync();
    EXPECT_TRUE(appears(
        "Error: The session with the server " + QUrl(cloud.url()).authority() + " has expired. Please sign in again."));
}

} // namespace
} // namespace penvar
