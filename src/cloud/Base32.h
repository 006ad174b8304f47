#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// RFC 4648 Base32 without padding: the text form of a recovery key.
namespace penvar::Base32 {

QString encode(const QByteArray& bytes);

/// Reads what a person may have typed or pasted: letter case, hyphens and white space do not matter.
std::optional<QByteArray> decode(const QString& text);

} // namespace penvar::Base32
