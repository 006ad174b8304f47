#include "platform/SingleInstance.h"

#include "platform/TemporaryFolder.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <thread>

namespace penvar {
namespace {

using namespace std::chrono_literals;

/// Both instances live in this process. The running one answers only while the event loop turns, so it answers a
/// later start in another thread, and is as good as stopped for one in this thread.
struct SingleInstanceTest : testing::Test {
    SingleInstanceTest()
    {
        EXPECT_EQ(running.claim({}), SingleInstance::Role::first);
        running.onHandOver = [this](const QStringList& paths) { opened += paths; };
    }

    const TemporaryFolder folder;
    SingleInstance running{folder.path()};
    QStringList opened;
};

TEST_F(SingleInstanceTest, ALaterStartHandsItsFilesToTheRunningOne)
{
    std::atomic<std::optional<SingleInstance::Role>> role;
    std::thread later([&] { role = SingleInstance(folder.path()).claim({"/a.md", "/b.md"}); });
    EXPECT_TRUE(waitUntil([&] { return role.load().has_value(); }));
    later.join();
    EXPECT_EQ(role.load(), SingleInstance::Role::handedOver);
    EXPECT_EQ(opened, (QStringList{"/a.md", "/b.md"}));
}

TEST_F(SingleInstanceTest, FilesThatALaterStartGaveUpOnAreNotOpenedWhenTheRunningOneWakes)
{
    EXPECT_EQ(SingleInstance(folder.path(), 300ms).claim({"/a.md"}), SingleInstance::Role::unanswered);
    const QDeadlineTimer awake(1s);
    while (!awake.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
}

} // namespace
} // namespace penvar
