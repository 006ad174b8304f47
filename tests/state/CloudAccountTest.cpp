/*
 * Checks how a device signs in to the service, keeps its session and leaves it again, including
 * what the user is told when that fails. connectCloud yields no value on success and otherwise a
 * Wording in German and English. Failures are provoked in the shared service, in the device's
 * keychain or store, or with a ScriptedServer where the answer itself must be broken. After a
 * failure the tests also look for traces, since a half-finished sign-in must not stay behind.
 */
#include "cloud/CloudKeychain.h"
#include "support/CloudFixture.h"
#include "support/ScriptedServer.h"

namespace penvar {
namespace {

using namespace std::chrono_literals;

using CloudAccount = CloudFixture;

TEST_F(CloudAccount, AddressesAreNormalised)
{
    // White space is trimmed and a missing scheme becomes https.
    EXPECT_EQ(CloudClient::normalizedBaseURL(" cloud.example\t"), "https://cloud.example");
    // The last argument asks for registration. The address carries a space and two slashes too
    // many and the email has capitals, yet both must lead to the ordinary account.
    EXPECT_EQ(
        finish(a->connectCloud(" " + cloud.url() + "//", " Ada@Penvar.Example ", "password", true)), std::nullopt);
    EXPECT_EQ(a->cloudEmail(), CloudDevice::email);
    EXPECT_TRUE(cloud.accounts.contains(CloudDevice::email));
}

TEST_F(CloudAccount, AFailedSignInChangesNothing)
{
    // A's sign-in creates the account, so B's attempts below meet an address that is already
    // taken.
    a.signIn();
    const auto signIn = [&](const QString& password, bool registering) {
        // A success becomes an empty Wording, which matches none of the expected sentences.
        return loc(finish(b->connectCloud(cloud.url(), CloudDevice::email, password, registering)).value_or(Wording()));
    };
    const QString service = QUrl(cloud.url()).authority();
    EXPECT_EQ(signIn("wrong", false), "The server " + service + " reports error 401 (wrong address or password).");
    EXPECT_EQ(signIn("other", true), "This email address is already registered.");
    cloud.tamper = [](const CloudService::Request&, CloudService::Answer& answer) {
        // Spaces after the body add 1 MiB without changing its content, so size is the only ground
        // for refusal.
        answer.body += QByteArray(1 << 20, ' ');
    };
    EXPECT_EQ(signIn(CloudDevice::password, false), "The answer of " + service + " is too large.");
    cloud.tamper = {};
    b.secrets.available = false;
    EXPECT_TRUE(signIn(CloudDevice::password, false).contains("keychain"));
    // Counted before an unused address is registered, to show that a keychain failure leaves no
    // new account on the service.
    const qsizetype accounts = cloud.accounts.size();
    EXPECT_TRUE(
        loc(finish(b->connectCloud(cloud.url(), "new@penvar.example", CloudDevice::password, true)).value_or(Wording()))
            .contains("keychain"));
    EXPECT_EQ(cloud.accounts.size(), accounts) << "no account is left behind on the service";
    // The keychain works again, so the store that cannot be written is the only obstacle left.
    b.secrets.available = true;
    b.setStoreWritable(false);
    EXPECT_EQ(signIn(CloudDevice::password, false), "The change was not saved");

    // The account must be absent from all three places: the running app, the database and the
    // keychain.
    EXPECT_FALSE(b->cloudEmail());
    EXPECT_FALSE(b->db.meta(MetaKey::cloudEmail));
    EXPECT_FALSE(b.secrets.cached(CloudKeychain::token));
}

TEST_F(CloudAccount, ASignInWithoutAnAnswerSaysWhyInASentenceOfEachLanguageThatNamesTheServer)
{
    // The short deadline keeps the wait for the silent server brief.
    b.deadlines.ordinary = 1s;
    b.restart();
    // The header promises 100 bytes but only 8 follow, so the answer ends early in spite of its
    // status 200.
    const ScriptedServer breaksOff(
        [](const HttpRequest&) { return "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"token\""; });
    const ScriptedServer silent([](const HttpRequest&) { return std::nullopt; });
    const QString cut = breaksOff.url().authority();
    const QString quiet = silent.url().authority();
    // Names under .invalid never resolve, which makes the first case independent of the network.
    // Its message names port 443, the default for https.
    const std::pair<QString, Wording> cases[] = {
        {"https://nowhere.invalid",
            {"Der Server nowhere.invalid:443 wurde nicht gefunden.", "The server nowhere.invalid:443 was not found."}},
        {breaksOff.url().toString(), {"Die Antwort von " + cut + " brach ab.", "The answer of " + cut + " broke off."}},
        {silent.url().toString(),
            {"Der Server " + quiet + " antwortet zu langsam.", "The server " + quiet + " answers too slowly."}},
    };
    for (const auto& [address, failure] : cases) {
        const Wording given =
            finish(b->connectCloud(address, CloudDevice::email, CloudDevice::password, false)).value_or(Wording());
        EXPECT_EQ(given.german, failure.german);
        EXPECT_EQ(given.english, failure.english);
    }
    EXPECT_FALSE(b->cloudEmail());
}

TEST_F(CloudAccount, AFailureAtAnAddressWithoutASchemeSaysThatHttpsWasTried)
{
    const QString tried = "The address names neither http:// nor https://, so https:// was tried. ";
    // An http server answers the greeting of an encrypted connection with an error of its own.
    const ScriptedServer httpOnly([](const HttpRequest&) { return ScriptedServer::answer(400); });
    const struct {
        QString address;
        QString begins;
        QString reason;
    } cases[] = {
        {httpOnly.url().authority(),
            tried + "No encrypted connection to " + httpOnly.url().authority() + " could be made.", ""},
        {"127.0.0.1:1", tried + "The connection to 127.0.0.1:1 was refused.", ""},
        // The service's own server hangs up on the greeting instead.
        {QUrl(cloud.url()).authority(),
            tried + "The server " + QUrl(cloud.url()).authority() + " closed the connection without answering.", ""},
        {"http://127.0.0.1:1", "The connection to 127.0.0.1:1 was refused.", ""},
    };
    for (const auto& row : cases) {
        const QString failure = loc(
            finish(b->connectCloud(row.address, CloudDevice::email, CloudDevice::password, true)).value_or(Wording()));
        EXPECT_TRUE(failure.startsWith(row.begins) && failure.contains(row.reason)) << failure.toStdString();
        // The technical text of the TLS library must not show through.
        EXPECT_EQ(failure.count("handshake", Qt::CaseInsensitive), 0) << failure.toStdString();
    }
    // Each attempt asked to register, so an empty list shows that none got as far as the service.
    EXPECT_TRUE(cloud.accounts.isEmpty());
    EXPECT_FALSE(b->cloudEmail());
}

TEST_F(CloudAccount, SessionOutlastsARestartButNotASignOut)
{
    a.signIn();
    a.encrypt();
    EXPECT_EQ(a->view(), AppView::settings);
    a.restart();
    EXPECT_EQ(a->cloudEmail(), CloudDevice::email);
    // The restarted app needs neither the account password nor a new unlocking before it can sync.
    EXPECT_TRUE(a->e2eeUnlocked() && a.sync());

    a->logoutCloud();
    // The service ends the session some time after logoutCloud has returned, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return cloud.sessions.isEmpty(); }));
    EXPECT_FALSE(a.secrets.cached(CloudKeychain::token));
    // The next sign-in has to read from the start, as a cursor of this account would mean nothing
    // in another.
    EXPECT_EQ(a.cursor(), "0");
    a.restart();
    EXPECT_FALSE(a->cloudEmail());
}

TEST_F(CloudAccount, AnExpiredSessionSignsOut)
{
    a.signIn();
    // The service forgets the session while A still holds its token, so A finds out only at the
    // next request.
    cloud.sessions.clear();
    EXPECT_FALSE(a.sync());
    EXPECT_FALSE(a->cloudEmail());
    EXPECT_EQ(a.failure(),
        "The session with the server " + QUrl(cloud.url()).authority() + " has expired. Please sign in again.");
}

// Two requests of B are under way when it signs out. Their answers arrive late and must change
// neither the notes nor the figures of the account that follows.
TEST_F(CloudAccount, AnswersAfterASignOutNeverReachTheNextAccount)
{
    a.signIn();
    b.signIn();
    finish(b->refreshCloudAccount());
    // The limit must be set at first, or the 0 expected at the end would prove nothing.
    ASSERT_EQ(b->cloudLimit(), cloud.quota);
    a->updateNoteTitle(note, "Of the first account");
    ASSERT_TRUE(a.sync());

    auto sync = withAnswerHeld([&] { return b->syncCloud(); });
    auto figures = b->refreshCloudAccount();
    b->logoutCloud();
    EXPECT_EQ(b->cloudStatus(), DAVSyncStatus());
    // The futures end with Cancelled, so a caller waiting for them is neither left hanging nor
    // given a result.
    EXPECT_THROW(finish(std::move(sync)), Cancelled);
    EXPECT_THROW(finish(std::move(figures)), Cancelled);

    cloud.releaseAnswers();
    b.signIn("next@penvar.example");
    // A's new title was in the held answer, so the old title shows that this answer was discarded.
    EXPECT_EQ(b.title(note), "Leseliste");
    EXPECT_EQ(b->cloudLimit(), 0);
    EXPECT_EQ(b->cloudStatus().state, DAVSyncStatus::State::ok);
}

} // namespace
} // namespace penvar
