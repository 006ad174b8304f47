#pragma once

#include "support/StandInCloud.h"
#include "support/TestState.h"

namespace penvar {

/// One of a user's devices. It syncs only when it is told to. The steps throw when they do not work.
class CloudDevice : public TestState {
public:
    static inline const QString email = "ada@penvar.example";
    static inline const QString password = "correct horse";
    static inline const QString passphrase = "open sesame";

    /// With `now`, the device is seeded at that time and its clock stands still there.
    explicit CloudDevice(StandInCloud& cloud, std::optional<Timestamp> now = {});

    /// Registers the account if it is new, and waits for all that a sign-in sets off. The first sync may fail.
    /// An account without a vault then syncs in the clear, unless the device is to leave the choice open.
    void signIn(const QString& address = email, bool choosesUnencrypted = true);
    /// Whether the status is "ok" afterwards.
    bool sync();
    void waitForSync();

    /// Gives the account a vault that is quick to unlock.
    CloudCrypto::NewVault encrypt();
    void unlock(const QString& secret = passphrase);

    QString title(const QString& noteID);
    /// In the interface language.
    QString failure() { return loc(state().cloudStatus().failure); }
    QString cursor() { return state().db.meta(MetaKey::cloudCursor).value_or(""); }

private:
    StandInCloud& m_cloud;
};

} // namespace penvar
