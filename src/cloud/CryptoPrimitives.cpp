/*
 * Wraps the OpenSSL calls for random bytes, key derivation and authenticated encryption. A box is
 * laid out as nonce, encrypted text and tag; sealBox writes that layout and openBox takes it
 * apart, both through one Gcm object per box. A Gcm is used in a fixed order: construct it,
 * transform the text, then write or match the tag once.
 */
#include "cloud/CryptoPrimitives.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>

namespace penvar::CloudCrypto {
namespace {

// Ends the process on any result but 1, so that no caller goes on with a buffer that was left
// unfilled. A wrong tag is an expected outcome and does not pass through here.
void require(int result)
{
    if (result != 1)
        qFatal("[crypto] OpenSSL failed");
}

const uchar* in(const QByteArray& bytes)
{
    return reinterpret_cast<const uchar*>(bytes.constData());
}

uchar* out(QByteArray& bytes)
{
    return reinterpret_cast<uchar*>(bytes.data());
}

int length(const QByteArray& bytes)
{
    require(bytes.size() <= std::numeric_limits<int>::max());
    return int(bytes.size());
}

/// One pass of AES-256-GCM.
class Gcm {
public:
    // The values are handed to OpenSSL as its direction flag, 1 to encrypt and 0 to decrypt.
    enum Direction { opening = 0, sealing = 1 };

    Gcm(Direction direction, const QByteArray& key, const uchar* nonce, const QByteArray& associated)
    {
        // Looking an algorithm up costs more than sealing a note.
        static const EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
        require(m_context && key.size() == keySize);
        require(EVP_CipherInit_ex2(m_context.get(), cipher, in(key), nonce, direction, nullptr));
        // A null target tells OpenSSL that these bytes are only authenticated, not encrypted. They
        // must come before the text.
        transform(in(associated), length(associated), nullptr);
    }

    void transform(const uchar* source, int size, uchar* target)
    {
        int written = 0;
        require(EVP_CipherUpdate(m_context.get(), target, &written, source, size));
    }

    void writeTag(uchar* tag)
    {
        require(finish());
        require(EVP_CIPHER_CTX_ctrl(m_context.get(), EVP_CTRL_GCM_GET_TAG, tagSize, tag));
    }

    bool matchesTag(QByteArray tag)
    {
        // The expected tag has to be set before finish, which compares it. A mismatch is an answer
        // and not a failure, so it must not reach require.
        require(EVP_CIPHER_CTX_ctrl(m_context.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()));
        return finish() == 1;
    }

private:
    int finish()
    {
        uchar unused[EVP_MAX_BLOCK_LENGTH];
        int written = 0;
        return EVP_CipherFinal_ex(m_context.get(), unused, &written);
    }

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> m_context{
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

QByteArray hmac(const QByteArray& key, const QByteArray& message)
{
    // The one-shot HMAC() looks the algorithm up on every call, which costs more than the hashing of a short text.
    static EVP_MAC* const mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    static char digest[] = "SHA256";
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
    const std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(EVP_MAC_CTX_new(mac), EVP_MAC_CTX_free);
    QByteArray code(keySize, Qt::Uninitialized);
    size_t written = 0;
    require(context && EVP_MAC_init(context.get(), in(key), key.size(), parameters));
    require(EVP_MAC_update(context.get(), in(message), message.size()));
    require(EVP_MAC_final(context.get(), out(code), &written, code.size()) && written == size_t(keySize));
    return code;
}

} // namespace

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    require(RAND_bytes(out(bytes), count));
    return bytes;
}

QByteArray pbkdf2(const QString& passphrase, const QByteArray& salt, int iterations, int keyLength)
{
    const QByteArray secret = passphrase.toUtf8();
    QByteArray key(keyLength, Qt::Uninitialized);
    require(PKCS5_PBKDF2_HMAC(
        secret.constData(), length(secret), in(salt), length(salt), iterations, EVP_sha256(), keyLength, out(key)));
    return key;
}

// The inner hmac takes the input key as its message and condenses it; the outer one uses that
// result as the key for `info`. The byte 1 is the block counter, and one block of SHA-256 fills
// keySize exactly.
QByteArray hkdf(const QByteArray& key, const QByteArray& info)
{
    // The two steps of RFC 5869 for a single block. OpenSSL's own HKDF limits the length of `info`, which holds ids
    // that other devices choose.
    return hmac(hmac(QByteArray(keySize, '\0'), key), info + '\x01');
}

QByteArray sealBox(const QByteArray& key, const QByteArray& plain, const QByteArray& associated)
{
    QByteArray box = randomBytes(nonceSize);
    // The box gets its full size before pointers into it are taken, because resizing may move it.
    // The tag of a 100-byte text then starts at nonceSize + 100.
    box.resize(plain.size() + boxOverhead);
    Gcm gcm(Gcm::sealing, key, in(box), associated);
    gcm.transform(in(plain), length(plain), out(box) + nonceSize);
    gcm.writeTag(out(box) + nonceSize + plain.size());
    return box;
}

std::optional<QByteArray> openBox(const QByteArray& key, const QByteArray& box, const QByteArray& associated)
{
    if (box.size() < boxOverhead)
        return std::nullopt;
    QByteArray plain(box.size() - boxOverhead, Qt::Uninitialized);
    Gcm gcm(Gcm::opening, key, in(box), associated);
    gcm.transform(in(box) + nonceSize, length(plain), out(plain));
    // The decrypted bytes are already in `plain`, but they leave only once the tag matches. An
    // altered box, a wrong key and other associated data all end here.
    if (!gcm.matchesTag(box.last(tagSize)))
        return std::nullopt;
    return plain;
}

} // namespace penvar::CloudCrypto
