#pragma once

#include "platform/method_channel.h"

#include <map>

namespace tallyn {

// The host's side of the named channels. The Linux host answers no method on
// any channel (in particular none on "tallyn/share": shared text arrives as
// a link), so every call from the application fails as not implemented. The
// application's handlers are kept per channel; the host sends no calls.
class LinuxMethodChannels final : public MethodChannels {
public:
    QCoro::Task<QVariant> invokeMethod(
        const QString &channel, const QString &method, const QVariant &arguments) override;
    void setMethodCallHandler(const QString &channel, Handler handler) override;

    bool hasHandler(const QString &channel) const { return m_handlers.count(channel) > 0; }

private:
    std::map<QString, Handler> m_handlers;
};

} // namespace tallyn
