#pragma once

#include "model/RawValue.h"

#include <QJsonObject>

namespace penvar {

/// Writes the fields of a record into a JSON object. It has the same shape as `JsonReader`, so that a record lists
/// its fields once for both directions.
struct JsonWriter {
    QJsonObject json;

    template <typename T>
    void required(const QString& key, const T& field)
    {
        if constexpr (RawRepresentable<T>)
            json.insert(key, rawValue(field));
        else
            json.insert(key, field);
    }

    template <typename T>
    void optional(const QString& key, const T& field)
    {
        required(key, field);
    }
};

/// Reads the fields of a record strictly: one value of the wrong kind makes the whole record invalid.
struct JsonReader {
    QJsonObject json;
    bool valid = true;

    template <typename T>
    void required(const QString& key, T& field)
    {
        valid = read(json.value(key), field) && valid;
    }

    /// An absent or null value leaves `field` as it is.
    template <typename T>
    void optional(const QString& key, T& field)
    {
        if (json.contains(key) && !json.value(key).isNull())
            required(key, field);
    }

private:
    static bool read(const QJsonValue& value, QString& field)
    {
        field = value.toString();
        return value.isString();
    }

    static bool read(const QJsonValue& value, bool& field)
    {
        field = value.toBool();
        return value.isBool();
    }

    static bool read(const QJsonValue& value, double& field)
    {
        field = value.toDouble();
        return value.isDouble();
    }

    template <RawRepresentable Enum>
    static bool read(const QJsonValue& value, Enum& field)
    {
        const auto parsed = fromRawValue<Enum>(value.toString());
        field = parsed.value_or(field);
        return parsed.has_value();
    }
};

} // namespace penvar
