#pragma once

#include "support/CloudDevice.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace penvar {

/// A service and two devices of one user, neither signed in yet.
class CloudFixture : public testing::Test {
protected:
    using Fault = StandInCloud::Fault;

    /// Two of the first-run notes.
    static inline const QString note = "leseliste";
    static inline const QString otherNote = "ideen-dump";

    CloudService::Account& account(const QString& address = CloudDevice::email) { return cloud.accounts[address]; }

    /// Lets every request whose path begins like this meet the fault.
    void inject(Fault fault, const QString& path = "/api/sync")
    {
        cloud.fault = [=](const CloudService::Request& request) {
            return request.path.startsWith(path) ? fault : Fault::none;
        };
    }

    /// Starts a request and returns once the service has acted on it, with the answer still to be released.
    template <typename Start>
    auto withAnswerHeld(Start start)
    {
        inject(Fault::heldAnswer, "/");
        auto task = start();
        EXPECT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
        cloud.fault = {};
        return task;
    }

    /// Both devices signed in to an encrypted account, unlocked and in step.
    void encryptBoth()
    {
        a.signIn();
        a.encrypt();
        b.signIn();
        b.unlock();
    }

    /// Both devices on an encrypted account whose `note` went up in the clear before. Gives that note's data, with the
    /// title "FORGED", as a service could send it back.
    QJsonObject encryptBothAfterAPlainNote()
    {
        a.signIn();
        QJsonObject plain = account().record("note", note)["data"].toObject();
        plain["title"] = "FORGED";
        encryptBoth();
        return plain;
    }

    /// Makes `data` the service's newest version of `note`, as if another device had sent it.
    void forgeNote(const QJsonValue& data)
    {
        QJsonObject record = account().record("note", note);
        record["updated"] = record["updated"].toDouble() + 1;
        record["data"] = data;
        account().store(record);
    }

    /// The ids of the live content records that the service can read.
    QStringList plainRecords(const QString& address = CloudDevice::email)
    {
        QStringList ids;
        for (const QJsonObject& record : account(address).recordsSince(0)) {
            const QStringList keys = record["data"].toObject().keys();
            const QStringList allowed = record["deleted"].toBool() ? QStringList() : QStringList{"alg", "ct", "e2ee"};
            if (record["kind"] != "vault" && keys != allowed)
                ids += record["id"].toString();
        }
        return ids;
    }

    static constexpr Timestamp start = 1'800'000'000.123456;
    static constexpr Timestamp day = 86'400;

    StandInCloud cloud;
    CloudDevice a{cloud, start};
    /// Ten days newer than `a`, and so are its first-run rows.
    CloudDevice b{cloud, start + 10 * day};
};

} // namespace penvar
