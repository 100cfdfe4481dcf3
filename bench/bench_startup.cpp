// The real start-up through the library's entry, offscreen: the host's
// preferences file holds the synthetic ledger and the secure store (in
// memory) a session, so the interface starts on the signed-in side. Timed
// from the entry to the first frame that shows it. The account server's
// address is a closed loopback port: the restored session's first sync fails
// at once, as offline. Run by hand: build/bench/bench_startup.

#include "context/app_context.h"
#include "main.h"
#include "platform/linux/linux_preferences.h"
#include "platform/linux/linux_screen_info.h"
#include "platform/linux/linux_window_control.h"
#include "platform/service_registry.h"
#include "startup/app_run.h"
#include "startup/auth_gate_model.h"
#include "support/fake_local_notifications.h"
#include "support/ledger_file.h"
#include "support/memory_secret_store.h"
#include "support/program.h"
#include "support/scripted_biometrics.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace tallyn;
using test::LedgerFile;

namespace {

LedgerFile &ledgerFile(int transactionCount)
{
    static std::map<int, std::unique_ptr<LedgerFile>> files;
    std::unique_ptr<LedgerFile> &file = files[transactionCount];
    if (!file)
        file = std::make_unique<LedgerFile>(transactionCount);
    return *file;
}

// What the host has made before it calls the entry: the engine, the window,
// and the services, the preferences read from a copy of the ledger file.
struct Host {
    explicit Host(const LedgerFile &file)
    {
        const QString copy = dir.filePath(QStringLiteral("preferences"));
        QFile::copy(file.path(), copy);
        engine = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        auto preferences = std::make_unique<LinuxPreferences>(copy);
        preferences->setText(QStringLiteral("tallyn.themeMode"), QStringLiteral("light"));
        registry.add<Preferences>(std::move(preferences));
        auto secrets = std::make_unique<test::MemorySecretStore>();
        test::storeSession(*secrets);
        registry.add<SecretStore>(std::move(secrets));
        registry.add<DeviceBiometrics>(std::make_unique<test::ScriptedBiometrics>());
        registry.add<LocalNotifications>(std::make_unique<test::FakeLocalNotifications>());
        registry.add<ScreenInfo>(std::make_unique<LinuxScreenInfo>());
        registry.add<WindowControl>(std::make_unique<LinuxWindowControl>(*window, *registry.find<ScreenInfo>()));
    }

    ~Host()
    {
        window.reset();
        engine.reset();
    }

    QTemporaryDir dir;
    ServiceRegistry registry;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};

bool showsTheSignedInSide(const QQuickWindow &window)
{
    const auto *run = window.findChild<AppRun *>();
    const QQuickItem *root = run ? run->root() : nullptr;
    const QQuickItem *gate = root ? root->findChild<QQuickItem *>(QStringLiteral("authGate")) : nullptr;
    return gate && gate->property("screen").toInt() == int(AuthGateModel::Screen::Shell);
}

void BM_StartUpToTheSignedInSide(benchmark::State &state)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    for (auto _ : state) {
        Host host(file);
        QEventLoop loop;
        QObject::connect(host.window.get(), &QQuickWindow::frameSwapped, &loop, [&] {
            if (showsTheSignedInSide(*host.window))
                loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        QElapsedTimer elapsed;
        elapsed.start();
        const HostContext context {host.engine.get(), host.window.get(), &host.registry};
        if (tallyn_app_main(&context) != 0) {
            state.SkipWithError("the entry refused to start");
            return;
        }
        loop.exec();
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
        if (!showsTheSignedInSide(*host.window)) {
            state.SkipWithError("the signed-in side never showed");
            return;
        }
        // What start-up left under way settles before the host goes.
        QEventLoop settle;
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();
    }
}

struct Environment {
    Environment()
    {
        qputenv("TALLYN_SERVER_URL", "http://127.0.0.1:9");
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    }
    QTemporaryDir data;
};

const Environment environment;

} // namespace

BENCHMARK(BM_StartUpToTheSignedInSide)
    ->Arg(1000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
