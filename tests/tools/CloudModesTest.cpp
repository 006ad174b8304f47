/*
 * Runs the program's cloud modes against a StandInCloud in this process and judges them by exit
 * status, printed lines and what the service holds afterwards. Tests steer the service through its
 * two hooks: failRequests sets `fault`, and tamperWith sets `tamper`. Both stay in force until
 * they are replaced, so the order of steps within a test matters.
 */
#include "support/ModeRun.h"
#include "support/StandInCloud.h"
#include "support/Wait.h"

#include <QFile>

namespace penvar {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

struct CloudModes : ModeRun {
    CloudModes()
    {
        // The account tests take their credentials from the environment and refuse to run without
        // them.
        environment.insert("PENVAR_TEST_EMAIL", "test@penvar.example");
        environment.insert("PENVAR_TEST_PASSWORD", "test password");
    }

    /// Changes the list of that name in every answer to a sync.
    void tamperWith(const QString& list, const std::function<void(QJsonArray&)>& change)
    {
        // The hook outlives this call, so it captures the list's name and the change by value.
        cloud.tamper = [=](const CloudService::Request& request, CloudService::Answer& answer) {
            if (request.path != "/api/sync")
                return;
            QJsonObject body = QJsonDocument::fromJson(answer.body).object();
            // A missing list reads as an empty array, so the change runs all the same and the
            // answer gains that list.
            QJsonArray entries = body[list].toArray();
            change(entries);
            body[list] = entries;
            answer.body = QJsonDocument(body).toJson();
        };
    }

    void failRequests(const QString& path, StandInCloud::Fault fault = StandInCloud::Fault::serverError)
    {
        // The path is a prefix: "/" hits every request, "/api/sync" just those that begin with it.
        cloud.fault = [=](const auto& request) {
            return request.path.startsWith(path) ? fault : StandInCloud::Fault::none;
        };
    }

    int seed() { return run({"--seedcloud", cloud.url() + "/", " Seed@Penvar.Example", "Pass word"}); }

    StandInCloud cloud;
};

TEST_F(CloudModes, CryptographyTestPasses)
{
    EXPECT_EQ(run({"--e2eetest"}), 0);
    EXPECT_EQ(lines.last(), "✅ e2eetest PASSED (21 checks)");
}

TEST_F(CloudModes, TwoDevicesSyncOnANewAndOnAUsedAccount)
{
    // The first pass finds no account, the second one the account that the first has used.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(run({"--cloudtest", cloud.url()}), 0);
        EXPECT_THAT(lines.mid(5), ElementsAre("  5 passed, 0 failed", "✅ cloudtest PASSED"));
    }
    // Nothing may be left in the home folder, hidden entries included.
    EXPECT_THAT(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), IsEmpty());

    failRequests("/");
    EXPECT_EQ(run({"--cloudtest", cloud.url()}), 1);
    EXPECT_THAT(lines.mid(5), ElementsAre("  0 passed, 5 failed", "❌ cloudtest FAILED"));
}

TEST_F(CloudModes, TestsRefuseToRunWithoutCredentials)
{
    environment.remove("PENVAR_TEST_PASSWORD");
    for (const QString flag : {"--cloudtest", "--e2eecloudtest"}) {
        EXPECT_EQ(run({flag, cloud.url()}), 1);
        EXPECT_TRUE(lines.value(0).contains("PENVAR_TEST_PASSWORD"));
    }
}

TEST_F(CloudModes, RoundTripDeletesItsAccountHoweverItEnds)
{
    const auto roundTrip = [&] { return run({"--e2eecloudtest", cloud.url()}); };
    EXPECT_EQ(roundTrip(), 0);
    EXPECT_EQ(lines.last(), "✅ e2eecloudtest PASSED (11 checks)");

    // Each failure strikes at a different stage: the push is not confirmed, the pull brings
    // nothing, or the sync request itself fails.
    tamperWith("results", [](QJsonArray& results) { results = {}; });
    EXPECT_EQ(roundTrip(), 1);
    EXPECT_THAT(lines, Contains("  ✗ server accepted vault + envelope"));
    tamperWith("records", [](QJsonArray& records) { records = {}; });
    EXPECT_EQ(roundTrip(), 1);
    EXPECT_THAT(lines, Contains("  ✗ device B pulls vault + note"));
    // Without this, the emptied records would still be in play during the next failure.
    cloud.tamper = {};
    failRequests("/api/sync");
    EXPECT_EQ(roundTrip(), 1);
    EXPECT_THAT(lines, Contains("  ✗ network/server error: http(500, injected fault)"));
    // One look is enough for all four runs, since an account left behind by any of them would
    // still be here.
    EXPECT_TRUE(cloud.accounts.isEmpty());

    // When only the deletion fails, the other ten checks pass and the run still counts as failed.
    failRequests("/api/account/delete");
    EXPECT_EQ(roundTrip(), 1);
    EXPECT_THAT(lines.mid(11), ElementsAre("  ✗ throwaway account cleaned up", "❌ e2eecloudtest FAILED (1 of 11)"));
}

TEST_F(CloudModes, SeedingReportsWhatTheServiceHasAccepted)
{
    EXPECT_EQ(seed(), 0);
    // The kinds add up, 8 + 5 + 4 + 8 = 25, and on a new account the cursor reaches the same
    // number.
    EXPECT_THAT(lines,
        ElementsAre("registered new account: seed@penvar.example",
            "pushed 25 records (8 event, 5 note, 4 notebook, 8 todo) → server cursor 25",
            "✅ seeded seed@penvar.example — sign in with email + password, no E2EE required"));
    cloud.accounts["seed@penvar.example"].store({{"kind", "todo"}, {"id", "t1"}, {"updated", 9e9}});
    EXPECT_EQ(seed(), 0) << "a stale record is no failure";
    EXPECT_EQ(lines.first(), "account already existed → logged in: seed@penvar.example");

    tamperWith("results", [](QJsonArray& results) {
        results.removeLast();
        results[0] = QJsonObject{{"status", "refused"}, {"record", results.at(0)[u"record"]}};
    });
    EXPECT_EQ(seed(), 1);
    EXPECT_EQ(lines.last(), "FAILED /api/sync push: 2 of 25 records were not accepted");
    // The connection breaks before a whole answer arrives, so the message has no status to report,
    // only "transport".
    failRequests("/", StandInCloud::Fault::droppedRequest);
    EXPECT_EQ(seed(), 1);
    EXPECT_THAT(lines, ElementsAre("FAILED to register or login seed@penvar.example: transport"));
}

TEST_F(CloudModes, SeedingHidesItsPasswordFromTheProcessList)
{
    // Holding the answer keeps the program running and waiting while its command line is read from
    // /proc.
    failRequests("/", StandInCloud::Fault::heldAnswer);
    ChildProcess program(ChildProcess::penvar(), {"--seedcloud", cloud.url(), "seed@penvar.example", "hunter22"});
    ASSERT_TRUE(waitUntil([&] { return cloud.holdsAnswers(); }));
    QFile commandLine(QString("/proc/%1/cmdline").arg(program.processId()));
    ASSERT_TRUE(commandLine.open(QIODevice::ReadOnly));
    const QByteArray shown = commandLine.readAll();
    // The address must still be there, which shows that the arguments were really read and only
    // the password is gone.
    EXPECT_TRUE(shown.contains("seed@penvar.example") && !shown.contains("hunter22"));
    // The service acts on a held request at once, so it already has the password, which must have
    // arrived whole.
    EXPECT_EQ(cloud.accounts["seed@penvar.example"].password, "hunter22");
}

} // namespace
} // namespace penvar
