#pragma once

#include "store/Connection.h"

/// The tables of the store and of notebook files. There is no version number: a file is judged by its columns.
namespace penvar::Schema {

enum class State {
    unreadable,
    foreign, ///< Somebody else's database, or one with a view or a strange table under one of our names.
    empty,
    outdated, ///< Ours, with tables or columns missing.
    current,
};

/// Only reads.
State inspect(Connection& connection);

/// Adds the missing tables and columns, all or none.
[[nodiscard]] bool migrate(Connection& connection);

/// Lets a sync find the changed and the deleted notes without reading every body. The store works without them.
void addSyncIndexes(Connection& connection);

} // namespace penvar::Schema
