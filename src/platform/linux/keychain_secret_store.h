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
// write, or a read of an item it holds locked, with a dialog ("Choose
// password for new keyring", "Unlock Login Keyring") when the desktop has a
// prompter, and the call waits until the user answers it. The dialog was
// refused (cancelled or dismissed) when a write fails after waiting
// `dialogAfter` or longer, or when a read finds nothing while the Secret
// Service holds the item (or, where the Secret Service cannot be asked, when
// it found nothing after waiting that long). From then on the keyring is not
// asked again in the run: reads and writes fail at once, the calls still
// waiting are abandoned, and removals change nothing. A write that the
// keyring refuses at once is asked again at the next write.
class KeychainSecretStore final : public SecretStore {
public:
    static constexpr const char *service = "Tallyn";
    // A call the keyring has not answered after this long waited on a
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
    void abandonWaiting() override;

    // The QtKeychain jobs still alive, abandoned ones included: the keyring
    // may still answer those, so each job lives until it does (and goes soon
    // after).
    int unansweredCalls() const;

private:
    struct State;
    // Shared with the calls under way, which may outlive the store.
    std::shared_ptr<State> m_state;
};

} // namespace tallyn
