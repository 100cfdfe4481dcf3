#pragma once

#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <exception>
#include <functional>

namespace tallyn {

// Why a call to the host side of a channel failed.
class MethodChannelError : public std::exception {
public:
    enum class Kind {
        // The host has no handler on the channel, or it does not know the method.
        notImplemented,
        // The host's handler reported an error.
        platform,
    };

    MethodChannelError(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) { }

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    const char *what() const noexcept override
    {
        return m_kind == Kind::notImplemented ? "method not implemented on the host" : "host error";
    }

private:
    Kind m_kind;
    QString m_message;
};

// Named channels between the application and its native host: method calls
// in both directions, arguments and answers as QVariant (an invalid QVariant
// is the empty answer). Calls arrive on the UI thread.
class MethodChannels {
public:
    static constexpr const char *serviceKey = "methodChannels";

    // Answers a call from the host: its method and its arguments.
    using Handler = std::function<QVariant(const QString &method, const QVariant &arguments)>;

    virtual ~MethodChannels() = default;

    // Calls a method of the host on the channel and waits for its answer;
    // throws MethodChannelError when the host cannot answer.
    virtual QCoro::Task<QVariant> invokeMethod(
        const QString &channel, const QString &method, const QVariant &arguments = {})
        = 0;

    // Answers the host's calls on the channel from now on; an empty handler
    // leaves the channel without one, and the host's calls then fail.
    virtual void setMethodCallHandler(const QString &channel, Handler handler) = 0;
};

} // namespace tallyn
