#pragma once

#include "cloud/CryptoPrimitives.h"

#include <QJsonObject>

/// The end-to-end encryption, as docs/sync-protocol.md lays it down. `mk` is always the master key.
namespace penvar::CloudCrypto {

/// The master key in a form that the service may see: only the passphrase or the recovery key opens it.
struct Vault {
    QByteArray salt;
    int iterations = 0;
    QByteArray wrappedMK;
    /// Tells the master key from any other. It stays the same when the passphrase changes.
    QByteArray verifier;
    std::optional<QByteArray> recovery;

    QJsonObject toDict() const;
    static std::optional<Vault> fromDict(const QJsonObject& dict);

    bool operator==(const Vault&) const = default;
};

struct NewVault {
    Vault vault;
    QByteArray mk;
    QString recoveryKey;
};

NewVault createVault(const QString& passphrase);
Vault changePassphrase(Vault vault, const QByteArray& mk, const QString& newPassphrase);

bool isMasterKey(const Vault& vault, const QByteArray& key);
std::optional<QByteArray> unlockWithPassphrase(const Vault& vault, const QString& passphrase);
std::optional<QByteArray> unlockWithRecoveryKey(const Vault& vault, const QString& recoveryKey);

/// Whether a record's data claims to be sealed, in this version of the format or in any other.
bool isEnvelope(const QJsonObject& data);

/// An envelope opens only as the record that it was sealed for.
QJsonObject encrypt(const QJsonObject& data, const QByteArray& mk, const QString& kind, const QString& id);
std::optional<QJsonObject> decrypt(
    const QJsonObject& envelope, const QByteArray& mk, const QString& kind, const QString& id);

QByteArray sealFile(const QByteArray& bytes, const QByteArray& mk, const QString& blobID);
std::optional<QByteArray> openFile(const QByteArray& box, const QByteArray& mk, const QString& blobID);

} // namespace penvar::CloudCrypto
