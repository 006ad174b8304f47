/*
 * Drives two devices, a and b, against one cloud service inside the test and checks what each may
 * send, take or show as encryption is set up, locked and unlocked. Each test judges the outcome
 * from both ends: the records the account holds, and the title, cursor, state or failure the
 * device reports. An account's cursor that has not moved shows that a sync stored nothing there.
 * Order matters throughout, since a device that signed in before a vault existed has to find out
 * about it later.
 */
#include "support/CloudFixture.h"

#include <gmock/gmock.h>

namespace penvar {
namespace {

using testing::Contains;
using testing::IsEmpty;

class Encryption : public CloudFixture {
protected:
    // Gives the content of the account's one vault record. Tests keep a result and compare it
    // later: equal values mean that no device has put another vault in its place.
    QJsonValue vaultOf(const QString& address = CloudDevice::email)
    {
        return account(address).record("vault", "default").value("data");
    }

    // Compared with the whole text of failure(), so that a sync that fails for another reason does
    // not pass for a locked one.
    const QString locked = "Locked – passphrase required";
    const QString otherAccount = "other@penvar.example";
};

TEST_F(Encryption, ANewDeviceSendsNothingUntilItIsUnlocked)
{
    a->updateNoteTitle(note, "From A");
    a.signIn();
    const QString recoveryKey = a.encrypt().recoveryKey;
    EXPECT_THAT(plainRecords(), IsEmpty());
    // Taken once a's sealed records are stored and before b arrives, so any later movement would
    // come from b.
    const qint64 stored = account().cursor();

    b->updateNoteTitle(otherNote, "From B");
    b.signIn();
    EXPECT_EQ(b.failure(), locked);
    qsizetype pollSize = 0;
    // Each answer overwrites pollSize, which therefore ends as the size of the last one.
    cloud.tamper = [&](auto&, const CloudService::Answer& answer) { pollSize = answer.body.size(); };
    EXPECT_FALSE(b.sync());
    EXPECT_LT(pollSize, 100) << "waiting for the passphrase does not download everything again";
    EXPECT_EQ(account().cursor(), stored);
    // b has taken nothing over and still stands at the beginning, so the unlock below can bring it
    // everything, a's title included.
    EXPECT_EQ(b.cursor(), "0");

    // finish() gives an optional message, so true means that the unlock was refused.
    EXPECT_TRUE(finish(b->unlockE2EE("wrong")));
    b.unlock(recoveryKey);
    EXPECT_EQ(b.title(note), "From A");
    EXPECT_TRUE(a.sync());
    // The title b wrote while locked was kept back, and reaches a only after b has the key to seal
    // it.
    EXPECT_EQ(a.title(otherNote), "From B");
    EXPECT_THAT(plainRecords(), IsEmpty());
}

TEST_F(Encryption, ADeviceThatHasNotSeenTheVaultYetSendsNoPlainText)
{
    a.signIn();
    b.signIn();
    b->updateNoteTitle(note, "Secret");
    // The vault appears after b's sign-in and b's edit. b's sync has to learn of it before
    // sending, or the title would go out in plain text.
    a.encrypt();
    EXPECT_FALSE(b.sync());
    EXPECT_EQ(b.failure(), locked);
    EXPECT_THAT(plainRecords(), IsEmpty());
}

TEST_F(Encryption, ALockedDeviceTakesNoPlainTextAndWaitsForTheKey)
{
    const QJsonObject plain = encryptBothAfterAPlainNote();
    b->lockE2EE();
    const QString cursor = b.cursor();
    forgeNote(plain);
    EXPECT_FALSE(b.sync());
    EXPECT_EQ(b.failure(), locked);
    // The cursor stays put, so what arrives while the key is absent is read again after the unlock
    // instead of being skipped.
    EXPECT_EQ(b.cursor(), cursor);
    b.unlock();
    EXPECT_EQ(b.title(note), "Leseliste");
    EXPECT_EQ(b.cursor(), QString::number(account().cursor()));
}

TEST_F(Encryption, NoContentLeavesBeforeTheUserHasChosen)
{
    // Vault records are left out of the count, because storing one gives away no content.
    const auto contentRecords = [this](const QString& address = CloudDevice::email) {
        return std::ranges::count_if(
            account(address).recordsSince(0), [](const QJsonObject& record) { return record["kind"] != "vault"; });
    };
    a->updateNoteTitle(note, "Private");
    // The false leaves the question of encryption open, as the next check shows.
    a.signIn(CloudDevice::email, false);
    EXPECT_TRUE(a->awaitsEncryptionChoice());
    a.restart();
    EXPECT_TRUE(waitUntil([&] { return a->pendingE2EEPrompt(); })) << "the choice is offered again";
    EXPECT_EQ(contentRecords(), 0);

    a.encrypt();
    EXPECT_GT(contentRecords(), 0);
    EXPECT_THAT(plainRecords(), IsEmpty());

    b.signIn(otherAccount, false);
    EXPECT_EQ(contentRecords(otherAccount), 0);
    // False means no refusal here: the plain note is in the account right after.
    EXPECT_FALSE(b->syncUnencrypted());
    b.waitForSync();
    EXPECT_THAT(plainRecords(otherAccount), Contains(note));
    b->logoutCloud();
    b.signIn(otherAccount, false);
    EXPECT_TRUE(b->awaitsEncryptionChoice()) << "a choice holds until the sign-out";
    b->logoutCloud();
    b.signIn(CloudDevice::email, false);
    EXPECT_FALSE(b->awaitsEncryptionChoice()) << "the account's vault has answered it";
}

TEST_F(Encryption, AStoreSignedInBeforeTheChoiceExistedSyncsOnInTheClear)
{
    a.signIn(CloudDevice::email, false);
    // Without this row the store looks like one from before the choice was recorded. The missing
    // row must count as consent to plain sync, or such a device would stop syncing after the
    // restart.
    ASSERT_TRUE(a->db.exec("DELETE FROM meta WHERE key='cloud_unencrypted'"));
    a.restart();
    EXPECT_FALSE(a->awaitsEncryptionChoice());
    a->updateNoteTitle(note, "Still plain");
    EXPECT_TRUE(a.sync());
    EXPECT_THAT(plainRecords(), Contains(note));
}

TEST_F(Encryption, TheAccountsVaultReplacesAKeptOne)
{
    a.signIn();
    a.encrypt();
    const QJsonValue vault = vaultOf();
    b.signIn(otherAccount);
    b.encrypt();
    // After the sign-out b still holds the vault and key of the other account, and neither fits
    // the account it joins next.
    b->logoutCloud();

    b->updateNoteTitle(note, "Under the right key");
    b.signIn();
    EXPECT_EQ(b->e2eeState(), E2EEState::locked) << "the kept key is not this vault's";
    b.unlock();
    EXPECT_EQ(vaultOf(), vault);
    EXPECT_TRUE(a.sync());
    // a can read the title only if b sealed it with the account's key and not with the one it had
    // kept.
    EXPECT_EQ(a.title(note), "Under the right key");
}

TEST_F(Encryption, AKeptVaultGoesToAnAccountThatHasNone)
{
    b.signIn(otherAccount);
    a.signIn();
    a.encrypt();
    a->logoutCloud();
    a.signIn(otherAccount);
    EXPECT_EQ(vaultOf(otherAccount), vaultOf());
    EXPECT_THAT(plainRecords(otherAccount), IsEmpty());
}

TEST_F(Encryption, SetUpNeverReplacesTheAccountsVault)
{
    // late signs in before there is a vault, and its clock is a day ahead, so a vault of its own
    // would carry the later date. The account's must win all the same.
    CloudDevice late(cloud, start + day);
    a.signIn();
    late.signIn();
    a.encrypt();
    const QJsonValue vault = vaultOf();

    // With the server failing, b cannot know whether the account has a vault, so set-up is refused
    // instead of risking a second one.
    inject(Fault::serverError);
    b.signIn();
    EXPECT_FALSE(b->canSetUpE2EE());
    EXPECT_THROW(b.encrypt(), std::runtime_error);

    cloud.fault = {};
    late.encrypt();
    EXPECT_EQ(late.failure(), locked);
    EXPECT_EQ(vaultOf(), vault);
}

TEST_F(Encryption, AMalformedVaultStopsTheSyncInsteadOfTheSealing)
{
    a.signIn();
    account().store({{"kind", "vault"}, {"id", "default"}, {"updated", 1}, {"data", QJsonObject{{"iters", 0}}}});
    const qint64 stored = account().cursor();
    a->updateNoteTitle(note, "Secret");
    // Both syncs must fail. The second runs because the first returned false, and shows that a
    // broken vault does not pass for a missing one on the retry.
    EXPECT_FALSE(a.sync() || a.sync());
    EXPECT_EQ(account().cursor(), stored);
}

TEST_F(Encryption, ANewPassphraseReachesALockedDeviceEvenFromASlowClock)
{
    encryptBoth();
    b->lockE2EE();
    EXPECT_FALSE(b.sync());
    EXPECT_TRUE(b->changeE2EEPassphrase("while locked"));

    // The new vault is dated a day before the one it replaces, so b must not reject it for its
    // date.
    a.now = start - day;
    EXPECT_FALSE(a->changeE2EEPassphrase("new passphrase"));
    a.waitForSync();
    EXPECT_FALSE(b.sync());
    // The old passphrase is refused, which shows that the failed sync above still brought b the
    // new vault.
    EXPECT_TRUE(finish(b->unlockE2EE(CloudDevice::passphrase)));
    b.unlock("new passphrase");
    EXPECT_TRUE(b.sync());
}

TEST_F(Encryption, WithoutAKeychainNothingIsSetUpOrUnlocked)
{
    a.signIn();
    a.secrets.available = false;
    EXPECT_THROW(a.encrypt(), std::runtime_error);
    EXPECT_EQ(a->e2eeState(), E2EEState::notSetUp);

    a.secrets.available = true;
    a.encrypt();
    a->lockE2EE();
    a.secrets.available = false;
    // A successful unlock gives no message. The empty Wording then fails the check instead of an
    // absent value being read.
    EXPECT_TRUE(loc(finish(a->unlockE2EE(CloudDevice::passphrase)).value_or(Wording())).contains("keychain"));
    EXPECT_EQ(a->e2eeState(), E2EEState::locked);
}

TEST_F(Encryption, AKeyWithoutItsVaultSealsNothing)
{
    a.signIn();
    a.encrypt();
    a->logoutCloud();
    // Leaves the key in the keychain without the vault it belongs to. Such a key must not count as
    // set up in the next account.
    ASSERT_TRUE(a->db.removeMeta(MetaKey::cloudVault));
    a.signIn(otherAccount);
    EXPECT_EQ(a->e2eeState(), E2EEState::notSetUp);

    // The key may still be the only way into the first account.
    a->lockE2EE();
    a->logoutCloud();
    a.signIn();
    // The sign-in fetches the first account's vault again, and the key that outlived lockE2EE()
    // opens it without a passphrase.
    EXPECT_TRUE(a->e2eeUnlocked());
}

} // namespace
} // namespace penvar
