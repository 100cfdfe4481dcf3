// One run of the program for the end-to-end tests: the program's own main
// (the real Linux services, the application library, quitting through the
// event loop), with one scenario that drives the window by clicks and keys
// on its event loop and saves a screenshot at each step. It prints
// "step <name>" as each step is reached, and ends with the program's exit
// status, or 1 when a step is not reached in time.
//
//   tallyn_e2e_app <scenario>

#include "app_delegate.h"
#include "base/detached_task.h"
#include "main_window.h"
#include "quit_signals.h"
#include "runtime_folder.h"
#include "scenarios.h"
#include "single_instance.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

using namespace tallyn;
using namespace tallyn::e2e;

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tallyn"));
    Scenarios scenarios;
    addStartScenarios(scenarios);
    addAccountScenarios(scenarios);
    addMoneyScenarios(scenarios);
    addHomeScenarios(scenarios);
    addGoalsScenarios(scenarios);
    addKeyringScenarios(scenarios);
    const auto scenario = scenarios.find(application.arguments().value(1));
    if (scenario == scenarios.end()) {
        QStringList names;
        for (const auto &[name, walk] : scenarios)
            names.append(name);
        std::fprintf(stderr, "usage: tallyn_e2e_app %s\n", qPrintable(names.join(u'|')));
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
    // A scenario that throws Driver::Failure ends the run, leaving a
    // screenshot of the window as it was.
    startDetached([](Driver &driver, QString name, const Scenario &walk) -> QCoro::Task<> {
        try {
            co_await walk(driver);
        } catch (const Driver::Failure &failure) {
            driver.screenshot(name + QStringLiteral("-failed"));
            Driver::fail(failure.why);
        }
    }(driver, scenario->first, scenario->second));
    return QGuiApplication::exec();
}
