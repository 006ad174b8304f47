/*
 * Checks key derivation, sealing and the vault format against fixed values, then against damaged
 * ones and freshly made ones. The primitives and Base32 are compared with published vectors first,
 * so a failure there explains failures further down. The foreign constants form one set: the vault
 * gives foreignKey by passphrase or recovery key, and that key opens the envelope and the blob. A
 * change of format that breaks them would also lock out data sealed by other clients.
 */
#include "cloud/CloudCrypto.h"

#include "cloud/Base32.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace penvar {
namespace {

using namespace CloudCrypto;

QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// Made from docs/sync-protocol.md with another language's libraries.
const QByteArray foreignKey = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const QJsonObject foreignVault{{"v", 1}, {"kdf", "PBKDF2-SHA256"}, {"iters", 1000},
    {"salt", "AAECAwQFBgcICQoLDA0ODw=="},
    {"wrappedMK", "AAECAwQFBgcICQoLk5BNWUuGSPIVCDClq++Ajmg2/pfFJ2AA9xxaa6eMNaFRpZ6YFODSMBlHSXHs6ndy"},
    {"verifier", "AAECAwQFBgcICQoLFZZRvoBwrOyVvecwyNJW5VpUZ/p/x5vTHRXnM6YglQ=="},
    {"recovery", "AAECAwQFBgcICQoLcQURPjpCc9WTJr1isB8E8rvEThm5Zt4u0tqIEe9ta5j51cV4rXAnsFh33YbkVrSv"}};
const QString foreignRecoveryKey = "MRSW-MZ3I-NFVG-W3DN-NZXX-A4LS-ON2H-K5TX-PB4X-U634-PV7H-7AEB-QKBQ";
const QJsonObject foreignEnvelope{
    {"e2ee", 1}, {"alg", "A256GCM"}, {"ct", "AAECAwQFBgcICQoLTKtsMFLlWJsD9hVdsRgv3nwSmESmSfzD7+PlohEHmKl69YU="}};
const QByteArray foreignBlob = QByteArray::fromBase64("AAECAwQFBgcICQoLbjRsvvvXBZcDZblrvKLwP7KHg40=");

// Takes the object by value, so the shared constants stay as they are. Inserting
// QJsonValue::Undefined removes the key, which is how the tests below make a field missing.
QJsonObject with(QJsonObject object, const QString& key, const QJsonValue& value)
{
    object.insert(key, value);
    return object;
}

TEST(CloudCrypto, PrimitivesMatchThePublishedVectors)
{
    // RFC 7914, section 11.
    EXPECT_EQ(pbkdf2("passwd", "salt", 1, 64),
        hex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
    // Without a length the result has 32 bytes. The published value is longer, and its beginning
    // suffices, as PBKDF2 computes its blocks independently.
    EXPECT_EQ(
        pbkdf2("Password", "NaCl", 80'000), hex("4ddc1f9a8753e5b38e315758593ec76038f07aaabca1c6f932638d0b67bc52f2"));
    // RFC 5869, test case 3.
    EXPECT_EQ(
        hkdf(QByteArray(22, '\x0b'), ""), hex("8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d"));
    // McGrew and Viega, "The Galois/Counter Mode of Operation", test case 16.
    EXPECT_EQ(openBox(hex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308"),
                  hex("cafebabefacedbaddecaf888"
                      "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
                      "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662"
                      "76fc6ece0f4e1768cddf8853bb2d551b"),
                  hex("feedfacedeadbeeffeedfacedeadbeefabaddad2")),
        hex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
            "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39"));
}

TEST(Base32, MatchesTheVectorsOfRfc4648)
{
    // The index is also the number of bytes taken from "foobar": three bytes, "foo", give "MZXW6".
    // The padding signs of the standard are left out.
    const QStringList texts{"", "MY", "MZXQ", "MZXW6", "MZXW6YQ", "MZXW6YTB", "MZXW6YTBOI"};
    for (int length = 0; length < texts.size(); ++length) {
        const QByteArray bytes = QByteArray("foobar").first(length);
        EXPECT_EQ(Base32::encode(bytes), texts[length]);
        EXPECT_EQ(Base32::decode(texts[length]), bytes);
    }
    // Case, spaces, hyphens and line breaks don't matter, so a key typed by hand is accepted. A
    // character outside the alphabet, such as 1, fails the whole text instead of being skipped.
    EXPECT_EQ(Base32::decode(" mzxw-6ytb oi\n"), QByteArray("foobar"));
    EXPECT_EQ(Base32::decode("MZXW1"), std::nullopt);
}

TEST(CloudCrypto, OpensWhatAnotherClientSealed)
{
    const Vault vault = Vault::fromDict(foreignVault).value();
    // Writing the vault back must give the same fields, or saving it would alter what other
    // clients read.
    EXPECT_EQ(vault.toDict(), foreignVault);
    // The umlauts in the passphrase and the id check that text turns into the same bytes as in the
    // other client.
    EXPECT_EQ(unlockWithPassphrase(vault, "Schlüssel"), foreignKey);
    EXPECT_EQ(unlockWithRecoveryKey(vault, foreignRecoveryKey.toLower()), foreignKey);
    EXPECT_EQ(decrypt(foreignEnvelope, foreignKey, "note", "notiz-ä"), QJsonObject({{"title", "Grüße"}}));
    EXPECT_EQ(openFile(foreignBlob, foreignKey, "att-1"), QByteArray("file"));
}

TEST(CloudCrypto, RefusesMalformedVaults)
{
    // The iteration count has to be a whole number within bounds; the text "1000" is refused too,
    // not converted.
    const QList<std::pair<QString, QJsonValue>> faults{{"iters", 0}, {"iters", 10'000'001}, {"iters", 1.5},
        {"iters", "1000"}, {"salt", QJsonValue::Undefined}, {"wrappedMK", "not Base64!"}, {"verifier", 7}};
    for (const auto& [key, value] : faults)
        EXPECT_FALSE(Vault::fromDict(with(foreignVault, key, value))) << key.toStdString();

    // The recovery field is optional: the vault loads without it, but then even the right recovery
    // key opens nothing.
    const Vault withoutRecovery = Vault::fromDict(with(foreignVault, "recovery", QJsonValue::Undefined)).value();
    EXPECT_FALSE(unlockWithRecoveryKey(withoutRecovery, foreignRecoveryKey));
}

TEST(CloudCrypto, RefusesMalformedOrMovedEnvelopes)
{
    // Four Base64 characters are valid but give three bytes, too few for a nonce and a tag.
    const QList<std::pair<QString, QJsonValue>> faults{
        {"e2ee", 2}, {"e2ee", "1"}, {"ct", QJsonValue::Undefined}, {"ct", "not Base64!"}, {"ct", "AAAA"}};
    for (const auto& [key, value] : faults) {
        const QJsonObject envelope = with(foreignEnvelope, key, value);
        // A damaged envelope still counts as one, so it ends in a failed decryption and isn't
        // taken for plain data.
        EXPECT_TRUE(isEnvelope(envelope));
        EXPECT_FALSE(decrypt(envelope, foreignKey, "note", "notiz-ä")) << key.toStdString();
    }
    // Kind and id are bound to the ciphertext, so an envelope moved to another kind doesn't open
    // even with the right key.
    EXPECT_FALSE(decrypt(foreignEnvelope, foreignKey, "todo", "notiz-ä"));
}

TEST(CloudCrypto, NewVaultKeepsItsRecoveryKeyThroughAChangeOfPassphrase)
{
    const auto [vault, mk, recoveryKey] = createVault("first");
    EXPECT_EQ(vault.iterations, 210'000);
    // 13 groups of four make 52 characters of five bits, 260 in all, enough for 32 bytes.
    EXPECT_TRUE(QRegularExpression("^([A-Z2-7]{4}-){12}[A-Z2-7]{4}$").match(recoveryKey).hasMatch());

    // The new passphrase comes with a new salt, but the master key is passed in and stays the
    // same. The recovery key handed out earlier therefore remains valid, and data needn't be
    // sealed again.
    const Vault changed = changePassphrase(vault, mk, "second");
    EXPECT_NE(changed.salt, vault.salt);
    EXPECT_EQ(unlockWithRecoveryKey(changed, recoveryKey), mk);
}

TEST(CloudCrypto, SealsWithAFreshNonceEvenWhenThereIsNothingToSeal)
{
    const QByteArray box = sealFile("", foreignKey, "empty");
    // Key, name and content are equal, so only the nonce can make the boxes differ. Under GCM, a
    // nonce used twice with one key would reveal how two contents relate.
    EXPECT_NE(box, sealFile("", foreignKey, "empty"));
    EXPECT_EQ(openFile(box, foreignKey, "empty"), QByteArray(""));
}

} // namespace
} // namespace penvar
