// A keyring that cannot store the session: the new user signs up and
// verifies the address, and is let in for this run with a message bar that
// says the sign-in will not be remembered; the next start is signed out, and
// signing in with the password lets the user in the same way.

#include "scenarios.h"

#include "ledger/finance_store.h"
#include "services/auth/auth_store.h"
#include "startup/auth_gate_model.h"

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

QCoro::Task<> signInUnkept(Driver &driver)
{
    driver.typeInto(co_await driver.expect("emailField", "loginForm"), email);
    Driver::step("signed-out");
    driver.typeInto(co_await driver.expect("passwordField", "loginForm"), password);
    driver.press(Qt::Key_Return);

    co_await expectShellForThisRun(driver);
    co_await driver.waitForStill();
    driver.screenshot(QStringLiteral("keyring-2-signed-in-for-this-run"));
    Driver::step("shell");
    driver.click(co_await driver.expect("closeButton"));
}

} // namespace

void addKeyringScenarios(Scenarios &scenarios)
{
    scenarios.emplace(QStringLiteral("sign-up-unkept"), signUpUnkept);
    scenarios.emplace(QStringLiteral("sign-in-unkept"), signInUnkept);
}

} // namespace tallyn::e2e
