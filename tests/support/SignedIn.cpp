/*
 * Prepares both sides of a sign-in: first the session and account in the cloud, then the metadata
 * in the store, then the token in the keyring, and last the bus address in the desktop's
 * environment.
 */
#include "support/SignedIn.h"

#include "cloud/CloudKeychain.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

namespace penvar {

void signIn(Desktop& desktop, SessionBus& bus, StandInCloud& cloud, const QString& email, const QString& token,
    const QString& unencrypted, const std::function<void(Database&)>& fill)
{
    cloud.sessions[token] = email;
    // Indexing alone creates the account when there is none yet.
    cloud.accounts[email];
    Files::makePrivateFolder(QFileInfo(desktop.storePath()).path());
    {
        // The inner block closes this connection before anything else happens.
        Database store(desktop.storePath());
        if (fill)
            fill(store);
        EXPECT_TRUE(store.setMeta(MetaKey::cloudBaseURL, cloud.url()) && store.setMeta(MetaKey::cloudEmail, email)
            && store.setMeta(MetaKey::cloudUnencrypted, unencrypted));
    }
    bus.startKeyring();
    bus.putSecret(CloudKeychain::token, token);
    desktop.environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
}

} // namespace penvar
