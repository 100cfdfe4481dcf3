#pragma once

#include <QObject>

#include <functional>

namespace tallyn {

// A call that runs at most once per turn of the event loop, however often it
// is requested in that turn: the first request queues it for the next turn,
// later ones join that call. A request made while the call runs queues one
// more. It is a member of its owner, whose life bounds the call's: once the
// owner is gone, nothing runs.
//
// Models use it to rebuild once after a burst of notifications (a save that
// commits twice, a store and a session that both notify).
class CoalescedCall {
public:
    CoalescedCall(QObject &owner, std::function<void()> call);
    CoalescedCall(const CoalescedCall &) = delete;
    CoalescedCall &operator=(const CoalescedCall &) = delete;

    // Queues the call unless one is queued already.
    void request();
    // Drops the queued call, for an owner that has just done the work itself.
    void cancel() { m_queued = false; }
    bool isQueued() const { return m_queued; }

private:
    QObject &m_owner;
    std::function<void()> m_call;
    bool m_queued = false;
};

} // namespace tallyn
