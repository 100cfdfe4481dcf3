#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

namespace tallyn {

// Listening to AppLinks until cancelled, at the latest when destroyed.
class LinkSubscription {
public:
    LinkSubscription() = default;
    explicit LinkSubscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) { }
    LinkSubscription(LinkSubscription &&other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) { }
    LinkSubscription &operator=(LinkSubscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    LinkSubscription(const LinkSubscription &) = delete;
    LinkSubscription &operator=(const LinkSubscription &) = delete;
    ~LinkSubscription() { cancel(); }

    void cancel()
    {
        if (auto cancelNow = std::exchange(m_cancel, {}))
            cancelNow();
    }

private:
    std::function<void()> m_cancel;
};

// Links under the application's own scheme, opened while it runs (from the
// command line of a second launch, for instance), as a stream on the UI thread.
class AppLinks {
public:
    static constexpr const char *serviceKey = "appLinks";

    using LinkHandler = std::function<void(const QUrl &link)>;
    using ErrorHandler = std::function<void(const QString &error)>;

    virtual ~AppLinks() = default;

    // Every link opened from now on goes to onLink, every failure of the
    // stream to onError, until the subscription is cancelled.
    virtual LinkSubscription listen(LinkHandler onLink, ErrorHandler onError) = 0;
};

} // namespace tallyn
