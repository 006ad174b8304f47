#include "Figure.h"

#include "app/MainWindow.h"
#include "support/CloudDevice.h"
#include "support/ScriptedServer.h"
#include "support/Ui.h"
#include "ui/kit/EventHook.h"

#include <QThread>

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

/// A figure of this process's memory in /proc/self/status, such as "VmRSS" or the peak "VmHWM", in MiB.
double ownMebibytes(const QByteArray& field)
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    throw std::runtime_error("no " + field.toStdString() + " in /proc/self/status");
}

/// A server that sends a sync answer for ever, on a thread of its own as a server elsewhere would be.
class EndlessServer {
public:
    EndlessServer()
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        onItsThread([this] {
            m_server = std::make_unique<ScriptedServer>([](const HttpRequest&) {
                return std::optional<QByteArray>("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                                 "Transfer-Encoding: chunked\r\n\r\n1\r\n[\r\n");
            });
            m_server->endlessly = "10000\r\n" + QByteArray(1 << 16, ' ') + "\r\n";
            m_server->endsAfter = std::numeric_limits<qint64>::max();
        });
    }

    ~EndlessServer()
    {
        onItsThread([this] { m_server.reset(); });
        m_thread.quit();
        m_thread.wait();
    }

    QString url() const { return m_server->url().toString(); }

private:
    void onItsThread(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<ScriptedServer> m_server;
};

/// How far the memory rises above where it stood while a server sends a sync answer that never ends.
const Figure endlessAnswer(
    "cloud/peak memory while a sync answer never ends", {},
    [](benchmark::State& state) {
        EndlessServer server;
        CloudClient client(server.url());
        double rise = 0;
        for (auto _ : state) {
            QFile peak("/proc/self/clear_refs");
            if (!peak.open(QIODevice::WriteOnly) || peak.write("5") != 1)
                state.SkipWithError("the peak cannot be reset");
            peak.close();
            const double before = ownMebibytes("VmRSS");
            try {
                finish(client.sync("token", 0));
                state.SkipWithError("the answer was taken");
            } catch (const CloudError& error) {
                if (error.summary() != "too large(127.0.0.1)")
                    state.SkipWithError(qPrintable(error.summary()));
            }
            rise = ownMebibytes("VmHWM") - before;
        }
        state.counters["value"] = rise;
        state.SetLabel("MiB");
    },
    1);

} // namespace
} // namespace penvar
