// Start-up scenarios: the first start of a new user, who signs up through the
// account pages and reaches the shell through the setting-up screen, the next
// start straight into the shell with the ledger kept, and a change made just
// before the program ends.

#include "scenarios.h"
#include "walks.h"

#include "context/app_context.h"
#include "ledger/finance_store.h"
#include "platform/clock.h"

#include <QQuickItem>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <csignal>

using namespace std::chrono_literals;

namespace tallyn::e2e {

namespace {

const struct {
    QString name = QStringLiteral("Ria");
    QString email = QStringLiteral("e2e@example.com");
    QString password = QStringLiteral("correct horse");
} newUser;
const QString firstExpense = QStringLiteral("Corner cafe");

// A new user's first start: the sign-in page, "Create account", the
// registration, the e-mail verification with the code the development
// server echoes (the page shows it and fills it in), then "Setting up your
// account…" while the first sync runs (the test holds its answer back until
// it has seen it), the shell, and a first expense; the close button ends the
// program.
QCoro::Task<> firstStart(Driver &driver)
{
    QQuickItem *createAccount = co_await driver.expect("createAccount", "loginForm");
    driver.screenshot(QStringLiteral("first-start-1-sign-in"));
    Driver::step("sign-in");
    driver.click(createAccount);

    driver.typeInto(co_await driver.expect("nameField", "registerForm"), newUser.name);
    driver.typeInto(co_await driver.expect("emailField", "registerForm"), newUser.email);
    driver.typeInto(co_await driver.expect("passwordField", "registerForm"), newUser.password);
    driver.typeInto(co_await driver.expect("confirmationField", "registerForm"), newUser.password);
    driver.screenshot(QStringLiteral("first-start-2-register"));
    Driver::step("register");
    driver.press(Qt::Key_Return);

    QQuickItem *code = co_await driver.expect("codeField", "verifyForm");
    QQuickItem *banner = co_await driver.expect("developmentBanner", "verifyForm");
    const QString echoed = code->property("text").toString();
    if (echoed.size() != 6 || !banner->property("message").toString().contains(echoed))
        throw Driver::Failure {QStringLiteral("the echoed code is not shown and filled in: ") + echoed};
    driver.screenshot(QStringLiteral("first-start-3-verify"));
    Driver::step("verify");
    driver.click(co_await driver.expect("verify", "verifyForm"));

    co_await driver.expect("settingUpProgress");
    driver.screenshot(QStringLiteral("first-start-4-setting-up"));
    Driver::step("setting-up");
    co_await driver.expect("appShell");
    driver.screenshot(QStringLiteral("first-start-5-shell"));
    Driver::step("shell");

    co_await addExpense(driver, QStringLiteral("250"), firstExpense);
    driver.screenshot(QStringLiteral("first-start-6-added"));
    Driver::step("added");
    driver.click(co_await driver.expect("closeButton"));
}

// The same account again: straight into the shell, never the setting-up
// screen, with the expense of the first start in Activity; then closed.
QCoro::Task<> startAgain(Driver &driver)
{
    for (auto waited = 0ms; !driver.visibleItem(QStringLiteral("appShell")); waited += 5ms) {
        if (driver.visibleItem(QStringLiteral("settingUp")) || driver.visibleItem(QStringLiteral("loadingPage"))
            || driver.visibleItem(QStringLiteral("loginPage")))
            throw Driver::Failure {QStringLiteral("the second start did not go straight into the shell")};
        if (waited > 20s)
            throw Driver::Failure {QStringLiteral("no shell on the second start")};
        co_await QCoro::sleepFor(5ms);
    }
    driver.screenshot(QStringLiteral("start-again-1-shell"));
    Driver::step("shell");

    driver.click(co_await driver.expect("railButton-Activity"));
    const bool kept = co_await driver.waitUntil([&driver] {
        const QList<QQuickItem *> payees = driver.visibleItems(QStringLiteral("tilePayee"));
        return std::any_of(payees.begin(), payees.end(),
            [](const QQuickItem *payee) { return payee->property("text").toString() == firstExpense; });
    });
    if (!kept)
        throw Driver::Failure {QStringLiteral("the expense of the first start is not in Activity")};
    driver.screenshot(QStringLiteral("start-again-2-activity"));
    Driver::step("ledger");
    driver.click(co_await driver.expect("closeButton"));
}

// Adds a transaction to the ledger on disk and ends the program at once,
// by the close button or by SIGTERM.
QCoro::Task<> addThenEnd(Driver &driver, bool terminate)
{
    const QString gate = QStringLiteral("authGate");
    const bool gateShown = co_await driver.waitFor(gate);
    if (!gateShown) {
        Driver::fail(QStringLiteral("no interface"));
        co_return;
    }
    AppContext *context = AppContext::of(driver.visibleItem(QStringLiteral("authGate")));
    FinanceStore *store = context ? context->store() : nullptr;
    if (!store || !store->activeWallet()) {
        Driver::fail(QStringLiteral("no ledger with a wallet"));
        co_return;
    }
    Transaction added(QString::fromLatin1(qgetenv("TALLYN_E2E_TRANSACTION")), store->activeWalletId(),
        TransactionType::expense, 4200, store->baseCurrency(), QStringLiteral("food"), QStringLiteral("Last call"),
        Instant::fromMicros(context->clock().nowMicros()));
    store->addTransaction(added);
    Driver::step("added");
    if (terminate)
        ::raise(SIGTERM);
    else
        driver.click(driver.visibleItem(QStringLiteral("closeButton")));
}

} // namespace

void addStartScenarios(Scenarios &scenarios)
{
    scenarios.emplace(QStringLiteral("first-start"), firstStart);
    scenarios.emplace(QStringLiteral("start-again"), startAgain);
    scenarios.emplace(QStringLiteral("add-then-close"), [](Driver &driver) { return addThenEnd(driver, false); });
    scenarios.emplace(QStringLiteral("add-then-terminate"), [](Driver &driver) { return addThenEnd(driver, true); });
}

} // namespace tallyn::e2e
