#pragma once

#include "store/Database.h"

#include <QJsonObject>

namespace penvar {

/// The first-run rows as this store was seeded with them. Every device makes them under the same ids and with its own
/// fresh times, so their times must not count against what the user has done to them elsewhere.
class FirstRunRows {
public:
    /// Takes everything that the store holds so far for first-run content.
    [[nodiscard]] static bool remember(Database& db);
    static std::optional<FirstRunRows> load(Database& db);

    /// Whether a row of this store with that time has never been edited.
    bool isUntouched(const QString& kind, const QString& id, Timestamp updated) const;
    /// Whether the record holds nothing but what some device was seeded with.
    bool isOriginal(const CloudRecord& record) const;

    /// Once a row has been edited and synced it is a row like any other.
    [[nodiscard]] bool forgetSettled(Database& db);

private:
    [[nodiscard]] bool save(Database& db) const;

    /// By "kind/id": the time and the content.
    QJsonObject m_rows;
};

} // namespace penvar
