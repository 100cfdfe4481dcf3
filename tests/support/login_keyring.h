#pragma once

namespace tallyn::test {

// The login keyring of the test's own GNOME Keyring
// (tests/platform/with_secret_service.sh), locked and unlocked by the test
// without any dialog, so that a test can put items in it and lock them away,
// or read them back. Each is false when the keyring did not do it.
namespace loginKeyring {

bool lock();
bool unlock();

} // namespace loginKeyring

} // namespace tallyn::test
