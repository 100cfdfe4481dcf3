#include "base/coalesced_call.h"

#include <utility>

namespace tallyn {

CoalescedCall::CoalescedCall(QObject &owner, std::function<void()> call) : m_owner(owner), m_call(std::move(call))
{
}

void CoalescedCall::request()
{
    if (m_queued)
        return;
    m_queued = true;
    // Queued on the owner: its end drops the call together with this member.
    QMetaObject::invokeMethod(
        &m_owner,
        [this] {
            if (!m_queued)
                return;
            // Cleared first, so that a request from inside the call queues
            // the next one.
            m_queued = false;
            m_call();
        },
        Qt::QueuedConnection);
}

} // namespace tallyn
