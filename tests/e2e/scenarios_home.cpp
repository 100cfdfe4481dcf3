// Home scenarios: the dashboard after sign-in, its glance settings sheet and
// a quick action.

#include "scenarios.h"

#include "context/app_context.h"
#include "ledger/finance_store.h"
#include "platform/clock.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <chrono>

using namespace std::chrono_literals;

namespace tallyn::e2e {

namespace {

// Waits for the item to show; fails the run, saying what was missing, when
// it does not.
QCoro::Task<bool> expect(Driver &driver, QString name, const char *missing)
{
    const bool shown = co_await driver.waitFor(name);
    if (!shown)
        Driver::fail(QString::fromLatin1(missing));
    co_return shown;
}

// Escape closes the top sheet; waits until the item on it has gone.
QCoro::Task<bool> closeSheet(Driver &driver, QString itemOnSheet)
{
    QTest::keyClick(&driver.window(), Qt::Key_Escape);
    for (auto waited = 0ms; driver.visibleItem(itemOnSheet); waited += 20ms) {
        if (waited > 10s) {
            Driver::fail(QStringLiteral("Escape did not close the sheet of ") + itemOnSheet);
            co_return false;
        }
        co_await QCoro::sleepFor(20ms);
    }
    co_return true;
}

// A signed-in account reaches Home: the invitation while its wallet has no
// transaction, the dashboard once one is recorded; the glance settings
// sheet and the "Expense" quick action open and close; then the program is
// closed.
QCoro::Task<> home(Driver &driver)
{
    const QString greeting = QStringLiteral("homeGreeting");
    const QString invitation = QStringLiteral("homeEmptyState");
    const QString expense = QStringLiteral("quick-expense");
    const QString glanceSwitch = QStringLiteral("glance-today");
    const QString amountField = QStringLiteral("transaction-amount");

    const bool homeShown = co_await expect(driver, greeting, "no home page after sign-in");
    if (!homeShown)
        co_return;
    AppContext *context = AppContext::of(driver.visibleItem(greeting));
    FinanceStore *store = context ? context->store() : nullptr;
    if (!store || !store->activeWallet()) {
        Driver::fail(QStringLiteral("no ledger with a wallet"));
        co_return;
    }
    if (store->transactions().isEmpty()) {
        const bool invited = co_await expect(driver, invitation, "no invitation on Home");
        if (!invited)
            co_return;
        driver.screenshot(QStringLiteral("home-1-empty"));
        store->addTransaction(Transaction(QStringLiteral("5d1c6f0e-7a43-4f6b-9a55-0e2f3c4b5a61"),
            store->activeWalletId(), TransactionType::expense, 45000, store->baseCurrency(), QStringLiteral("food"),
            QStringLiteral("Cafe Uno"), Instant::fromMicros(context->clock().nowMicros())));
    }
    const bool dashboardShown = co_await expect(driver, expense, "no dashboard on Home");
    if (!dashboardShown)
        co_return;
    co_await driver.waitForStill();
    driver.screenshot(QStringLiteral("home-2-dashboard"));
    Driver::step("home");

    driver.click(driver.visibleItem(QStringLiteral("glance-settings")));
    const bool sheetShown = co_await expect(driver, glanceSwitch, "no glance settings sheet");
    if (!sheetShown)
        co_return;
    co_await driver.waitForStill();
    driver.screenshot(QStringLiteral("home-3-glance-settings"));
    Driver::step("glance-settings");
    const bool sheetClosed = co_await closeSheet(driver, glanceSwitch);
    if (!sheetClosed)
        co_return;

    driver.click(driver.visibleItem(expense));
    const bool formShown = co_await expect(driver, amountField, "no form for an expense");
    if (!formShown)
        co_return;
    co_await driver.waitForStill();
    driver.screenshot(QStringLiteral("home-4-expense-form"));
    Driver::step("expense-form");
    const bool formClosed = co_await closeSheet(driver, amountField);
    if (!formClosed)
        co_return;
    driver.click(driver.visibleItem(QStringLiteral("closeButton")));
}

} // namespace

void addHomeScenarios(Scenarios &scenarios)
{
    scenarios.emplace(QStringLiteral("home"), home);
}

} // namespace tallyn::e2e
