/*
 * Runs a private dbus-daemon from a configuration written into a temporary folder and, on request,
 * a gnome-keyring-daemon on it. The constructor puts the bus address into the stored environment,
 * and both the keyring and secret-tool start with that environment, so they meet on this bus.
 * startKeyring has to come before putSecret, which otherwise tries until its wait runs out and
 * then throws.
 */
#include "support/SessionBus.h"

#include "platform/Files.h"
#include "support/Wait.h"

namespace penvar {

namespace {

constexpr auto configuration = R"(<busconfig><type>session</type><listen>unix:dir=%1</listen>
    <policy context="default"><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/></policy>
    </busconfig>)";

void tell(ChildProcess& process, const QString& input)
{
    // Both programs read their secret from standard input up to its end, so without closing the
    // channel they would go on waiting.
    process.write(input.toUtf8());
    process.closeWriteChannel();
}

} // namespace

SessionBus::SessionBus(const QProcessEnvironment& environment)
    : m_environment(environment)
{
    const QString path = m_folder.filePath("bus.conf");
    if (!Files::write(path, QString(configuration).arg(m_folder.path()).toUtf8()))
        throw std::runtime_error("cannot configure the bus");
    m_bus.emplace("dbus-daemon", QStringList{"--config-file", path, "--print-address"});
    m_environment.insert("DBUS_SESSION_BUS_ADDRESS", m_bus->nextLine());
}

ChildProcess& SessionBus::startKeyring()
{
    m_keyring.emplace(
        "gnome-keyring-daemon", QStringList{"--foreground", "--unlock", "--components=secrets"}, m_environment);
    tell(*m_keyring, "login password");
    return *m_keyring;
}

void SessionBus::putSecret(const SecretItem& item, const QString& secret)
{
    // Each try starts a new secret-tool, because one that came too early for the keyring has
    // already ended.
    const auto store = [&] {
        ChildProcess tool("secret-tool",
            {"store", "--label=test", "server", item.service, "user", item.account, "type", "plaintext"},
            m_environment);
        tell(tool, secret);
        return tool.result() == 0;
    };
    if (!waitUntil(store))
        throw std::runtime_error("the keyring takes no secret");
}

} // namespace penvar
