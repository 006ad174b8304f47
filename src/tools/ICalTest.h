#pragma once

namespace penvar::ICalTest {

/// Checks the calendar code on fixed inputs, without store, keychain or network, and prints a line for each check.
/// True when all of them pass.
bool run();

} // namespace penvar::ICalTest
