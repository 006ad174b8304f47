#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <type_traits>

namespace penvar {

/// The texts under which the cases of an enumeration are stored and sent, in declaration order.
/// An enumeration joins in by specialising this next to its declaration.
template <typename Enum>
inline constexpr std::nullptr_t rawValues{};

template <typename Enum>
concept RawRepresentable = std::is_enum_v<Enum> && requires
{
    rawValues<Enum>.size();
};

template <RawRepresentable Enum>
QString rawValue(Enum value)
{
    return QString::fromUtf8(rawValues<Enum>.at(static_cast<std::size_t>(value)));
}

/// Every case in declaration order, which is also the order in which screens offer them.
template <RawRepresentable Enum>
QList<Enum> allCases()
{
    QList<Enum> cases;
    for (std::size_t index = 0; index < rawValues<Enum>.size(); ++index)
        cases.append(static_cast<Enum>(index));
    return cases;
}

/// The case whose raw value is exactly `text`.
template <RawRepresentable Enum>
std::optional<Enum> fromRawValue(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    for (std::size_t index = 0; index < rawValues<Enum>.size(); ++index) {
        if (utf8 == rawValues<Enum>[index])
            return static_cast<Enum>(index);
    }
    return std::nullopt;
}

} // namespace penvar
