/*
 * Seals records, files and the master key itself, so that they open only with the right key. One
 * random master key is the root: hkdf derives from it a separate key for each record, each blob
 * and the verifier. The vault carries the master key sealed under a key stretched from the
 * passphrase and, optionally, under one derived from the recovery secret. Both ways to unlock go
 * through the same check against the verifier before the key is handed out.
 */
#include "cloud/CloudCrypto.h"

#include "cloud/Base32.h"

#include <QJsonDocument>

namespace penvar::CloudCrypto {
namespace {

constexpr int saltSize = 16;
constexpr int iterationsOfNewVaults = 210'000;
constexpr int mostIterations = 10'000'000;
constexpr int recoveryGroupSize = 4;
// isMasterKey compares with this text, so changing it would make the key of every vault already
// stored look wrong.
constexpr auto verifierText = "penvar-vault-v1";

QString toBase64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// A missing or non-string value reads as an empty text, which gives nothing, just as malformed
// Base64 does.
std::optional<QByteArray> fromBase64(const QJsonValue& value)
{
    auto result = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.isEmpty())
        return std::nullopt;
    return std::move(result.decoded);
}

/// Joins texts with the unit separator.
QByteArray context(const QStringList& texts)
{
    // The separator keeps the parts apart: kind "ab" with id "c" gives other bytes than kind "a"
    // with id "bc".
    return texts.join(u'\x1f').toUtf8();
}

QByteArray verifierKey(const QByteArray& mk)
{
    return hkdf(mk, "penvar/v1/verifier");
}

QByteArray recoveryWrappingKey(const QByteArray& secret)
{
    return hkdf(secret, "penvar/v1/recovery");
}

QByteArray recordKey(const QByteArray& mk, const QString& kind, const QString& id)
{
    return hkdf(mk, context({"penvar/v1/record", kind, id}));
}

QByteArray blobKey(const QByteArray& mk, const QString& blobID)
{
    return hkdf(mk, context({"penvar/v1/blob", blobID}));
}

QByteArray associatedData(const QString& kind, const QString& id)
{
    return context({"v1", kind, id});
}

QString recoveryKeyText(const QByteArray& secret)
{
    const QString digits = Base32::encode(secret);
    QStringList groups;
    // The last group may be shorter: 10 digits give groups of 4, 4 and 2.
    for (qsizetype start = 0; start < digits.size(); start += recoveryGroupSize)
        groups += digits.mid(start, recoveryGroupSize);
    return groups.join(u'-');
}

std::optional<QByteArray> unwrap(const Vault& vault, const QByteArray& wrappingKey, const QByteArray& wrapped)
{
    const auto mk = openBox(wrappingKey, wrapped);
    // Opening the box shows that the wrapping key fits. The verifier then shows that the content
    // is this vault's master key and not another one.
    return mk && isMasterKey(vault, *mk) ? mk : std::nullopt;
}

} // namespace

QJsonObject Vault::toDict() const
{
    QJsonObject dict{{"v", 1}, {"kdf", "PBKDF2-SHA256"}, {"iters", iterations}, {"salt", toBase64(salt)},
        {"wrappedMK", toBase64(wrappedMK)}, {"verifier", toBase64(verifier)}};
    if (recovery)
        dict["recovery"] = toBase64(*recovery);
    return dict;
}

std::optional<Vault> Vault::fromDict(const QJsonObject& dict)
{
    const int iterations = dict["iters"].toInt();
    const auto salt = fromBase64(dict["salt"]);
    const auto wrappedMK = fromBase64(dict["wrappedMK"]);
    const auto verifier = fromBase64(dict["verifier"]);
    // toInt gives 0 for a missing or non-integer count, which fails the lower bound. The upper
    // bound limits how long a vault from outside can keep pbkdf2 busy.
    if (iterations < 1 || iterations > mostIterations || !salt || !wrappedMK || !verifier)
        return std::nullopt;
    // A missing or malformed recovery box does not reject the vault. It only leaves the recovery
    // key without use.
    return Vault{.salt = *salt,
        .iterations = iterations,
        .wrappedMK = *wrappedMK,
        .verifier = *verifier,
        .recovery = fromBase64(dict["recovery"])};
}

NewVault createVault(const QString& passphrase)
{
    const QByteArray mk = randomBytes(keySize);
    const QByteArray secret = randomBytes(keySize);
    // Salt, iterations and wrappedMK are still unset here; changePassphrase fills them in below.
    const Vault unwrapped{
        .verifier = sealBox(verifierKey(mk), verifierText), .recovery = sealBox(recoveryWrappingKey(secret), mk)};
    return {.vault = changePassphrase(unwrapped, mk, passphrase), .mk = mk, .recoveryKey = recoveryKeyText(secret)};
}

Vault changePassphrase(Vault vault, const QByteArray& mk, const QString& newPassphrase)
{
    // Only the wrapping is renewed. The master key stays the same, so sealed records, files and
    // the recovery box still open afterwards.
    vault.salt = randomBytes(saltSize);
    vault.iterations = iterationsOfNewVaults;
    vault.wrappedMK = sealBox(pbkdf2(newPassphrase, vault.salt, vault.iterations), mk);
    return vault;
}

bool isMasterKey(const Vault& vault, const QByteArray& key)
{
    return openBox(verifierKey(key), vault.verifier) == QByteArray(verifierText);
}

std::optional<QByteArray> unlockWithPassphrase(const Vault& vault, const QString& passphrase)
{
    return unwrap(vault, pbkdf2(passphrase, vault.salt, vault.iterations), vault.wrappedMK);
}

std::optional<QByteArray> unlockWithRecoveryKey(const Vault& vault, const QString& recoveryKey)
{
    const auto secret = Base32::decode(recoveryKey);
    if (!secret || !vault.recovery)
        return std::nullopt;
    return unwrap(vault, recoveryWrappingKey(*secret), *vault.recovery);
}

bool isEnvelope(const QJsonObject& data)
{
    return data.contains(u"e2ee") || data.contains(u"ct");
}

QJsonObject encrypt(const QJsonObject& data, const QByteArray& mk, const QString& kind, const QString& id)
{
    const QByteArray json = QJsonDocument(data).toJson(QJsonDocument::Compact);
    const QByteArray box = sealBox(recordKey(mk, kind, id), json, associatedData(kind, id));
    return {{"e2ee", 1}, {"alg", "A256GCM"}, {"ct", toBase64(box)}};
}

std::optional<QJsonObject> decrypt(
    const QJsonObject& envelope, const QByteArray& mk, const QString& kind, const QString& id)
{
    const auto box = fromBase64(envelope["ct"]);
    if (envelope["e2ee"].toInt() != 1 || !box)
        return std::nullopt;
    const auto json = openBox(recordKey(mk, kind, id), *box, associatedData(kind, id));
    // A box that did not open becomes an empty text, which parses to no object, so the check below
    // covers both failures.
    const QJsonDocument document = QJsonDocument::fromJson(json.value_or(""));
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

QByteArray sealFile(const QByteArray& bytes, const QByteArray& mk, const QString& blobID)
{
    return sealBox(blobKey(mk, blobID), bytes, associatedData("blob", blobID));
}

std::optional<QByteArray> openFile(const QByteArray& box, const QByteArray& mk, const QString& blobID)
{
    return openBox(blobKey(mk, blobID), box, associatedData("blob", blobID));
}

} // namespace penvar::CloudCrypto
