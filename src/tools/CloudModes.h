#pragma once

#include <QString>

// The command-line modes of the cloud sync. Each prints its lines and tells whether it has passed.

namespace penvar {

namespace CloudCryptoTest {
/// Checks the vault, the envelopes and the sealed blobs, offline.
bool run();
} // namespace CloudCryptoTest

namespace CloudTest {
/// Lets two devices sync through the test account on a running service.
bool run(const QString& baseURL);
} // namespace CloudTest

namespace CloudE2EETest {
/// Sends a vault and a sealed note through a throwaway account, and opens them as a second device would.
bool run(const QString& baseURL);
} // namespace CloudE2EETest

namespace SeedCloud {
/// Fills an account, which it registers if need be, with the first-run content as plain records.
bool run(const QString& baseURL, const QString& email, const QString& password);
} // namespace SeedCloud

} // namespace penvar
