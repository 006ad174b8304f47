#include "Figure.h"

#include "app/MainWindow.h"
#include "support/CloudDevice.h"
#include "support/Ui.h"
#include "ui/kit/EventHook.h"

namespace penvar {
namespace {

constexpr int noteCount = 10'000;
constexpr Target firstSync{.milliseconds = 2000};

/// A device with a vault and many notes that no account has seen yet. The service runs on the same thread, so its work
/// counts towards every figure.
struct FullDevice {
    FullDevice()
    {
        device.signIn("earlier@penvar.example");
        device.encrypt();
        device->logoutCloud();
        fillWithNotes(device->db, noteCount);
        device->reloadContentFromDB();
    }

    StandInCloud cloud;
    CloudDevice device{cloud};
};

void requireSynced(benchmark::State& state, CloudDevice& device)
{
    if (device->cloudStatus().state != DAVSyncStatus::State::ok || device->notes.size() < noteCount)
        state.SkipWithError("the sync did not work");
}

const Figure upload(
    "cloud/first sealed sync of 10,000 notes, up", firstSync,
    [](benchmark::State& state) {
        FullDevice full;
        for (auto _ : state)
            full.device.signIn();
        requireSynced(state, full.device);
    },
    1);

const Figure download(
    "cloud/first sealed sync of 10,000 notes, down", firstSync,
    [](benchmark::State& state) {
        FullDevice full;
        full.device.signIn();
        CloudDevice second(full.cloud);
        second.signIn();
        for (auto _ : state)
            second.unlock();
        requireSynced(state, second);
    },
    1);

/// Polls behind the real window, with the clock standing still: the status shows the minute of the last sync.
Figure::Body emptyPolls(bool countsPaints)
{
    return [countsPaints](benchmark::State& state) {
        FullDevice full;
        CloudDevice& device = full.device;
        device.now = systemTime();
        device.signIn();
        device->view = AppView::notes;
        const auto window = Ui::show(new MainWindow(device.state()), {1240, 820});
        finish(device->refreshCloudAccount());
        settle();

        int paints = 0;
        QObject owner;
        onEvent(&owner, qApp, {QEvent::Paint}, [&](QEvent&) { ++paints; });
        device->cloudAutoSyncEnabled = true;
        for (auto _ : state) {
            device->pollCloud();
            device.waitForSync();
            settle();
        }
        requireSynced(state, device);
        if (countsPaints) {
            state.counters["value"] = paints;
            state.SetLabel("");
        }
    };
}

const Figure poll("cloud/an empty poll among 10,000 notes", {}, emptyPolls(false), 20);
const Figure pollPaints("cloud/widgets repainted by 20 empty polls (must be 0)", {}, emptyPolls(true), 20);

} // namespace
} // namespace penvar
