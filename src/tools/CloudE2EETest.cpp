/*
 * Plays two devices on a fresh throwaway account against a running service. Device A registers and
 * pushes a vault and one encrypted note; device B then works from the pulled records, unlocking
 * the vault to get the key for the note. Both roles share one client and one token, so B is
 * separate only in the data it uses. The account is deleted at the end even when a step in between
 * has failed.
 */
#include "cloud/CloudClient.h"
#include "cloud/LocalVault.h"
#include "platform/Product.h"
#include "tools/Checks.h"
#include "tools/CloudModes.h"

#include <QUuid>

namespace penvar::CloudE2EETest {

namespace {

using namespace CloudCrypto;

constexpr auto noteKind = "note";
constexpr auto noteID = "n1";

// Its coroutines use the members after each suspension, so the object has to outlive the task that
// run() returns.
class RoundTrip {
public:
    explicit RoundTrip(const QString& baseURL)
        : m_client(baseURL)
    {
    }

    // The address is taken by value: the coroutine keeps its own copy, where a reference could
    // dangle after a suspension.
    QCoro::Task<bool> run(QString email)
    {
        try {
            const CloudSession session = co_await m_client.registerAccount(email, Product::testPassword(), "device-A");
            // Kept in a member before anything else can throw, since the clean-up needs it.
            m_token = session.token;
            m_checks.check(!m_token.isEmpty(), "register → token");
            co_await pushAsDeviceA();
            const CloudSyncResult pulled = co_await m_client.sync(m_token, 0);
            openAsDeviceB(pulled.records);
        } catch (const CloudError& error) {
            m_checks.check(false, "network/server error: " + error.summary());
        }
        // Stands after the handler because co_await is not allowed inside one. An empty token
        // means that no account was made, so there is nothing to delete.
        if (!m_token.isEmpty())
            co_await cleanUp();
        co_return m_checks.conclude("e2eecloudtest");
    }

private:
    // Also stores the recovery key for openAsDeviceB(), so it must run first. The vault's key
    // stays local to this function, which leaves device B no way to it but through the pulled
    // vault.
    QList<CloudRecord> sealedRecords()
    {
        const NewVault created = createVault(Product::testPassphrase());
        m_recoveryKey = created.recoveryKey;
        m_checks.check(!m_recoveryKey.isEmpty(), "recovery key generated");
        const Timestamp now = systemTime();
        // The note is encrypted under its own kind and id. Decryption has to name the same two.
        return {{.kind = LocalVault::recordKind,
                    .id = LocalVault::recordID,
                    .updated = now,
                    .data = created.vault.toDict()},
            {.kind = noteKind, .id = noteID, .updated = now, .data = encrypt(m_payload, created.mk, noteKind, noteID)}};
    }

    QCoro::Task<> pushAsDeviceA()
    {
        const CloudSyncResult answer = co_await m_client.sync(m_token, 0, sealedRecords());
        const auto accepted = std::ranges::count(answer.results, QString("ok"), &CloudSyncResult::Result::status);
        // Both numbers count: one "ok" and one refusal give 2 results but 1 accepted, and a
        // surplus third result fails as well.
        m_checks.check(answer.results.size() == 2 && accepted == 2, "server accepted vault + envelope");
    }

    void openAsDeviceB(const QList<CloudRecord>& records)
    {
        // Records are looked up by kind, so the order in which the service returns them does not
        // matter.
        const auto vaultRecord = std::ranges::find(records, QString(LocalVault::recordKind), &CloudRecord::kind);
        const auto note = std::ranges::find(records, QString(noteKind), &CloudRecord::kind);
        // The iterators are read from here on, so a missing record has to end the function.
        if (!m_checks.check(vaultRecord != records.end() && note != records.end(), "device B pulls vault + note"))
            return;
        m_checks.check(note->data["e2ee"] == 1, "server record is an e2ee envelope");
        m_checks.check(
            !note->data.contains("title") && !note->data.contains("body"), "server record carries no plaintext fields");

        const auto vault = Vault::fromDict(vaultRecord->data);
        if (!vault) {
            // Reported only on failure, so a passing run has no line for this step.
            m_checks.check(false, "vault deserializes");
            return;
        }
        m_checks.check(!unlockWithPassphrase(*vault, "mulder"), "wrong passphrase rejected on device B");
        const auto mk = unlockWithPassphrase(*vault, Product::testPassphrase());
        if (!m_checks.check(mk.has_value(), "device B unlocks with passphrase"))
            return;
        m_checks.check(decrypt(note->data, *mk, noteKind, noteID) == m_payload, "device B decrypts A's note correctly");
        // Two empty optionals would compare equal. The return above rules that out, as `mk` holds
        // a key by now.
        m_checks.check(unlockWithRecoveryKey(*vault, m_recoveryKey) == mk, "recovery key also unlocks on device B");
    }

    QCoro::Task<> cleanUp()
    {
        bool deleted = true;
        try {
            co_await m_client.deleteAccount(m_token);
        } catch (const CloudError&) {
            // The error becomes a failed check, so that the closing lines are still printed.
            deleted = false;
        }
        m_checks.check(deleted, "throwaway account cleaned up");
    }

    const QJsonObject m_payload{{"title", "Geheim"}, {"body", "mail.penvar.example"}, {"n", 7}};
    Checks m_checks;
    QString m_token;
    QString m_recoveryKey;
    CloudClient m_client;
};

} // namespace

bool run(const QString& baseURL)
{
    if (Product::testPassword().isEmpty()) {
        printLine("FAILED: PENVAR_TEST_PASSWORD must give the throwaway account its password");
        return false;
    }
    // The first eight hex digits of a random UUID give each run an address of its own, so
    // registration does not meet an account left by an earlier run.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).first(8).toUpper();
    const QString email = "e2eecloud-" + tag + '@' + Product::testDomain();
    printLine("E2EE cloud round-trip @ " + baseURL + "  (account " + email + ")");
    RoundTrip roundTrip(baseURL);
    // Blocks until the task is done, which keeps `roundTrip` alive for as long as the coroutine
    // needs it.
    return QCoro::waitFor(roundTrip.run(email));
}

} // namespace penvar::CloudE2EETest
