#include "base/network/device_identity.h"

#include "platform/secure_store.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrl>

#include <utility>

namespace tallyn {

namespace {

// Prefixed to the seed before hashing. Every identifier depends on it: it
// must never change.
constexpr char salt[] = "tallyn-device:";
static_assert(sizeof salt - 1 == 14);

QString newSeed()
{
    quint8 bytes[16];
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes), sizeof bytes / sizeof(quint32));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes).toHex());
}

} // namespace

DeviceIdentity::DeviceIdentity(SecretStore &store) : m_store(store)
{
}

QCoro::Task<QString> DeviceIdentity::id()
{
    // A copy: QCoro moves from a non-const lvalue that is co_returned.
    if (m_id)
        co_return QString(*m_id);
    const std::shared_ptr<SharedOutcome<QString>> outcome
        = joinOrStart(m_pending, [this](std::shared_ptr<SharedOutcome<QString>> started) { compute(started); });
    co_return co_await *outcome;
}

QCoro::Task<> DeviceIdentity::compute(std::shared_ptr<SharedOutcome<QString>> outcome)
{
    // Only a store that answered "no seed" gets a new one. A seed that is
    // there but could not be read (the keyring stays locked) is never
    // replaced: this run goes by an identity of its own, kept in memory.
    bool readable = true;
    std::optional<QString> seed;
    try {
        seed = co_await m_store.read(QString::fromLatin1(seedKey));
    } catch (...) {
        readable = false;
    }
    if (!readable || !seed || seed->isEmpty()) {
        seed = newSeed();
        // A seed that cannot be stored still serves this run; the next run
        // makes another.
        if (readable) {
            try {
                co_await m_store.write(QString::fromLatin1(seedKey), *seed);
            } catch (...) {
            }
        }
    }
    m_id = identifierForSeed(*seed);
    m_pending.reset();
    outcome->setValue(*m_id);
}

QString DeviceIdentity::identifierForSeed(const QString &seed)
{
    const QByteArray input = QByteArray(salt) + seed.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex());
}

HeaderProvider deviceHeaderProvider(DeviceIdentity &identity)
{
    return [&identity]() -> QCoro::Task<HttpHeaders> {
        const QString id = co_await identity.id();
        co_return HttpHeaders {
            {"X-Tallyn-Device", id.toLatin1()},
            {"X-Tallyn-Device-Name", QUrl::toPercentEncoding(QStringLiteral("Mac"))},
        };
    };
}

} // namespace tallyn
