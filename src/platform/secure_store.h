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

// The keyring is refused for the rest of the run: the user cancelled or
// dismissed its dialog, or the caller stopped waiting for it, or an item it
// holds could not be read because it stays locked. Nothing more is read from
// it or written to it in the run.
class SecretStoreRefused final : public SecretStoreError {
public:
    using SecretStoreError::SecretStoreError;
};

// The platform's secure key-value store of short texts: the refresh token,
// the saved profile, the stored sign-in credentials, the switches and the
// device seed live here and nowhere else on disk. Keys are fixed texts
// beginning "tallyn.". Values are stored as given. Failures raise
// SecretStoreError.
//
// A keyring may answer a call with a dialog of its own (to create the
// keyring, or to unlock it for a write or for a read of an item it holds).
// The dialog shows at most once a run: once the user has cancelled or
// dismissed it, every later read and write of the run fails at once with
// SecretStoreRefused, and a removal changes nothing (what the keyring holds
// stays, as a locked keyring's own removal leaves it).
class SecretStore {
public:
    static constexpr const char *serviceKey = "SecretStore";

    virtual ~SecretStore() = default;

    // The text under the key, none when the key holds nothing. An item that
    // is there but could not be read (its keyring stays locked) is not
    // "nothing": that read fails with SecretStoreRefused.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Stores or replaces the text.
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removes the key; removing an absent key is no error.
    virtual QCoro::Task<> remove(QString key) = 0;

    // Stops waiting for the calls the keyring has not answered yet (it may
    // be asking the user in a dialog, for as long as the user leaves it
    // open): each fails at once with SecretStoreRefused, and the keyring is
    // refused for the rest of the run. Does nothing when no call waits.
    virtual void abandonWaiting() = 0;
};

} // namespace tallyn
