// A keyring that cannot store the session: the new user signs up and
// verifies the address, and is let in for this run with a message bar that
// says the sign-in will not be remembered; the next start is signed out, and
// signing in with the password lets the user in the same way. And a keyring
// whose dialog stays open: the user leaves the registration page while it
// waits, and signs in for this run without being asked again.

#include "scenarios.h"

#include "ledger/finance_store.h"
#include "services/auth/auth_store.h"
#include "startup/auth_gate_model.h"

#include <QFile>

namespace tallyn::e2e {

namespace {

const QString email = QStringLiteral("keyring@example.com");
const QString password = QStringLiteral("correct horse");

// Waits for the shell and the message bar that tells the sign-in lasts for
// this run only.
QCoro::Task<> expectShellForThisRun(Driver &driver)
{
    co_await driver.expect("appShell");
    const bool told = co_await driver.waitUntil([&driver] {
        return driver.visibleItemShowing(QStringLiteral("messageText"), AuthGateModel::notKeptMessage) != nullptr;
    });
    if (!told)
        throw Driver::Failure {QStringLiteral("no message that the sign-in will not be remembered")};
}

QCoro::Task<> signUpUnkept(Driver &driver)
{
    driver.click(co_await driver.expect("createAccount", "loginForm"));
    driver.typeInto(co_await driver.expect("nameField", "registerForm"), QStringLiteral("Kiran"));
    driver.typeInto(co_await driver.expect("emailField", "registerForm"), email);
    driver.typeInto(co_await driver.expect("passwordField", "registerForm"), password);
    driver.typeInto(co_await driver.expect("confirmationField", "registerForm"), password);
    driver.press(Qt::Key_Return);
    co_await driver.expect("developmentBanner", "verifyForm");
    Driver::step("verify");
    driver.click(co_await driver.expect("verify", "verifyForm"));

    co_await expectShellForThisRun(driver);
    co_await driver.waitForStill();
    driver.screenshot(QStringLiteral("keyring-1-signed-up-for-this-run"));
    Driver::step("shell");
    driver.click(co_await driver.expect("closeButton"));
}

// Signs in from the sign-in page with the account of the first run, which
// lets the user in for this run only, and closes the window.
QCoro::Task<> signInForThisRunAndClose(Driver &driver, const char *shown, const char *screenshot)
{
    driver.typeInto(co_await driver.expect("emailField", "loginForm"), email);
    Driver::step(shown);
    driver.typeInto(co_await driver.expect("passwordField", "loginForm"), password);
    driver.press(Qt::Key_Return);

    co_await expectShellForThisRun(driver);
    co_await driver.waitForStill();
    driver.screenshot(QString::fromLatin1(screenshot));
    Driver::step("shell");
    driver.click(co_await driver.expect("closeButton"));
}

QCoro::Task<> signInUnkept(Driver &driver)
{
    co_await signInForThisRunAndClose(driver, "signed-out", "keyring-2-signed-in-for-this-run");
}

// Whether the keyring has asked for a dialog: the test's prompter logs each
// one to the file that TALLYN_E2E_KEYRING_DIALOGS names.
bool keyringAsked()
{
    QFile log(qEnvironmentVariable("TALLYN_E2E_KEYRING_DIALOGS"));
    return log.open(QIODevice::ReadOnly) && log.readAll().contains("prompt ");
}

// A new account's registration waits for the keyring's dialog (to keep the
// device's identity), which stays open. Back leaves the page; signing in
// with the account of the first run then lets the user in for this run.
QCoro::Task<> backWhileAsked(Driver &driver)
{
    driver.click(co_await driver.expect("createAccount", "loginForm"));
    driver.typeInto(co_await driver.expect("nameField", "registerForm"), QStringLiteral("Asha"));
    driver.typeInto(co_await driver.expect("emailField", "registerForm"), QStringLiteral("asked@example.com"));
    driver.typeInto(co_await driver.expect("passwordField", "registerForm"), password);
    driver.typeInto(co_await driver.expect("confirmationField", "registerForm"), password);
    driver.press(Qt::Key_Return);
    const bool asked = co_await driver.waitUntil(keyringAsked);
    if (!asked)
        throw Driver::Failure {QStringLiteral("the keyring asked for no dialog")};
    Driver::step("asked");
    driver.click(co_await driver.expect("authBack"));
    co_await signInForThisRunAndClose(driver, "back", "keyring-3-signed-in-after-back");
}

} // namespace

void addKeyringScenarios(Scenarios &scenarios)
{
    scenarios.emplace(QStringLiteral("sign-up-unkept"), signUpUnkept);
    scenarios.emplace(QStringLiteral("sign-in-unkept"), signInUnkept);
    scenarios.emplace(QStringLiteral("back-while-asked"), backWhileAsked);
}

} // namespace tallyn::e2e
