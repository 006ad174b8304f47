/*
 * Takes the secret store through the states that its surroundings can be in, in this order: the
 * bus address as the test finds it, a bus without a keyring, a running keyring, and a killed one.
 * Whether a secret reached the keyring is asked through a fresh store, since the store that wrote
 * it may answer from its cache. At the end the home folder is searched for the secret in plain
 * text.
 */
#include "platform/KeyringSecretStore.h"

#include "platform/Files.h"
#include "support/SessionBus.h"
#include "support/Wait.h"

#include <QDirIterator>

#include <csignal>

namespace penvar {
namespace {

const SecretItem first{"de.quelor.penvar.test", "first"};
const SecretItem second{"de.quelor.penvar.test", "second"};
const QString secret = "gehéim wörd";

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

    // GLib ends a process whose bus goes away, so this one stays to the end.
    static SessionBus bus;
    const QByteArray noBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const auto restore = qScopeGuard([&] { qputenv("DBUS_SESSION_BUS_ADDRESS", noBus); });
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    expectNoKeyring();

    ChildProcess& keyring = bus.startKeyring();
    KeyringSecretStore store;
    // Tried again until it succeeds, as a keyring that has just been started may not answer yet.
    // The value "old" is then overwritten, so the next check also shows that a write replaces.
    ASSERT_TRUE(waitUntil([&] { return finish(store.write(first, "old")); }));
    ASSERT_TRUE(finish(store.write(first, secret)) && finish(store.write(second, "other")));
    EXPECT_EQ(readAfresh(first).value(), secret);

    EXPECT_TRUE(finish(store.remove(second)));
    EXPECT_TRUE(finish(store.remove(second)));
    const Lookup<QString> removed = readAfresh(second);
    // A secret that is not there is an answer of its own: no value, yet no failure either.
    EXPECT_FALSE(removed || removed.failed);

    keyring.sendSignal(SIGKILL);
    keyring.result();
    EXPECT_FALSE(finish(store.write(first, "never stored")));
    // The keyring is gone, so this comes from the store's cache, which the failed write has left
    // alone.
    EXPECT_EQ(finish(store.read(first)).value(), secret);
    expectNothingInTheClear();
}

} // namespace
} // namespace penvar
