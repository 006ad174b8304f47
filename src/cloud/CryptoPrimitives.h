#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The algorithms under the end-to-end encryption, and the only place that talks to OpenSSL.
/// If the library itself fails the program ends, because going on could mean a guessable key or unsealed data.
namespace penvar::CloudCrypto {

inline constexpr int keySize = 32;
inline constexpr int nonceSize = 12;
inline constexpr int tagSize = 16;
/// How much longer a box is than what it holds.
inline constexpr int boxOverhead = nonceSize + tagSize;

QByteArray randomBytes(int count);

/// PBKDF2-HMAC-SHA256 over the passphrase's UTF-8 bytes.
QByteArray pbkdf2(const QString& passphrase, const QByteArray& salt, int iterations, int keyLength = keySize);

/// HKDF-SHA256 without salt, one key long.
QByteArray hkdf(const QByteArray& key, const QByteArray& info);

/// AES-256-GCM in the combined form: a fresh nonce, the ciphertext, the tag.
QByteArray sealBox(const QByteArray& key, const QByteArray& plain, const QByteArray& associated = {});

/// Gives nothing unless the key, the associated data and every byte of the box are those of the sealing.
std::optional<QByteArray> openBox(const QByteArray& key, const QByteArray& box, const QByteArray& associated = {});

} // namespace penvar::CloudCrypto
