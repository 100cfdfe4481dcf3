#pragma once

#include "platform/app_links.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace tallyn {

class Clock;
class MethodChannels;

// Hands message text that reaches the application from outside to a callback,
// each text once. Text arrives as a link "tallyn://add?text=..." or over the
// channel "tallyn/share" ("text" calls from the host, or the answer to one
// "initialText" request). The same text arriving again within 10 seconds of
// its delivery, by either way, is dropped. Texts are never logged.
class ShareReceiver : public QObject {
    Q_OBJECT

public:
    using TextCallback = std::function<void(const QString &text)>;

    // Starts listening to links and to the channel at once.
    ShareReceiver(
        AppLinks &links, MethodChannels &channels, const Clock &clock, TextCallback onText, QObject *parent = nullptr);
    ~ShareReceiver() override;

    // Asks the host once for the text the application was started with. A
    // host without a handler on the channel, or one that reports an error,
    // counts as having none.
    QCoro::Task<> deliverInitialText();

    // Stops listening: the channel is left without a handler and the link
    // subscription is cancelled. Nothing is delivered afterwards.
    void dispose();

    // The trimmed "text" query value of a "tallyn://add" link; none for any
    // other link, or when the value is missing or blank.
    static std::optional<QString> textFromUri(const QUrl &link);

private:
    void onUri(const QUrl &link);
    void deliver(const QString &text);

    MethodChannels &m_channels;
    const Clock &m_clock;
    TextCallback m_onText;
    LinkSubscription m_linkSubscription;
    bool m_disposed = false;
    std::optional<QString> m_lastText;
    qint64 m_lastDeliveredAtMicros = 0; // when m_lastText was delivered
};

} // namespace tallyn
