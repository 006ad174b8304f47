/*
 * Lets three devices work at random on one account and checks that they end with equal stores.
 * Every local edit is remembered by its time, which gives an expectation of the winners that is
 * independent of the sync code. A seeded generator decides which device acts, what it does and
 * which requests fail. Once the faults are switched off, a few rounds of syncing must bring all
 * stores together, with no plain text on the service.
 */
#include "support/CloudFixture.h"

#include <gmock/gmock.h>

#include <random>

namespace penvar {
namespace {

/// Three devices with skewed clocks edit, delete and sync at random over a bad network. Half-way through, one of them
/// encrypts the account, and the others unlock when they get round to it.
class CloudConvergence : public CloudFixture, public testing::WithParamInterface<int> {
protected:
    using Key = std::pair<QString, QString>;

    // The limit must be above 0, as it is the divisor.
    int below(qsizetype limit) { return int(m_random() % limit); }

    void misbehave()
    {
        cloud.fault = [this](const CloudService::Request&) {
            constexpr std::array faults{Fault::droppedRequest, Fault::lostAnswer, Fault::serverError};
            // About 3 requests in 10 fail, with the kind of fault drawn evenly from the three.
            return below(10) < 3 ? faults[below(faults.size())] : Fault::none;
        };
    }

    void edit(CloudDevice& device)
    {
        // The counter makes each text unique, and the word in front is what the search for leaked
        // plain text looks for.
        const QString text = QString("secret %1").arg(++m_edits);
        const QStringList notes = device->filteredNoteIDs();
        const QList<Todo> todos = device->todos();
        const int choice = notes.isEmpty() || todos.isEmpty() ? 0 : below(10);
        if (choice == 0) {
            // Dropping the first 7 characters turns "secret 12" into the id "12", so the id never
            // contains the word searched for.
            ASSERT_TRUE(device->db.upsertNote(
                {.id = text.sliced(7), .title = text, .notebookID = "nb-arbeit", .updated = *device.now}, m_edits));
            ASSERT_TRUE(device->addTodo({.text = text}));
            // The note went straight into the database, so the app's own lists must be read again.
            device->reloadContentFromDB();
        } else if (choice == 1) {
            ASSERT_TRUE(device->deleteNote(notes[below(notes.size())]));
        } else if (choice == 2) {
            ASSERT_TRUE(device->deleteTodo(todos[below(todos.size())].id));
        } else if (choice < 5) {
            Todo todo = todos[below(todos.size())];
            todo.text = text;
            ASSERT_TRUE(device->updateTodo(todo));
        } else {
            device->selectedNoteID = notes[below(notes.size())];
            device->updateSelectedBody(text);
            // The new body must be in the database before the unsent records are read below.
            device->flushNotePersist();
        }
        const QList<CloudRecord> unsent = device->db.dirtyCloudRecords().value();
        for (const CloudRecord& record : unsent)
            remember(record);
    }

    /// Edits tie when two slow clocks both fall back on the row's time. Then either may win.
    void remember(const CloudRecord& record)
    {
        // A later time replaces the list, an equal one joins it and an earlier one is ignored.
        // After 5 and 7 only the edit of 7 is left, and a 6 changes nothing.
        QList<CloudRecord>& newest = m_newest[{record.kind, record.id}];
        if (!newest.isEmpty() && newest.first().updated < record.updated)
            newest.clear();
        if (newest.isEmpty() || newest.first().updated == record.updated)
            newest += record;
    }

    static QMap<Key, CloudRecord> rows(CloudDevice& device)
    {
        EXPECT_THAT(*device->db.dirtyCloudRecords(), testing::IsEmpty());
        // Marking everything as unsent makes the query return the whole store. The device is left
        // with all its rows unsent, so this belongs after the last sync.
        EXPECT_TRUE(device->db.markAllContentDirty());
        QMap<Key, CloudRecord> all;
        const QList<CloudRecord> records = device->db.dirtyCloudRecords().value();
        for (const CloudRecord& record : records)
            all[{record.kind, record.id}] = record;
        return all;
    }

    void expectNewestEdits(const QMap<Key, CloudRecord>& rows)
    {
        for (const auto& [key, newest] : m_newest.asKeyValueRange()) {
            const bool mayBeGone = std::ranges::any_of(newest, &CloudRecord::deleted);
            // A row that exists must equal one of its newest edits. It may be missing only if one
            // of these was a deletion.
            EXPECT_TRUE(rows.contains(key) ? newest.contains(rows[key]) : mayBeGone) << key.second.toStdString();
        }
    }

    CloudDevice c{cloud, start};
    const std::array<CloudDevice*, 3> devices{&a, &b, &c};

private:
    std::mt19937 m_random{unsigned(GetParam())};
    int m_edits = 0;
    QMap<Key, QList<CloudRecord>> m_newest;
};

TEST_P(CloudConvergence, EndsWithEqualStoresTheNewestEditsAndNoPlainText)
{
    constexpr int steps = 200;
    // The clocks follow the order of devices: A is right, B is 40.25 ahead and C 3600.5 behind.
    constexpr std::array<Timestamp, 3> skews{0, 40.25, -3600.5};
    for (CloudDevice* device : devices)
        device->signIn();
    bool leaked = false;
    bool hadVault = false;
    cloud.tamper = [&](const CloudService::Request& request, auto&) {
        // hadVault still has its value from the previous request, so the request that brings the
        // vault is itself exempt.
        leaked |= hadVault && request.body.contains("secret ");
        hadVault = !account().record("vault", "default").isEmpty();
    };
    // Faults start only now, so that all three sign-ins succeed.
    misbehave();

    for (int step = 0; step < steps; ++step) {
        const int index = below(devices.size());
        CloudDevice& device = *devices[index];
        device.now = start + step + skews[index];
        if (step == steps / 2) {
            device.encrypt();
        } else if (device->e2eeState() == E2EEState::locked && below(5) == 0) {
            device.unlock();
        } else if (below(2) == 0) {
            edit(device);
        } else {
            auto sync = device->syncCloud();
            // In a third of the cases an edit falls into a running sync, which must not lose it or
            // mark it as sent.
            if (below(3) == 0)
                edit(device);
            // Syncs may fail here because of the faults or a locked device, so the result is
            // ignored.
            finish(std::move(sync));
        }
    }

    cloud.fault = {};
    for (int round = 0; round < 3; ++round) {
        for (CloudDevice* device : devices) {
            // A device that is still locked cannot sync. It is unlocked here and catches up in the
            // next round.
            if (!device->sync())
                device->unlock();
        }
    }
    const auto settled = rows(a);
    EXPECT_TRUE(rows(b) == settled);
    EXPECT_TRUE(rows(c) == settled);
    expectNewestEdits(settled);
    EXPECT_THAT(plainRecords(), testing::IsEmpty());
    EXPECT_FALSE(leaked);
}

// The end of the range is excluded, so the seeds are 1 to 4.
INSTANTIATE_TEST_SUITE_P(Seeds, CloudConvergence, testing::Range(1, 5));

} // namespace
} // namespace penvar
