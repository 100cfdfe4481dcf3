// Start-up scenarios: the first start of a new account through the
// setting-up screen, the next start straight into the shell, and a change
// made just before the program ends.

#include "scenarios.h"

#include "app/app_context.h"
#include "features/finance/finance_store.h"
#include "platform/clock.h"

#include <QQuickItem>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <csignal>

using namespace std::chrono_literals;

namespace tallyn::e2e {

namespace {

// A fresh account, signed in from the secure store: the first sync shows
// "Setting up your account…" (the test holds its answer back until it has
// seen it), then the shell; the close button ends the program.
QCoro::Task<> firstStart(Driver &driver)
{
    const QString settingUp = QStringLiteral("settingUpProgress");
    const bool settingUpShown = co_await driver.waitFor(settingUp);
    if (!settingUpShown) {
        Driver::fail(QStringLiteral("no setting-up screen"));
        co_return;
    }
    driver.screenshot(QStringLiteral("first-start-1-setting-up"));
    Driver::step("setting-up");
    const QString shell = QStringLiteral("appShell");
    const bool shellShown = co_await driver.waitFor(shell);
    if (!shellShown) {
        Driver::fail(QStringLiteral("no shell after the first sync"));
        co_return;
    }
    driver.screenshot(QStringLiteral("first-start-2-shell"));
    Driver::step("shell");
    driver.click(driver.visibleItem(QStringLiteral("closeButton")));
}

// The same account again: straight into the shell, never the setting-up
// screen; then closed.
QCoro::Task<> startAgain(Driver &driver)
{
    for (auto waited = 0ms; !driver.visibleItem(QStringLiteral("appShell")); waited += 5ms) {
        if (driver.visibleItem(QStringLiteral("settingUp")) || driver.visibleItem(QStringLiteral("loadingPage"))) {
            Driver::fail(QStringLiteral("the second start did not go straight into the shell"));
            co_return;
        }
        if (waited > 20s) {
            Driver::fail(QStringLiteral("no shell on the second start"));
            co_return;
        }
        co_await QCoro::sleepFor(5ms);
    }
    driver.screenshot(QStringLiteral("start-again-shell"));
    Driver::step("shell");
    driver.click(driver.visibleItem(QStringLiteral("closeButton")));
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
