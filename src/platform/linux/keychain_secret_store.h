#pragma once

#include "platform/secure_store.h"

#include <chrono>
#include <memory>

namespace tallyn {

// The secure store on the desktop's Secret Service (GNOME Keyring, KWallet),
// through QtKeychain. Every item lives under the service "Tallyn". There is
// no plain-file fallback: without a Secret Service every call raises
// SecretStoreError.
//
// A keyring without a default collection, or with a locked one, answers a
// write with a dialog ("Choose password for new keyring", "Unlock Login
// Keyring") when the desktop has a prompter, and the write waits until the
// user answers it. A write that fails after waiting `dialogAfter` or longer
// was refused by the user, who cancelled or dismissed the dialog: from then
// on every write of the run fails at once (and the other writes still
// waiting are abandoned), so that the dialog shows at most once. A keyring
// that refuses at once is asked again at each write.
class KeychainSecretStore final : public SecretStore {
public:
    static constexpr const char *service = "Tallyn";
    // A write the keyring has not answered after this long waited on a
    // dialog that someone saw; the keyring answers anything else in a few
    // milliseconds, even on a busy machine.
    static constexpr std::chrono::milliseconds dialogAfter {1000};

    KeychainSecretStore();
    ~KeychainSecretStore() override;
    KeychainSecretStore(const KeychainSecretStore &) = delete;
    KeychainSecretStore &operator=(const KeychainSecretStore &) = delete;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    void abandonWaitingWrites() override;

    // The QtKeychain jobs of writes still alive, abandoned ones included:
    // the keyring may still answer those, so each job lives until it does
    // (and goes soon after).
    int unansweredWrites() const;

private:
    struct State;
    // Shared with the writes under way, which may outlive the store.
    std::shared_ptr<State> m_state;
};

} // namespace tallyn
