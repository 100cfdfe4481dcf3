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
// SecretStoreError. A keyring may answer a write with a dialog of its own
// (to create or unlock the keyring); once the user has cancelled or
// dismissed one, nothing more is kept in the run, so the dialog shows at
// most once.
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

    // Stops waiting for the writes the keyring has not answered yet (it may
    // be asking the user in a dialog, for as long as the user leaves it
    // open): each fails at once with SecretStoreError. When one was waiting,
    // what is written later in the run is not kept either: every later write
    // fails at once, without asking the keyring again. Does nothing when no
    // write waits.
    virtual void abandonWaitingWrites() = 0;
};

} // namespace tallyn
