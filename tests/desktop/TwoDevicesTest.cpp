#include "support/Desktop.h"
#include "support/SignedIn.h"
#include "support/Wait.h"

#include <QElapsedTimer>

namespace penvar {
namespace {

/// One of two real programs signed in to one account, each on a display, in a home folder and with a keyring of its
/// own.
struct Device {
    Device(StandInCloud& cloud, const QString& token)
        : token(token)
    {
        signIn(desktop, bus, cloud, email, token, "1");
        program = desktop.start();
    }

    /// Whether the store holds what the service holds, with nothing left to send.
    bool inStepWith(const CloudService::Account& account) const
    {
        Database store(desktop.storePath(), Database::Mode::readOnly);
        return store.meta(MetaKey::cloudCursor) == QString::number(account.cursor())
            && store.dirtyCloudRecords().value_or(QList<CloudRecord>{{}}).isEmpty();
    }

    /// The ids of the notes in the order of the list.
    QStringList noteIDs() const
    {
        QStringList ids;
        const QList<NoteRow> rows = Database(desktop.storePath(), Database::Mode::readOnly).loadNoteRows().value();
        for (const NoteRow& row : rows)
            ids += row.note.id;
        return ids;
    }

    static inline const QString email = "ada@penvar.example";
    const QString token;
    Desktop desktop;
    SessionBus bus{desktop.environment};
    std::unique_ptr<ChildProcess> program;
};

void pause(std::chrono::milliseconds length)
{
    QElapsedTimer clock;
    clock.start();
    std::ignore = waitUntil([&] { return clock.elapsed() >= length.count(); }, length * 2);
}

TEST(TwoDevices, NotesMadeOnBothAtOnceAreAllKeptAndTheLastMadeStandsFirstOnBoth)
{
    using namespace std::chrono_literals;
    StandInCloud cloud;
    CloudService::Account& account = cloud.accounts[Device::email];
    Device a(cloud, "token-a");
    Device b(cloud, "token-b");
    ASSERT_TRUE(waitUntil([&] { return a.inStepWith(account) && b.inStepWith(account); }, 60s));
    const qsizetype before = a.noteIDs().size();

    // B cannot reach the service, and makes its note at the end of A's six.
    cloud.fault = [&](const CloudService::Request& request) {
        return request.token == b.token ? StandInCloud::Fault::droppedRequest : StandInCloud::Fault::none;
    };
    for (int index = 0; index < 6; ++index) {
        a.desktop.press("ctrl+n");
        pause(300ms);
    }
    b.desktop.press("ctrl+n");
    b.desktop.type("from B");
    ASSERT_TRUE(waitUntil([&] { return b.noteIDs().size() == before + 1 && a.inStepWith(account); }, 60s));
    const QString fromB = b.noteIDs().first();
    ASSERT_EQ(a.noteIDs().size(), before + 6);

    cloud.fault = {};
    ASSERT_TRUE(waitUntil([&] { return b.inStepWith(account) && a.inStepWith(account); }, 90s));
    EXPECT_EQ(a.noteIDs().size(), before + 7);
    EXPECT_EQ(b.noteIDs(), a.noteIDs());
    EXPECT_EQ(a.noteIDs().first(), fromB);
    EXPECT_TRUE(a.desktop.storedNotes().first().body.endsWith("from B"));
}

} // namespace
} // namespace penvar
