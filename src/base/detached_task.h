#pragma once

#include <qcoro/qcorotask.h>

#include <utility>

namespace tallyn {

// Runs a task that nobody awaits. Whatever it throws is dropped: a detached
// task has nobody to tell of its failure, and its failure must not end the
// program.
template <typename T> void startDetached(QCoro::Task<T> task)
{
    [](QCoro::Task<T> running) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (...) {
        }
    }(std::move(task));
}

} // namespace tallyn
