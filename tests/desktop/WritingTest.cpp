#include "support/Desktop.h"
#include "support/Wait.h"

namespace penvar {
namespace {

TEST(Writing, TextTypedJustBeforeQuittingIsInTheStore)
{
    // The menu's shortcut, and the window manager's.
    for (const char* quit : {"ctrl+q", "alt+F4"}) {
        Desktop desktop;
        const auto program = desktop.start();
        // In one burst, from another screen.
        desktop.xdotool({"key", "ctrl+2", "ctrl+n", "type", "--delay", "1", "--args", "1", "Last words", "key", quit});
        ASSERT_EQ(program->result(), 0) << program->readAllStandardError().toStdString();
        EXPECT_EQ(desktop.storedNotes().first().body, "# Neue Notiz\n\nLast words") << quit;
    }
}

} // namespace
} // namespace penvar
