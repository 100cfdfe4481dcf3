// A keyring that cannot store the session: the new user signs up and
// verifies the address, and is let in for this run with a message bar that
// says the sign-in will not be remembered; the next start is signed out, and
// signing in with the password lets the user in the same way. A keyring
// whose dialog stays open: the user leaves the registration page while it
// waits, and signs in for this run without being asked again. And a kept
// session in a locked keyring: the window and its loading page show while
// the keyring asks; cancelled, the start is signed out with a message bar
// that says why, the sign-in lasts for the run and its message goes with
// it; and the window closes while the keyring still asks.

#include "scenarios.h"
#include "walks.h"

#include "ledger/finance_store.h"
#include "services/auth/auth_store.h"
#include "startup/auth_gate_model.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>

namespace tallyn::e2e {

namespace {

const QString email = QStringLiteral("keyring@example.com");
const QString password = QStringLiteral("correct horse");

// Whether a message bar shows that text.
bool barShows(Driver &driver, const QString &message)
{
    return driver.visibleItemShowing(QStringLiteral("messageText"), message) != nullptr;
}

// Waits for the shell and the message bar that tells the sign-in lasts for
// this run only.
QCoro::Task<> expectShellForThisRun(Driver &driver)
{
    co_await driver.expect("appShell");
    const bool told = co_await driver.waitUntil([&driver] { return barShows(driver, AuthGateModel::notKeptMessage); });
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

// The window at that size, once the window manager has given it.
QCoro::Task<> resizeWindow(Driver &driver, QSize size)
{
    driver.window().resize(size);
    const bool resized = co_await driver.waitUntil([&driver, size] { return driver.window().size() == size; });
    if (!resized)
        throw Driver::Failure {QStringLiteral("the window did not take its new size")};
}

// The window while the keyring asks to unlock for the kept session, at its
// smallest size: its title bar and the loading page, which says that it
// waits for the keyring, drawn on the screen, not only made. Gives the size
// the window had before.
QCoro::Task<QSize> expectWaitingForTheKeyring(Driver &driver, const char *screenshot)
{
    QQuickItem *waiting = co_await driver.expect("keyringWait", "loadingPage");
    const QSize shown = driver.window().size();
    co_await resizeWindow(driver, driver.window().minimumSize());
    QQuickItem *close = co_await driver.expect("closeButton");
    const bool drawn = co_await driver.waitUntil(
        [&driver, waiting, close] { return driver.drawnOnScreen(close) && driver.drawnOnScreen(waiting); });
    if (!drawn)
        throw Driver::Failure {QStringLiteral("the title bar or the loading page is not on the screen")};
    driver.screenshotOfScreen(QString::fromLatin1(screenshot));
    Driver::step("waiting");
    co_return shown;
}

// A kept session, in a keyring locked since: the window shows while the
// keyring asks, and the test cancels the dialog once it has seen it. The
// start is signed out, with the message bar saying why; signing in lasts
// for the run. Signing out from the settings takes that message down.
QCoro::Task<> keptSessionUnread(Driver &driver)
{
    const QSize startSize = co_await expectWaitingForTheKeyring(driver, "keyring-4-waiting-for-the-keyring");
    co_await driver.expect("loginForm");
    const bool told = co_await driver.waitUntil([&driver] { return barShows(driver, AuthGateModel::unreadMessage); });
    if (!told)
        throw Driver::Failure {QStringLiteral("no message that the kept sign-in could not be read")};
    co_await driver.waitForStill();
    driver.screenshot(QStringLiteral("keyring-5-kept-sign-in-unread"));
    // At the smallest size the message bar lies over the settings' last rows.
    co_await resizeWindow(driver, startSize);

    driver.typeInto(co_await driver.expect("emailField", "loginForm"), email);
    Driver::step("signed-out");
    driver.typeInto(co_await driver.expect("passwordField", "loginForm"), password);
    driver.press(Qt::Key_Return);
    co_await expectShellForThisRun(driver);
    Driver::step("shell");

    driver.click(co_await driver.expect("accountButton", "topBar"));
    driver.click(co_await settingsItem(driver, QStringLiteral("signOut")));
    co_await driver.expect("loginForm");
    const bool gone = co_await driver.waitUntil([&driver] { return !barShows(driver, AuthGateModel::notKeptMessage); });
    if (!gone)
        throw Driver::Failure {QStringLiteral("the sign-in's message outlives it")};
    co_await driver.waitForStill();
    driver.screenshot(QStringLiteral("keyring-6-signed-out"));
    Driver::step("signed-out-again");
    driver.click(co_await driver.expect("closeButton"));
}

// The window closes while the keyring's dialog is still open.
QCoro::Task<> closeWhileAsked(Driver &driver)
{
    co_await expectWaitingForTheKeyring(driver, "keyring-7-waiting-for-the-keyring-dark");
    driver.click(co_await driver.expect("closeButton"));
}

} // namespace

void addKeyringScenarios(Scenarios &scenarios)
{
    scenarios.emplace(QStringLiteral("sign-up-unkept"), signUpUnkept);
    scenarios.emplace(QStringLiteral("sign-in-unkept"), signInUnkept);
    scenarios.emplace(QStringLiteral("back-while-asked"), backWhileAsked);
    scenarios.emplace(QStringLiteral("kept-session-unread"), keptSessionUnread);
    scenarios.emplace(QStringLiteral("close-while-asked"), closeWhileAsked);
}

} // namespace tallyn::e2e
