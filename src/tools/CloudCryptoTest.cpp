/*
 * Exercises key derivation, the vault, sealed records and sealed files without a network. One
 * vault is created per run and handed from group to group, so the later checks work with the key
 * that the vault checks have already unlocked. Most of them come in pairs: the right key and id
 * must give the content back, and a wrong key, a wrong id or a changed byte must give nothing. The
 * results all go into one tally, which decides what run() returns.
 */
#include "cloud/CloudCrypto.h"
#include "tools/Checks.h"
#include "tools/CloudModes.h"

#include <numeric>

namespace penvar::CloudCryptoTest {

namespace {

using namespace CloudCrypto;

// The two passphrases must differ from each other and from the wrong one in checkVault(), or the
// rejection checks would fail.
constexpr auto passphrase = "mosaic5";
constexpr auto newPassphrase = "driftol";
constexpr auto noteID = "note-1";

/// The bytes 0, 1, 2 and so on.
QByteArray countingBytes(int count)
{
    // The memory starts out uninitialized, which is fine because the next line writes every byte.
    QByteArray bytes(count, Qt::Uninitialized);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

// Works on its own copy, so the caller's box stays intact. The box must not be empty, as it has to
// have a last byte.
QByteArray tampered(QByteArray box)
{
    // Flipping one bit always changes the byte: 0x3c becomes 0x3d.
    box.back() ^= 0x01;
    return box;
}

/// Also prints two values for comparison with other clients.
void checkKeyDerivation(Checks& checks)
{
    // A lambda, so that the same derivation can run a second time below. All its inputs are fixed,
    // hence the result must be the same on every run and platform.
    const auto derive = [] { return pbkdf2("penvar-known-answer-01", countingBytes(16), 4096); };
    const QByteArray key = derive();
    printLine("  · PBKDF2 vector = " + key.toHex());
    // toHex() writes lower-case digits, so the expected value has to be in lower case too.
    checks.check(key.toHex() == "3cf353fef6d71ac2ff256211ee6c05979bb6acd631fb5d2263c1229152c49119",
        "PBKDF2 matches locked cross-platform vector");
    // No check reads this envelope. Another client needs the same key, kind and id to open the
    // printed text.
    const QJsonObject sample = encrypt({{"marker", "penvar-marker"}}, countingBytes(keySize), "note", "n1");
    printLine("  · cross-platform envelope ct = " + sample["ct"].toString());
    checks.check(derive() == key, "PBKDF2 deterministic");
}

void checkVault(Checks& checks, const NewVault& created)
{
    const auto& [vault, mk, recoveryKey] = created;
    // A failed unlock gives an empty optional, which is unequal to any key, so the check fails
    // without reading a missing value.
    checks.check(unlockWithPassphrase(vault, passphrase) == mk, "unlock with correct passphrase → MK");
    checks.check(!unlockWithPassphrase(vault, "plumb"), "wrong passphrase rejected");
    checks.check(unlockWithRecoveryKey(vault, recoveryKey) == mk, "recovery key → MK");
    checks.check(!unlockWithRecoveryKey(vault, "AAAA-BBBB-CCCC"), "garbage recovery key rejected");
    const auto reread = Vault::fromDict(vault.toDict());
    checks.check(
        reread && unlockWithPassphrase(*reread, passphrase) == mk, "vault survives dict serialization round-trip");
}

void checkEnvelope(Checks& checks, const NewVault& created)
{
    const QByteArray& mk = created.mk;
    const QJsonObject payload{{"title", "Geheim"}, {"body", "Nur für meine Augen"}, {"n", 42}};
    const QJsonObject envelope = encrypt(payload, mk, "note", noteID);
    checks.check(envelope["e2ee"] == 1, "envelope tagged e2ee=1");
    checks.check(envelope["ct"].isString() && !envelope.contains("title") && !envelope.contains("body"),
        "envelope carries no plaintext fields");
    checks.check(decrypt(envelope, mk, "note", noteID) == payload, "decrypt round-trip restores payload");
    checks.check(!decrypt(envelope, mk, "note", "note-2"), "rebound id (AAD) rejected");
    checks.check(!decrypt(envelope, randomBytes(keySize), "note", noteID), "wrong MK rejected");
    QJsonObject altered = envelope;
    // The change is made to the decoded bytes, which are then encoded again. The text stays valid
    // Base64, and the rejection has to come from decryption and not from decoding.
    altered["ct"] = QString(tampered(QByteArray::fromBase64(envelope["ct"].toString().toLatin1())).toBase64());
    checks.check(!decrypt(altered, mk, "note", noteID), "tampered ciphertext rejected");

    // The key itself is passed in and must come out again under the new passphrase. That is why
    // the envelope sealed before the change can still be opened below.
    const Vault changed = changePassphrase(created.vault, mk, newPassphrase);
    const auto key = unlockWithPassphrase(changed, newPassphrase);
    checks.check(key == mk, "changed passphrase unlocks");
    checks.check(!unlockWithPassphrase(changed, passphrase), "old passphrase no longer works");
    checks.check(key && decrypt(envelope, *key, "note", noteID) == payload,
        "existing envelope still decrypts after passphrase change");
}

void checkBlob(Checks& checks, const QByteArray& mk)
{
    constexpr auto blobID = "blob00000001";
    const QByteArray blob = randomBytes(4096);
    const QByteArray sealed = sealFile(blob, mk, blobID);
    // Sealing adds 28 bytes whatever the content, so 4096 bytes become 4124.
    checks.check(
        !sealed.contains(blob) && sealed.size() == blob.size() + 28, "sealed blob is ciphertext (nonce+tag overhead)");
    checks.check(openFile(sealed, mk, blobID) == blob, "blob seal/open round-trip restores bytes");
    checks.check(!openFile(sealed, mk, "otherblob2"), "rebound blob id (AAD) rejected");
    checks.check(!openFile(sealed, randomBytes(keySize), blobID), "wrong MK rejects blob");
    checks.check(!openFile(tampered(sealed), mk, blobID), "tampered blob rejected");
}

} // namespace

bool run()
{
    printLine("E2EE crypto checks:");
    Checks checks;
    checkKeyDerivation(checks);
    const NewVault created = createVault(passphrase);
    checkVault(checks, created);
    checkEnvelope(checks, created);
    checkBlob(checks, created.mk);
    return checks.conclude("e2eetest");
}

} // namespace penvar::CloudCryptoTest
