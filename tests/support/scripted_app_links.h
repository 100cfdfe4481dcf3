#pragma once

#include "platform/app_links.h"

#include <map>

namespace tallyn::test {

// A link stream that the test drives: open() hands a link to every listener,
// fail() reports a stream error to them.
class ScriptedAppLinks final : public AppLinks {
public:
    LinkSubscription listen(LinkHandler onLink, ErrorHandler onError) override
    {
        const int id = m_nextId++;
        m_listeners.emplace(id, Listener {std::move(onLink), std::move(onError)});
        return LinkSubscription([this, id] { m_listeners.erase(id); });
    }

    void open(const QUrl &link)
    {
        const auto listeners = m_listeners;
        for (const auto &[id, listener] : listeners)
            listener.onLink(link);
    }
    void open(const QString &link) { open(QUrl(link)); }

    void fail(const QString &error)
    {
        const auto listeners = m_listeners;
        for (const auto &[id, listener] : listeners)
            listener.onError(error);
    }

    int listenerCount() const { return int(m_listeners.size()); }

private:
    struct Listener {
        LinkHandler onLink;
        ErrorHandler onError;
    };
    std::map<int, Listener> m_listeners;
    int m_nextId = 0;
};

} // namespace tallyn::test
