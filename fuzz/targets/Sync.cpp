/*
 * Runs a whole sync against a scripted server that gives the input as its answer to each request.
 * Before it, the store gets a note and, for an encrypted account, a vault. Afterwards the store
 * must still be readable, and an encrypted account must not have sent the note's body in plain
 * text.
 */
#include "ScratchStore.h"
#include "Targets.h"
#include "cloud/CloudError.h"
#include "cloud/CloudKeychain.h"
#include "cloud/CloudSync.h"
#include "support/ScriptedServer.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace penvar::Fuzz {
namespace {

/// No fuzzer can forge an envelope, so the data of a record with the key "seal" is sealed for it.
QByteArray withEnvelopes(const QByteArray& input, const QByteArray& masterKey)
{
    // Input that is not a JSON object becomes an empty one, has no records and is returned
    // unchanged below.
    QJsonObject answer = QJsonDocument::fromJson(input).object();
    QJsonArray records = answer["records"].toArray();
    for (QJsonValueRef entry : records) {
        if (QJsonObject record = entry.toObject(); record.contains("seal")) {
            record["data"] = CloudCrypto::encrypt(
                record["data"].toObject(), masterKey, record["kind"].toString(), record["id"].toString());
            // The record is a copy, so the sealed one has to be put back into the array.
            entry = record;
        }
    }
    answer["records"] = records;
    return records.isEmpty() ? input : QJsonDocument(answer).toJson();
}

void tryToUnlock(CloudCrypto::Vault vault, const QString& recoveryKey)
{
    // The count may come from the input, and a huge one would hold up the run. The vault is a
    // copy, so the stored one keeps its count.
    vault.iterations = 1;
    CloudCrypto::unlockWithPassphrase(vault, "passphrase");
    CloudCrypto::unlockWithRecoveryKey(vault, recoveryKey);
}

} // namespace

/// The input answers each request of a sync, for an encrypted account if its length is odd.
void sync(const QByteArray& input)
{
    if (!isWorthARequest(input, QJsonDocument::fromJson(input).isObject()))
        return;
    static const CloudCrypto::NewVault own = CloudCrypto::createVault("passphrase");
    static ScriptedServer server({});
    static CloudClient client(server.url().toString());
    server.requests.clear();
    // The script owns its answer, because the static server outlives this call.
    server.script = [answer = withEnvelopes(input, own.mk)](
                        const HttpRequest&) { return ScriptedServer::answer(200, answer); };

    withScratchStore([&](Database& db) {
        const bool encrypted = input.size() % 2;
        const Note mine{.id = "mine", .updated = 100, .body = "nobody's business"};
        InMemorySecretStore secrets;
        LocalVault vault(db, secrets);
        secrets.write(E2EEKeychain::masterKey, own.mk.toBase64());
        // Without encryption the vault is not saved, though the master key is there in both cases.
        expect(db.upsertNote(mine, 0) && (!encrypted || vault.save(own.vault, 100)), "the store works");

        try {
            const CloudSync::Hooks hooks{
                .flush = [] {}, .merged = [](const MergeReport&) {}, .holdsCopy = [](const QString&) { return true; }};
            CloudSync sync(db, vault, client, "token", "account", hooks);
            // Any other outcome will do, and so will a CloudError: only a failing store breaks the
            // promise.
            expect(finish(sync.run()) != CloudSync::Outcome::storeFailed, "the store takes whatever arrives");
        } catch (const CloudError&) {
        }

        expect(db.loadNotes() && db.loadTodos() && db.loadEvents() && db.loadNotebooks(), "the store can be read");
        for (const HttpRequest& request : std::as_const(server.requests))
            expect(!encrypted || !request.body.contains(mine.body.toUtf8()), "no answer turns the sealing off");
        // The vault may by now be one that an answer brought, so unlocking is tried on whatever is
        // there.
        if (const auto adopted = vault.vault())
            tryToUnlock(*adopted, own.recoveryKey);
    });
}

} // namespace penvar::Fuzz
