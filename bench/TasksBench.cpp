/*
 * Times the tasks screen with 2,000 tasks: building and showing it anew in each iteration, and
 * clicking a checkbox in a window that stays open.
 */
#include "Figure.h"

#include "screens/tasks/TaskCard.h"
#include "screens/tasks/TaskRows.h"
#include "screens/tasks/TasksView.h"
#include "support/TestState.h"
#include "support/Ui.h"

namespace penvar {

namespace {

void addTasks(AppState& state, int count)
{
    QList<Todo> todos;
    for (int i = 0; i < count; ++i) {
        todos << Todo{.id = QString("todo-%1").arg(i),
            .text = QString("Aufgabe Nummer %1 mit einem gewöhnlich langen Text").arg(i),
            .group = TodoGroup(i % 7),
            .due = QString("KW %1").arg(i % 52),
            .tag = "arbeit"};
    }
    state.todos = todos;
}

const Figure showTasks("tasks/showing 2,000", {.milliseconds = 30}, [](benchmark::State& run) {
    TestState app;
    addTasks(app.state(), 2000);
    for (auto _ : run)
        Ui::show(new TasksView(app.state()), {990, 740});
});

const Figure toggleTask("tasks/toggling one of 2,000", {.milliseconds = 8}, [](benchmark::State& run) {
    TestState app;
    addTasks(app.state(), 2000);
    const auto window = Ui::show(new TasksView(app.state()), {990, 740});
    auto* rows = Ui::find<TaskRows>("tasks Heute");
    // Asks for the rectangle anew, so the click meets whichever task is in the first row by then.
    for (auto _ : run)
        Ui::click(rows, TaskCard::checkboxRect(rows->rowRect(0)).center());
});

} // namespace

} // namespace penvar
