/*
 * Turns bytes into five-bit digits and back, by moving them through a buffer of which `bits`
 * counts the bits still waiting. Older bits above those are cut off when a digit or byte is taken.
 */
#include "cloud/Base32.h"

namespace penvar::Base32 {
namespace {

constexpr QStringView alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr int bitsPerDigit = 5;
constexpr int bitsPerByte = 8;
constexpr unsigned digitMask = 0b11111;

} // namespace

QString encode(const QByteArray& bytes)
{
    QString text;
    unsigned buffer = 0;
    int bits = 0;
    // Read as unsigned, since a negative `char` would fill the waiting bits with ones.
    for (const uchar byte : bytes) {
        buffer = buffer << bitsPerByte | byte;
        for (bits += bitsPerByte; bits >= bitsPerDigit; bits -= bitsPerDigit)
            text += alphabet[buffer >> (bits - bitsPerDigit) & digitMask];
    }
    // The byte 255 gives `7` and leaves three bits, which are filled up with zeros to 28, the
    // digit `4`.
    if (bits > 0)
        text += alphabet[buffer << (bitsPerDigit - bits) & digitMask];
    return text;
}

std::optional<QByteArray> decode(const QString& text)
{
    QByteArray bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (const QChar digit : text) {
        if (digit == u'-' || digit.isSpace())
            continue;
        const qsizetype value = alphabet.indexOf(digit.toUpper());
        if (value < 0)
            return std::nullopt;
        buffer = buffer << bitsPerDigit | unsigned(value);
        bits += bitsPerDigit;
        if (bits >= bitsPerByte) {
            bits -= bitsPerByte;
            bytes += char(buffer >> bits);
        }
    }
    // Leftover bits, always fewer than eight, are dropped; empty text gives empty bytes.
    return bytes;
}

} // namespace penvar::Base32
