#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace tallyn {

// A secure store that could not do what was asked (no keyring answers, the
// keyring is locked, access was refused). Carries no secret.
class SecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The platform's secure key-value store of short texts: the refresh token,
// the saved profile, the stored sign-in credentials, the switches and the
// device seed live here and nowhere else on disk. Keys are fixed texts
// beginning "tallyn.". Values are stored as given. Failures raise
// SecretStoreError.
class SecretStore {
public:
    static constexpr const char *serviceKey = "SecretStore";

    virtual ~SecretStore() = default;

    // The text under the key, none when the key holds nothing.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Stores or replaces the text.
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removes the key; removing an absent key is no error.
    virtual QCoro::Task<> remove(QString key) = 0;
};

} // namespace tallyn
