/*
 * Runs the tests inside a sandbox and one Qt application, and resets language and theme before
 * each test.
 */
#include "support/Sandbox.h"

#include "model/Language.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace penvar;

namespace {

/// Gives each test the process-wide values that a fresh process has.
class FreshProcess : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        LocState::effective = Loc::de;
        setTheme(Theme());
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Built before the application, and so destroyed after it.
    const Sandbox sandbox;
    const QApplication application(argc, argv);
    // The list of listeners takes ownership, so googletest deletes the object.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
    return RUN_ALL_TESTS();
}
