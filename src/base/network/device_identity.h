#pragma once

#include "base/network/api_client.h"
#include "base/network/shared_outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tallyn {

class SecretStore;

// The installation's stable, opaque identifier, sent with every request as
// "X-Tallyn-Device". It is the SHA-256 digest of a fixed salt and a random
// seed kept in the secure store, so it survives restarts and never reveals
// the seed. The stored seed never changes: when the store cannot read it, the
// run goes by an identity of its own that is never stored.
class DeviceIdentity {
public:
    static constexpr const char *seedKey = "tallyn.device.seed";

    explicit DeviceIdentity(SecretStore &store);
    DeviceIdentity(const DeviceIdentity &) = delete;
    DeviceIdentity &operator=(const DeviceIdentity &) = delete;

    // 64 lowercase hexadecimal digits; never fails. Computed once per run;
    // calls that overlap before it is known share one computation, and so
    // one seed.
    QCoro::Task<QString> id();

    // The identifier that a seed gives.
    static QString identifierForSeed(const QString &seed);

private:
    QCoro::Task<> compute(std::shared_ptr<SharedOutcome<QString>> outcome);

    SecretStore &m_store;
    std::optional<QString> m_id;
    std::shared_ptr<SharedOutcome<QString>> m_pending;
};

// The per-device request headers, in order: "X-Tallyn-Device" with the
// identifier and "X-Tallyn-Device-Name" with "Mac" (the name the server
// expects of this client).
HeaderProvider deviceHeaderProvider(DeviceIdentity &identity);

} // namespace tallyn
