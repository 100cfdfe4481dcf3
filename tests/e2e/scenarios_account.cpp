// Account scenarios, for a user whose account already exists (the test
// registers it through the server's interface) and who is signed in at the
// first start: exporting the month's transactions as a CSV file from the
// settings, renaming and signing out there, and then signing in again: a
// wrong password, the right one, and a forgotten one reset with the code the
// development server echoes.

#include "scenarios.h"
#include "walks.h"

#include <QDate>
#include <QQuickItem>

namespace tallyn::e2e {

namespace {

// The account as the test registers it, and what the user changes.
const QString email = QStringLiteral("asha@example.com");
const QString password = QStringLiteral("first password");
const QString newPassword = QStringLiteral("second password");
const QString newName = QStringLiteral("Meera Nair");

QString textOf(const QQuickItem *item, const char *property = "text")
{
    return item ? item->property(property).toString() : QString();
}

// Throws unless the toast shows `message` within 20 seconds.
QCoro::Task<> expectToast(Driver &driver, QString message)
{
    const bool shown = co_await driver.waitUntil(
        [&driver, &message] { return textOf(driver.visibleItem(QStringLiteral("toastMessage"))) == message; });
    if (!shown)
        throw Driver::Failure {QStringLiteral("no toast \"") + message + QStringLiteral("\"; it reads \"")
            + textOf(driver.visibleItem(QStringLiteral("toastMessage"))) + u'"'};
}

// Signed in on the first start: two expenses, then Settings → Export → CSV →
// This month → the save panel with the suggested name → into the folder
// "Taxes 2025", where the name is still the suggested one → a name of the
// user's own → "Save".
QCoro::Task<> exportCsv(Driver &driver)
{
    co_await driver.expect("appShell");
    Driver::step("shell");
    co_await addExpense(driver, QStringLiteral("250"), QStringLiteral("Corner cafe"));
    co_await addExpense(driver, QStringLiteral("120.50"), QStringLiteral("Book shop"));
    Driver::step("added");

    driver.click(co_await driver.expect("accountButton", "topBar"));
    QQuickItem *exportRow = co_await settingsItem(driver, QStringLiteral("exportRow"));
    driver.screenshot(QStringLiteral("account-export-1-settings"));
    driver.click(exportRow);

    driver.click(co_await driver.expect("export-format-csv"));
    QQuickItem *thisMonth = co_await driver.expect("export-thisMonth");
    const QString description = textOf(co_await driver.expect("export-description"));
    if (!description.startsWith(QStringLiteral("Transactions in \"\u2068Personal\u2069\"")))
        throw Driver::Failure {QStringLiteral("the sheet does not describe the CSV: ") + description};
    if (textOf(thisMonth, "subtitle") != QStringLiteral("2 transactions"))
        throw Driver::Failure {QStringLiteral("\"This month\" counts ") + textOf(thisMonth, "subtitle")};
    driver.screenshot(QStringLiteral("account-export-2-sheet"));
    Driver::step("sheet");
    driver.click(thisMonth);

    QQuickItem *fileName = co_await driver.expect("fileNameTextField");
    const QString suggested
        = QStringLiteral("tallyn-personal-") + QDate::currentDate().toString(u"yyyy-MM") + QStringLiteral(".csv");
    if (textOf(fileName) != suggested)
        throw Driver::Failure {QStringLiteral("the save panel suggests ") + textOf(fileName)};
    driver.screenshot(QStringLiteral("account-export-3-save-panel"));
    Driver::step("save-panel");

    // The panel lists the folders first: the one folder of the documents
    // folder, then its one file once it is open.
    const auto firstRowIs = [&driver](const QString &name) {
        const QQuickItem *row = driver.visibleItem(QStringLiteral("fileDialogDelegate0"));
        return row && row->property("fileName").toString() == name;
    };
    if (!co_await driver.waitUntil([&firstRowIs] { return firstRowIs(QStringLiteral("Taxes 2025")); }))
        throw Driver::Failure {QStringLiteral("the save panel does not list the folder Taxes 2025")};
    driver.doubleClick(driver.visibleItem(QStringLiteral("fileDialogDelegate0")));
    if (!co_await driver.waitUntil([&firstRowIs] { return firstRowIs(QStringLiteral("2024.csv")); }))
        throw Driver::Failure {QStringLiteral("the save panel did not open the folder Taxes 2025")};
    co_await driver.waitForStill();
    if (textOf(fileName) != suggested)
        throw Driver::Failure {QStringLiteral("in another folder the save panel suggests ") + textOf(fileName)};
    driver.screenshot(QStringLiteral("account-export-3-save-panel-other-folder"));
    if (!driver.typeInto(fileName, QStringLiteral("खर्च مطعم 🍕")))
        throw Driver::Failure {QStringLiteral("the save panel's name field did not take the keyboard")};
    QQuickItem *save = driver.visibleButton(QStringLiteral("Save"));
    if (!save || !save->isEnabled())
        throw Driver::Failure {QStringLiteral("the save panel cannot save the typed name")};
    driver.click(save);

    co_await expectToast(driver, QStringLiteral("Saved 2 transactions"));
    driver.screenshot(QStringLiteral("account-export-4-saved"));
    Driver::step("saved");
    driver.click(co_await driver.expect("closeButton"));
}

// Settings: the pencil renames the account and the avatar takes a preset
// picture, which the profile card and the account's circle follow; "Sign
// out" goes back to the sign-in page.
QCoro::Task<> renameAndSignOut(Driver &driver)
{
    co_await driver.expect("appShell");
    if (textOf(driver.visibleItemIn(QStringLiteral("topBar"), QStringLiteral("avatarPicture")), "initial")
        != QStringLiteral("A"))
        throw Driver::Failure {QStringLiteral("the account's circle does not show the initial of Asha")};
    Driver::step("shell");

    driver.click(co_await driver.expect("accountButton", "topBar"));
    driver.click(co_await settingsItem(driver, QStringLiteral("editName")));
    driver.typeInto(co_await driver.expect("nameField", "dialogLayer"), newName);
    driver.screenshot(QStringLiteral("account-rename-1-dialog"));
    driver.press(Qt::Key_Return);
    const bool renamed = co_await driver.waitUntil([&driver] {
        return textOf(driver.visibleItemIn(QStringLiteral("leftGroup"), QStringLiteral("profileName"))) == newName
            && textOf(driver.visibleItemIn(QStringLiteral("profileAvatar"), QStringLiteral("avatarPicture")), "initial")
            == QStringLiteral("M");
    });
    if (!renamed)
        throw Driver::Failure {QStringLiteral("the profile card does not show the new name")};
    driver.screenshot(QStringLiteral("account-rename-2-renamed"));
    Driver::step("renamed");

    driver.click(co_await settingsItem(driver, QStringLiteral("profileAvatar")));
    driver.click(co_await driver.expect("chooseAvatar", "sheetLayer"));
    driver.click(co_await driver.expect("avatar_flower", "sheetLayer"));
    driver.screenshot(QStringLiteral("account-rename-3-avatar-picker"));
    driver.click(co_await driver.expect("useAvatar", "sheetLayer"));
    co_await expectToast(driver, QStringLiteral("Avatar updated"));
    const bool pictured = co_await driver.waitUntil([&driver] {
        return textOf(
                   driver.visibleItemIn(QStringLiteral("profileAvatar"), QStringLiteral("avatarPicture")), "hasPicture")
            == QStringLiteral("true");
    });
    if (!pictured)
        throw Driver::Failure {QStringLiteral("the profile card does not show the chosen avatar")};
    Driver::step("avatar");

    driver.click(co_await driver.expect("pageBack"));
    co_await driver.expect("appShell");
    if (textOf(driver.visibleItemIn(QStringLiteral("topBar"), QStringLiteral("avatarPicture")), "initial")
        != QStringLiteral("M"))
        throw Driver::Failure {QStringLiteral("the account's circle does not show the new initial")};
    if (textOf(driver.visibleItemIn(QStringLiteral("topBar"), QStringLiteral("avatarPicture")), "hasPicture")
        != QStringLiteral("true"))
        throw Driver::Failure {QStringLiteral("the account's circle does not show the chosen avatar")};
    driver.screenshot(QStringLiteral("account-rename-4-shell"));
    Driver::step("initial");

    driver.click(co_await driver.expect("accountButton", "topBar"));
    driver.click(co_await settingsItem(driver, QStringLiteral("signOut")));
    co_await driver.expect("loginForm");
    driver.screenshot(QStringLiteral("account-rename-5-signed-out"));
    Driver::step("signed-out");
    driver.click(co_await driver.expect("closeButton"));
}

// Signs in on the sign-in page with the password as typed.
QCoro::Task<> signIn(Driver &driver, QString withPassword)
{
    driver.typeInto(co_await driver.expect("emailField", "loginForm"), email);
    driver.typeInto(co_await driver.expect("passwordField", "loginForm"), withPassword);
    driver.press(Qt::Key_Return);
}

// Signed out since the last run: the sign-in page at once. A wrong password
// shows the error banner; the right one the shell. Signed out again, the
// password is forgotten: the reset code the development server echoes is
// filled in, a new password chosen, and the new password signs in, where the
// expenses of the first run come back from the account.
QCoro::Task<> signInAndReset(Driver &driver)
{
    co_await driver.expect("loginForm");
    if (driver.visibleItem(QStringLiteral("appShell")))
        throw Driver::Failure {QStringLiteral("the shell shows after signing out")};
    Driver::step("sign-in");

    co_await signIn(driver, QStringLiteral("not my password"));
    QQuickItem *error = co_await driver.expect("errorBanner", "loginForm");
    if (textOf(error, "message").isEmpty())
        throw Driver::Failure {QStringLiteral("the error banner is empty")};
    driver.screenshot(QStringLiteral("account-sign-in-1-wrong-password"));
    Driver::step("wrong-password");
    co_await signIn(driver, password);
    co_await driver.expect("appShell");
    driver.screenshot(QStringLiteral("account-sign-in-2-shell"));
    Driver::step("signed-in");

    driver.click(co_await driver.expect("accountButton", "topBar"));
    driver.click(co_await settingsItem(driver, QStringLiteral("signOut")));
    driver.click(co_await driver.expect("forgotPassword", "loginForm"));
    driver.typeInto(co_await driver.expect("emailField", "emailStep"), email);
    driver.click(co_await driver.expect("sendCode", "emailStep"));
    QQuickItem *code = co_await driver.expect("codeField", "resetStep");
    QQuickItem *banner = co_await driver.expect("developmentBanner", "resetStep");
    const QString echoed = textOf(code);
    if (echoed.size() < 8 || !textOf(banner, "message").contains(echoed))
        throw Driver::Failure {QStringLiteral("the echoed reset code is not shown and filled in: ") + echoed};
    driver.typeInto(co_await driver.expect("newPasswordField", "resetStep"), newPassword);
    driver.screenshot(QStringLiteral("account-reset-1-code"));
    Driver::step("reset-code");
    driver.press(Qt::Key_Return);
    QQuickItem *back = co_await driver.expect("backToSignIn", "doneView");
    driver.screenshot(QStringLiteral("account-reset-2-done"));
    Driver::step("reset");
    driver.click(back);

    co_await signIn(driver, newPassword);
    co_await driver.expect("appShell");
    driver.screenshot(QStringLiteral("account-reset-3-shell"));
    Driver::step("signed-in-again");

    // Signing out removed the ledger from this device, not from the account:
    // the expenses come back.
    driver.click(co_await driver.expect("railButton-Activity"));
    const bool kept = co_await driver.waitUntil([&driver] {
        QStringList payees;
        for (const QQuickItem *payee : driver.visibleItems(QStringLiteral("tilePayee")))
            payees.append(textOf(payee));
        return payees.contains(QStringLiteral("Corner cafe")) && payees.contains(QStringLiteral("Book shop"));
    });
    if (!kept)
        throw Driver::Failure {QStringLiteral("the expenses did not come back from the account")};
    driver.screenshot(QStringLiteral("account-reset-4-activity"));
    Driver::step("ledger");
    driver.click(co_await driver.expect("closeButton"));
}

} // namespace

void addAccountScenarios(Scenarios &scenarios)
{
    scenarios.emplace(QStringLiteral("export-csv"), exportCsv);
    scenarios.emplace(QStringLiteral("rename-and-sign-out"), renameAndSignOut);
    scenarios.emplace(QStringLiteral("sign-in-and-reset"), signInAndReset);
}

} // namespace tallyn::e2e
