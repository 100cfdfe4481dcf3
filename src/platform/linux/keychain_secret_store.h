#pragma once

#include "platform/secure_store.h"

namespace tallyn {

// The secure store on the desktop's Secret Service (GNOME Keyring, KWallet),
// through QtKeychain. Every item lives under the service "Tallyn". There is
// no plain-file fallback: without a Secret Service every call raises
// SecretStoreError.
class KeychainSecretStore final : public SecretStore {
public:
    static constexpr const char *service = "Tallyn";

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
};

} // namespace tallyn
