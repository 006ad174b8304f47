#include "platform/Product.h"
#include "state/ScratchState.h"
#include "tools/Checks.h"
#include "tools/CloudModes.h"

#include <QCoreApplication>

namespace penvar::CloudTest {

namespace {

/// Signed in to the test account, if that works, and syncing only when it is told to.
class Device : public ScratchState {
public:
    Device(const QString& tag, const QString& baseURL)
        : ScratchState("penvar-cloudtest-" + tag)
    {
        state.cloudAutoSyncEnabled = false;
        state.loadOrSeed();
        for (const bool registering : {true, false}) {
            if (!QCoro::waitFor(
                    state.connectCloud(baseURL, Product::testEmail(), Product::testPassword(), registering)))
                break;
        }
        // The test account is synced in the clear, as its checks read what the service holds.
        waitWhileSyncing();
        if (state.awaitsEncryptionChoice() && !state.syncUnencrypted())
            waitWhileSyncing();
    }

    /// A sync that is asked for during another would be dropped.
    void waitWhileSyncing()
    {
        while (state.isCloudSyncing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    void sync() { QCoro::waitFor(state.syncCloud()); }

    bool hasNote(const QString& id, const QString& title) const
    {
        const Note* note = state.notes.find(id);
        return note && note->title == title;
    }
};

} // namespace

bool run(const QString& baseURL)
{
    if (Product::testEmail().isEmpty() || Product::testPassword().isEmpty()) {
        printLine("FAILED: PENVAR_TEST_EMAIL and PENVAR_TEST_PASSWORD must name the test account");
        return false;
    }
    const QString stamp = QString::number(static_cast<qint64>(systemTime()));
    const QString title = "CloudTest " + stamp;
    const QString editedTitle = "Edited-by-B " + stamp;
    Checks checks;

    Device a("A", baseURL);
    checks.check(a.state.cloudEmail().has_value(), "device A signed in");
    a.state.createNote();
    const QString noteID = a.state.selectedNoteID();
    a.state.updateNoteTitle(noteID, title);
    a.sync();
    const DAVSyncStatus status = a.state.cloudStatus();
    checks.check(status.state == DAVSyncStatus::State::ok, "device A sync ok (" + status.message() + ")");

    Device b("B", baseURL);
    b.sync();
    const bool received = b.hasNote(noteID, title);
    checks.check(received, "device B received A's new note");

    a.state.deleteNote(noteID);
    a.sync();
    b.sync();
    // A note that never arrived cannot show that its deletion did.
    checks.check(received && !b.state.notes.contains(noteID), "device B saw the deletion (tombstone)");

    if (const QString targetID = b.state.notes.firstID(); !targetID.isEmpty()) {
        b.state.updateNoteTitle(targetID, editedTitle);
        b.sync();
        a.sync();
        checks.check(a.hasNote(targetID, editedTitle), "device A received B's edit (newest-wins)");
    }
    return checks.concludeWithCountLine("cloudtest");
}

} // namespace penvar::CloudTest
