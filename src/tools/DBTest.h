#pragma once

#include <QString>

namespace penvar::DBTest {

/// Builds a fresh store at `path`, exercises it and prints six observations. True when they are the expected ones.
bool run(const QString& path);

} // namespace penvar::DBTest
