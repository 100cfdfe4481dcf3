// One run of the program for the end-to-end tests: the program's own main
// (the real Linux services, the application library, quitting through the
// event loop), with one scenario that drives the window by clicks and keys
// on its event loop and saves a screenshot at each step. It prints
// "step <name>" as each step is reached, and ends with the program's exit
// status, or 1 when a step is not reached in time.
//
//   tallyn_e2e_app <scenario>

#include "app/app_context.h"
#include "app_delegate.h"
#include "core/detached_task.h"
#include "features/finance/finance_store.h"
#include "main_window.h"
#include "platform/clock.h"
#include "quit_signals.h"
#include "runtime_folder.h"
#include "single_instance.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>

using namespace tallyn;
using namespace std::chrono_literals;

namespace {

// The window as a user sees it: its visible items by name.
class Driver {
public:
    explicit Driver(QQuickWindow &window) : m_window(window) { }

    QQuickItem *visibleItem(const QString &name) const
    {
        QList<QQuickItem *> items {m_window.contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->objectName() == name)
                return item;
            items.append(item->childItems());
        }
        return nullptr;
    }

    // Waits until an item of that name shows; false after 20 seconds.
    QCoro::Task<bool> waitFor(QString name)
    {
        for (auto waited = 0ms; waited < 20s; waited += 20ms) {
            if (visibleItem(name))
                co_return true;
            co_await QCoro::sleepFor(20ms);
        }
        co_return false;
    }

    void click(QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, centre.toPoint());
    }

    // The window's content as drawn, under the scenario's name.
    void screenshot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("TALLYN_E2E_SCREENSHOTS");
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        m_window.grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    static void step(const char *name)
    {
        std::printf("step %s\n", name);
        std::fflush(stdout);
    }

    static void fail(const QString &why)
    {
        std::fprintf(stderr, "e2e: %s\n", qPrintable(why));
        QCoreApplication::exit(1);
    }

    QQuickWindow &window() const { return m_window; }

private:
    QQuickWindow &m_window;
};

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

const std::map<QString, std::function<QCoro::Task<>(Driver &)>> scenarios {
    {QStringLiteral("first-start"), firstStart},
    {QStringLiteral("start-again"), startAgain},
    {QStringLiteral("add-then-close"), [](Driver &driver) { return addThenEnd(driver, false); }},
    {QStringLiteral("add-then-terminate"), [](Driver &driver) { return addThenEnd(driver, true); }},
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tallyn"));
    const auto scenario = scenarios.find(application.arguments().value(1));
    if (scenario == scenarios.end()) {
        std::fputs("usage: tallyn_e2e_app first-start|start-again|add-then-close|add-then-terminate\n", stderr);
        return 2;
    }

    const RuntimeFolder runtime = chooseRuntimeFolder(
        qEnvironmentVariable("XDG_RUNTIME_DIR"), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    SingleInstance instance(runtime.path);
    if (instance.claim() != SingleInstance::Role::primary) {
        std::fprintf(stderr, "e2e: another run holds the program: %s\n", qPrintable(instance.errorString()));
        return 1;
    }
    const QuitSignals quitSignals;
    AppDelegate delegate(application);
    MainWindow window(delegate, instance, {});
    if (const int failure = window.start(QStringLiteral(TALLYN_APP_LIBRARY)))
        return failure;
    Driver driver(window.window());
    startDetached(scenario->second(driver));
    return QGuiApplication::exec();
}
