#include "platform/KeyringSecretStore.h"

#include "platform/Files.h"
#include "platform/TemporaryFolder.h"
#include "support/ChildProcess.h"
#include "support/Wait.h"

#include <QDirIterator>

#include <csignal>

namespace penvar {
namespace {

const SecretItem first{"de.quelor.penvar.test", "first"};
const SecretItem second{"de.quelor.penvar.test", "second"};
const QString secret = "gehéim wörd";

/// A bus that starts no service by itself, so that the test decides whether there is a keyring.
constexpr auto busConfiguration = R"(<busconfig><type>session</type><listen>unix:dir=%1</listen>
    <policy context="default"><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/></policy>
    </busconfig>)";

/// Asks through a store that has nothing cached.
Lookup<QString> readAfresh(const SecretItem& item)
{
    KeyringSecretStore store;
    return finish(store.read(item));
}

void expectNoKeyring()
{
    KeyringSecretStore store;
    EXPECT_FALSE(finish(store.write(first, secret)));
    EXPECT_FALSE(store.cached(first));
    EXPECT_TRUE(finish(store.read(first)).failed);
}

void expectNothingInTheClear()
{
    for (QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();)
        EXPECT_FALSE(Files::read(files.next())->contains(secret.toUtf8())) << files.filePath().toStdString();
}

// One test, because a process connects to its session bus only once.
TEST(KeyringSecretStore, KeepsSecretsInARealKeyringAndNowhereElse)
{
    expectNoKeyring();

    const TemporaryFolder folder;
    ASSERT_TRUE(Files::write(folder.filePath("bus.conf"), QString(busConfiguration).arg(folder.path()).toUtf8()));
    // GLib ends a process whose bus goes away, so this one stays to the end.
    static ChildProcess bus("dbus-daemon", {"--config-file", folder.filePath("bus.conf"), "--print-address"});
    const QByteArray noBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const auto restore = qScopeGuard([&] { qputenv("DBUS_SESSION_BUS_ADDRESS", noBus); });
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.nextLine().toUtf8());
    expectNoKeyring();

    ChildProcess keyring("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    keyring.write("login password");
    keyring.closeWriteChannel();
    KeyringSecretStore store;
    ASSERT_TRUE(waitUntil([&] { return finish(store.write(first, "old")); }));
    ASSERT_TRUE(finish(store.write(first, secret)) && finish(store.write(second, "other")));
    EXPECT_EQ(readAfresh(first).value(), secret);

    EXPECT_TRUE(finish(store.remove(second)));
    EXPECT_TRUE(finish(store.remove(second)));
    const Lookup<QString> removed = readAfresh(second);
    EXPECT_FALSE(removed || removed.failed);

    keyring.sendSignal(SIGKILL);
    keyring.result();
    EXPECT_FALSE(finish(store.write(first, "never stored")));
    EXPECT_EQ(finish(store.read(first)).value(), secret);
    expectNothingInTheClear();
}

} // namespace
} // namespace penvar
