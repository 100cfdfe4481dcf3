/*
 * Funnels text from links and from the host channel into one callback. Links go through onUri and
 * textFromUri, channel calls and the initial answer go straight to deliver, and deliver alone
 * decides whether a text is passed on. Both listeners capture this, so dispose, which the
 * destructor also runs, has to detach them before the object goes.
 */
#include "features/sms/share_receiver.h"

#include "base/white_space.h"
#include "platform/clock.h"
#include "platform/method_channel.h"

#include <QPointer>

namespace tallyn {

namespace {

const QString shareChannel = QStringLiteral("tallyn/share");

constexpr qint64 repeatWindowMicros = 10'000'000;

// A query component decoded as HTML forms encode it: "+" stands for a space,
// then percent escapes of UTF-8 bytes.
QString decodeQueryComponent(QStringView encoded)
{
    QByteArray bytes = encoded.toUtf8();
    // This must come before the percent decoding, so that an escaped plus survives: "1%2B1+x"
    // becomes "1+1 x".
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

} // namespace

ShareReceiver::ShareReceiver(
    AppLinks &links, MethodChannels &channels, const Clock &clock, TextCallback onText, QObject *parent)
    : QObject(parent), m_channels(channels), m_clock(clock), m_onText(std::move(onText))
{
    m_channels.setMethodCallHandler(shareChannel, [this](const QString &method, const QVariant &arguments) {
        if (method == u"text" && arguments.typeId() == QMetaType::QString)
            deliver(arguments.toString());
        return QVariant();
    });
    // A failing stream keeps the subscription; later links still arrive.
    m_linkSubscription = links.listen([this](const QUrl &link) { onUri(link); }, [](const QString &) {});
}

ShareReceiver::~ShareReceiver()
{
    dispose();
}

QCoro::Task<> ShareReceiver::deliverInitialText()
{
    // The coroutine can outlive the receiver, so no member may be touched after the wait until
    // this pointer has been checked.
    const QPointer<ShareReceiver> self(this);
    QVariant answer;
    try {
        answer = co_await m_channels.invokeMethod(shareChannel, QStringLiteral("initialText"));
    } catch (const MethodChannelError &) {
        co_return;
    }
    // The receiver may have gone while the host was answering.
    if (self && answer.typeId() == QMetaType::QString)
        deliver(answer.toString());
}

void ShareReceiver::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_channels.setMethodCallHandler(shareChannel, {});
    m_linkSubscription.cancel();
}

std::optional<QString> ShareReceiver::textFromUri(const QUrl &link)
{
    if (link.scheme() != u"tallyn" || link.host() != u"add")
        return std::nullopt;
    // The query is kept encoded until it is split, so an escaped "&" stays inside its value:
    // "text=a%26b" gives "a&b". The views below point into this string.
    const QString query = link.query(QUrl::FullyEncoded);
    for (const QStringView pair : QStringView(query).split(u'&')) {
        const qsizetype equals = pair.indexOf(u'=');
        const QStringView key = equals < 0 ? pair : pair.first(equals);
        if (decodeQueryComponent(key) != u"text")
            continue;
        const QString text = trimWhiteSpace(equals < 0 ? QString() : decodeQueryComponent(pair.sliced(equals + 1)));
        // The first "text" key decides: a blank value ends the search even if another "text"
        // follows.
        if (text.isEmpty())
            return std::nullopt;
        return text;
    }
    return std::nullopt;
}

void ShareReceiver::onUri(const QUrl &link)
{
    if (const std::optional<QString> text = textFromUri(link))
        deliver(*text);
}

void ShareReceiver::deliver(const QString &text)
{
    if (m_disposed)
        return;
    const qint64 now = m_clock.nowMicros();
    // Only the last delivered text is compared, so A, B, A is delivered three times. A dropped
    // repeat doesn't renew the window: after a delivery at 0 s, a repeat at 9 s is dropped and one
    // at 11 s goes through.
    if (m_lastText == text && now - m_lastDeliveredAtMicros < repeatWindowMicros)
        return;
    // Recorded before the callback runs, so the same text arriving from within the callback is
    // already a repeat.
    m_lastText = text;
    m_lastDeliveredAtMicros = now;
    m_onText(text);
}

} // namespace tallyn
