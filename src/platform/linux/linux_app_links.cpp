/*
 * Passes each link to the listeners in the order they subscribed, or queues it while there are
 * none; the next listen() empties that queue into its own handler before it returns.
 */
#include "platform/linux/linux_app_links.h"

namespace tallyn {

struct LinuxAppLinks::Listeners {
    struct Entry {
        LinkHandler onLink;
        ErrorHandler onError;
    };
    std::map<int, Entry> entries;
    int nextId = 0;
};

LinuxAppLinks::LinuxAppLinks() : m_listeners(std::make_shared<Listeners>())
{
}

LinuxAppLinks::~LinuxAppLinks() = default;

LinkSubscription LinuxAppLinks::listen(LinkHandler onLink, ErrorHandler onError)
{
    const int id = m_listeners->nextId++;
    m_listeners->entries.emplace(id, Listeners::Entry {onLink, std::move(onError)});
    // Held weakly, so a subscription cancelled after this object has gone finds nothing to erase.
    std::weak_ptr<Listeners> listeners = m_listeners;
    LinkSubscription subscription([listeners, id] {
        if (const auto alive = listeners.lock())
            alive->entries.erase(id);
    });
    // Emptied before the handler runs, so a listen() made inside it repeats no link.
    const QList<QUrl> pending = std::exchange(m_pending, {});
    for (const QUrl &link : pending)
        onLink(link);
    return subscription;
}

void LinuxAppLinks::deliver(const QUrl &link)
{
    if (m_listeners->entries.empty()) {
        m_pending.append(link);
        return;
    }
    // A listener may cancel its own or another subscription while it handles
    // the link; a cancelled one hears nothing more.
    std::vector<int> ids;
    for (const auto &[id, entry] : m_listeners->entries)
        ids.push_back(id);
    for (const int id : ids) {
        const auto found = m_listeners->entries.find(id);
        if (found == m_listeners->entries.end())
            continue;
        // Copied, since a handler that cancels itself erases the entry holding it while it still
        // runs.
        const LinkHandler onLink = found->second.onLink;
        onLink(link);
    }
}

} // namespace tallyn
