#pragma once

#include "platform/Clock.h"

#include <QJsonObject>
#include <QString>

namespace penvar {

/// The unit of cloud sync: one row of a content table, or the vault.
struct CloudRecord {
    QString kind; ///< "notebook", "note", "todo", "event", "attachment" or "vault".
    QString id;
    Timestamp updated = 0;
    bool deleted = false;
    QJsonObject data; ///< The row's values by column name.

    bool operator==(const CloudRecord&) const = default;
};

} // namespace penvar
