#pragma once

#include "platform/app_links.h"

#include <QList>
#include <QUrl>

#include <map>
#include <memory>

namespace tallyn {

// Links reach the program as its command-line argument or from a second
// launch; the host hands each one to `deliver`. Links that arrive while
// nobody listens (the one the program was started with, or one forwarded
// during start-up) are kept and handed to the first listener, each once.
class LinuxAppLinks final : public AppLinks {
public:
    LinuxAppLinks();
    ~LinuxAppLinks() override;

    LinkSubscription listen(LinkHandler onLink, ErrorHandler onError) override;

    void deliver(const QUrl &link);

private:
    struct Listeners;

    // Shared with the subscriptions, which may outlive this stream.
    std::shared_ptr<Listeners> m_listeners;
    QList<QUrl> m_pending;
};

} // namespace tallyn
