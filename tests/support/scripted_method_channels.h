#pragma once

#include "platform/method_channel.h"

#include <QCoroTimer>

#include <chrono>
#include <map>

namespace tallyn::test {

// Method channels whose host side the test plays. Like a real host, the host
// answers on a later turn of the event loop; a channel the host has no
// handler for fails with MethodChannelError::Kind::notImplemented, as the
// shipped host does for every channel.
class ScriptedMethodChannels final : public MethodChannels {
public:
    // The host's answer to a call from the application; may throw.
    using HostHandler = std::function<QVariant(const QString &method, const QVariant &arguments)>;

    QCoro::Task<QVariant> invokeMethod(
        const QString &channel, const QString &method, const QVariant &arguments = {}) override
    {
        ++m_invocations;
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        const auto host = m_hostHandlers.find(channel);
        if (host == m_hostHandlers.end())
            throw MethodChannelError(MethodChannelError::Kind::notImplemented,
                QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel));
        co_return host->second(method, arguments);
    }

    void setMethodCallHandler(const QString &channel, Handler handler) override
    {
        if (handler)
            m_appHandlers[channel] = std::move(handler);
        else
            m_appHandlers.erase(channel);
    }

    void setHostHandler(const QString &channel, HostHandler handler) { m_hostHandlers[channel] = std::move(handler); }

    // A call from the host to the application's handler on the channel.
    QVariant callFromHost(const QString &channel, const QString &method, const QVariant &arguments = {})
    {
        const auto app = m_appHandlers.find(channel);
        if (app == m_appHandlers.end())
            throw MethodChannelError(MethodChannelError::Kind::notImplemented,
                QStringLiteral("No handler for method %1 on channel %2").arg(method, channel));
        return app->second(method, arguments);
    }

    bool hasAppHandler(const QString &channel) const { return m_appHandlers.contains(channel); }
    int invocations() const { return m_invocations; }

private:
    std::map<QString, Handler> m_appHandlers;
    std::map<QString, HostHandler> m_hostHandlers;
    int m_invocations = 0;
};

} // namespace tallyn::test
