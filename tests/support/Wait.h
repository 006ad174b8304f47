#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace penvar {

/// Runs the event loop until the condition holds. The limit only ends a test that has already failed.
[[nodiscard]] bool waitUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(30));

/// Lets observers, layouts and deferred deletions catch up with what the test has just done.
void settle();

/// Runs the event loop until the task has ended, and gives its result or throws its exception.
template <typename T>
T finish(QCoro::Task<T> task)
{
    if (!waitUntil([&] { return task.isReady(); }, std::chrono::minutes(2)))
        throw std::runtime_error("the task did not end");
    return task.operator co_await().await_resume();
}

} // namespace penvar
