#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tallyn {

// The outcome of one task that any number of coroutines await
// together: each `co_await` yields the same value, or rethrows the same
// exception. Awaiting after the outcome is known does not suspend.
//
// Waiters are resumed in the order they began to wait, inside the call that
// settles the outcome. Every caller runs on the one UI thread, so no lock is
// needed.
template <typename T> class SharedOutcome {
public:
    bool isSettled() const { return m_value.has_value() || m_error; }

    void setValue(T value)
    {
        m_value = std::move(value);
        resumeWaiters();
    }

    void setError(std::exception_ptr error)
    {
        m_error = std::move(error);
        resumeWaiters();
    }

    auto operator co_await() noexcept
    {
        struct Awaiter {
            SharedOutcome *outcome;
            bool await_ready() const noexcept { return outcome->isSettled(); }
            void await_suspend(std::coroutine_handle<> waiter) { outcome->m_waiters.push_back(waiter); }
            T await_resume() const
            {
                if (outcome->m_error)
                    std::rethrow_exception(outcome->m_error);
                return *outcome->m_value;
            }
        };
        return Awaiter {this};
    }

private:
    void resumeWaiters()
    {
        // A resumed waiter may await this outcome again or start new work;
        // it must see the list already emptied.
        std::vector<std::coroutine_handle<>> waiters = std::exchange(m_waiters, {});
        for (std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }

    std::optional<T> m_value;
    std::exception_ptr m_error;
    std::vector<std::coroutine_handle<>> m_waiters;
};

// The outcome of the work under way in `slot`; when there is none, a new
// outcome is put in the slot and handed to `start`, which begins the work.
// The work settles the outcome and empties the slot when it ends, perhaps
// before this returns; so callers await what this returns, not the slot.
template <typename T, typename Start>
std::shared_ptr<SharedOutcome<T>> joinOrStart(std::shared_ptr<SharedOutcome<T>> &slot, Start start)
{
    if (slot)
        return slot;
    auto outcome = std::make_shared<SharedOutcome<T>>();
    slot = outcome;
    start(outcome);
    return outcome;
}

} // namespace tallyn
