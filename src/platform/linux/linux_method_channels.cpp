/*
 * Refuses calls from the application and files its handlers by channel name.
 */
#include "platform/linux/linux_method_channels.h"

namespace tallyn {

QCoro::Task<QVariant> LinuxMethodChannels::invokeMethod(const QString &channel, const QString &method, const QVariant &)
{
    throw MethodChannelError(MethodChannelError::Kind::notImplemented,
        QStringLiteral("No handler for %1 on the channel %2").arg(method, channel));
    // Never reached, but it makes the function a coroutine, so the error surfaces when the task is
    // awaited.
    co_return QVariant();
}

void LinuxMethodChannels::setMethodCallHandler(const QString &channel, Handler handler)
{
    if (handler)
        m_handlers[channel] = std::move(handler);
    else
        m_handlers.erase(channel);
}

} // namespace tallyn
