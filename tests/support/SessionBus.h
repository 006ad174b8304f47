#pragma once

#include "platform/SecretStore.h"
#include "platform/TemporaryFolder.h"
#include "support/ChildProcess.h"

namespace penvar {

/// A session bus that starts no service by itself, so that the test decides whether there is a keyring.
class SessionBus {
public:
    /// The keyring keeps its files in the home folder of `environment`.
    explicit SessionBus(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    /// For DBUS_SESSION_BUS_ADDRESS.
    QString address() const { return m_environment.value("DBUS_SESSION_BUS_ADDRESS"); }

    /// Starts a real, unlocked keyring. It takes a moment to appear on the bus.
    ChildProcess& startKeyring();
    /// Puts a secret where the program will look for it.
    void putSecret(const SecretItem& item, const QString& secret);

private:
    TemporaryFolder m_folder;
    QProcessEnvironment m_environment;
    std::optional<ChildProcess> m_bus;
    std::optional<ChildProcess> m_keyring;
};

} // namespace penvar
