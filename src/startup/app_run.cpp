#include "startup/app_run.h"

#include "base/detached_task.h"
#include "base/network/api_client.h"
#include "base/network/device_identity.h"
#include "base/system_clock.h"
#include "context/app_context.h"
#include "context/app_services.h"
#include "ledger/finance_store.h"
#include "ledger/stored_ledger.h"
#include "ledger/stored_theme_mode.h"
#include "platform/app_links.h"
#include "platform/biometrics.h"
#include "platform/file_selector.h"
#include "platform/local_notifications.h"
#include "platform/method_channel.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "platform/service_registry.h"
#include "platform/url_launcher.h"
#include "platform/window_control.h"
#include "services/auth/auth_store.h"
#include "services/receipts/receipts.h"
#include "services/reminders/reminder_scheduler.h"
#include "services/reminders/reminders.h"
#include "services/subscriptions/dismissed_subscriptions.h"
#include "services/sync/sync_service.h"
#include "startup/root_controller.h"
#include "ui/links.h"
#include "ui/navigation/biometric_prompt.h"
#include "ui/navigation/file_panels.h"
#include "ui/theme/desktop_settings.h"
#include "ui/theme/theme_controller.h"
#include "ui/window/app_lifecycle.h"
#include "ui/window/desktop_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QIcon>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

namespace tallyn {

namespace {

const char *const rootUrl = "qrc:/qt/qml/Tallyn/Main.qml";
const char *const iconPath = ":/assets/images/tallyn-mark.png";

// How long the first frame waits for the desktop to say which colour scheme
// it prefers (in the system theme mode); a desktop that answers later
// changes the theme as any change does.
constexpr std::chrono::milliseconds desktopAnswerLimit {1000};

// How long start-up waits for the window's first frame before it reads the
// ledger.
constexpr std::chrono::milliseconds firstFrameLimit {300};
constexpr std::chrono::milliseconds mapPoll {4};

// How long the interface waits for the session once everything else is
// ready: longer than a keyring takes to answer without a dialog, short beside
// the start itself.
constexpr std::chrono::milliseconds restoreGrace {200};

// How long quitting waits for a renewal of the session's tokens to end and
// for its refresh token to be stored.
constexpr std::chrono::milliseconds renewalWaitLimit {5000};

ThemeController *themeOf(QQmlEngine &engine)
{
    return engine.singletonInstance<ThemeController *>(qmlTypeId("Tallyn", 1, 0, "Theme"));
}

// A component that imports the module registers the module's types, the
// theme among them, without compiling the interface. False when the module
// cannot be imported.
bool importModule(QQmlEngine &engine)
{
    QQmlComponent importer(&engine);
    importer.setData("import QtQml\nimport Tallyn\nQtObject {}\n", QUrl());
    return importer.isReady();
}

// Shows the window (set up to show on the next turn of the event loop) and
// waits until the desktop has mapped it, which draws its first frame, for a
// while at most: a desktop that maps the window late, or not at all, holds
// start-up back no longer. It looks every few milliseconds: the frame's own
// signal comes from the render thread, where a wait on it cannot be ended
// safely.
QCoro::Task<> firstFrame(QPointer<QQuickWindow> window)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    for (auto waited = std::chrono::milliseconds(0);
         window && window->isVisible() && !window->isExposed() && waited < firstFrameLimit; waited += mapPoll)
        co_await QCoro::sleepFor(mapPoll);
}

Links::Opener openerOf(UrlLauncher *launcher)
{
    return [launcher](const QUrl &url) { return launcher && launcher->openUrl(url); };
}

} // namespace

struct AppRun::Parts {
    Parts(const HostContext &host, QString baseUrl)
        : engine(*host.engine),
          window(*host.window),
          registry(*host.services),
          windowControl(*registry.find<WindowControl>()),
          preferences(*registry.find<Preferences>()),
          secrets(*registry.find<SecretStore>()),
          notifications(*registry.find<LocalNotifications>()),
          apiBaseUrl(std::move(baseUrl)),
          lifecycle(window),
          desktopWindow(windowControl),
          links(openerOf(registry.find<UrlLauncher>()), LinkAddresses::standard()),
          biometricPrompt(*registry.find<DeviceBiometrics>()),
          ownNetwork(host.network ? nullptr : std::make_unique<QNetworkAccessManager>()),
          network(host.network ? *host.network : *ownNetwork),
          scheduler(notifications),
          reminders(scheduler, clock),
          identity(secrets)
    {
        if (FileSelector *selector = registry.find<FileSelector>())
            filePanels = std::make_unique<FilePanels>(*selector);
    }
    // Requests still under way fail while the sign-in and the sync that
    // await them are still here to take the failure.
    ~Parts()
    {
        if (api)
            api->shutDown();
    }

    QQmlEngine &engine;
    QQuickWindow &window;
    const ServiceRegistry &registry;
    WindowControl &windowControl;
    Preferences &preferences;
    SecretStore &secrets;
    LocalNotifications &notifications;
    const QString apiBaseUrl;

    // In the order they are made; each goes before what it uses.
    SystemClock clock;
    AppLifecycle lifecycle;
    DesktopWindow desktopWindow;
    Links links;
    std::unique_ptr<FilePanels> filePanels;
    BiometricPrompt biometricPrompt;
    std::unique_ptr<QNetworkAccessManager> ownNetwork;
    QNetworkAccessManager &network;
    std::unique_ptr<FinanceStore> store;
    LocalNotificationScheduler scheduler;
    Reminders reminders;
    Receipts receipts;
    DismissedSubscriptions dismissed;
    DeviceIdentity identity;
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<AuthStore> auth;
    std::unique_ptr<SyncService> sync;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<RootController> rootController;
    QPointer<QQuickItem> root;
    bool started = false;
};

QString AppRun::missingFrom(const HostContext &host)
{
    if (!host.engine || !host.window || !host.services)
        return QStringLiteral("the host context");
    const ServiceRegistry &services = *host.services;
    const std::pair<bool, const char *> needs[] = {
        {services.find<WindowControl>() != nullptr, "window control"},
        {services.find<Preferences>() != nullptr, "preferences"},
        {services.find<SecretStore>() != nullptr, "a secure store"},
        {services.find<DeviceBiometrics>() != nullptr, "biometrics"},
        {services.find<LocalNotifications>() != nullptr, "notifications"},
    };
    QStringList missing;
    for (const auto &[present, name] : needs) {
        if (!present)
            missing.append(QString::fromLatin1(name));
    }
    return missing.join(QStringLiteral(", "));
}

AppRun::AppRun(const HostContext &host, QString apiBaseUrl)
    : QObject(host.window), m_parts(std::make_unique<Parts>(host, std::move(apiBaseUrl)))
{
    host.window->setIcon(QIcon(QString::fromLatin1(iconPath)));
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &AppRun::finishBeforeQuit);
}

AppRun::~AppRun() = default;

void AppRun::finishBeforeQuit()
{
    AuthStore *auth = m_parts->auth.get();
    if (!auth)
        return;
    // The application's event loop has ended: a loop of its own serves the
    // renewal's answer and the secure store's write, for a while at most.
    auto finished = std::make_shared<bool>(false);
    QEventLoop loop;
    const QPointer<QEventLoop> waiting(&loop);
    startDetached(
        [](AuthStore &session, std::shared_ptr<bool> finished, QPointer<QEventLoop> waiting) -> QCoro::Task<> {
            co_await session.finishRenewals();
            *finished = true;
            if (waiting)
                waiting->quit();
        }(*auth, finished, waiting));
    if (*finished)
        return;
    QTimer::singleShot(renewalWaitLimit, &loop, &QEventLoop::quit);
    loop.exec();
}

AppContext *AppRun::context() const
{
    return m_parts->context.get();
}

QQuickItem *AppRun::root() const
{
    return m_parts->root;
}

QCoro::Task<> AppRun::start()
{
    Parts &p = *m_parts;
    if (p.started)
        co_return;
    p.started = true;
    const QPointer<AppRun> self(this);

    // The ledger's lists are decoded on a worker while the window is made
    // and maps; the store is made of them on this thread afterwards.
    QFuture<StoredLedger> decoding = QtConcurrent::run([stored = StoredLedger(p.preferences)]() mutable {
        stored.decode();
        return std::move(stored);
    });

    ThemeController *theme = importModule(p.engine) ? themeOf(p.engine) : nullptr;
    if (!theme) {
        std::fputs("tallyn: the interface's module could not be imported\n", stderr);
        QCoreApplication::exit(3);
        co_return;
    }

    // The window shows first, in the stored theme (in the system mode the
    // one the desktop prefers), with no crossing: a start is not a change.
    // The store is made once it has drawn its first frame.
    const ThemeController::Mode mode = RootController::themeModeFor(storedThemeMode(p.preferences));
    if (mode == ThemeController::Mode::System && !theme->desktop()->hasAnswered())
        co_await qCoro(theme->desktop(), &DesktopSettings::answered, desktopAnswerLimit);
    if (!self)
        co_return;
    theme->setModeAtOnce(mode);
    p.window.setColor(theme->pageBackground());
    setUpDesktopWindow(p.windowControl);

    // While the window maps, the session is read from the secure store and
    // the interface is compiled on the engine's loader thread.
    p.api = std::make_unique<ApiClient>(p.network, p.apiBaseUrl, deviceHeaderProvider(p.identity));
    p.auth = std::make_unique<AuthStore>(*p.api, p.secrets, p.biometricPrompt, p.preferences);
    startDetached(p.auth->restore());
    QQmlComponent component(&p.engine);
    component.loadUrl(QUrl(QString::fromLatin1(rootUrl)), QQmlComponent::Asynchronous);
    co_await firstFrame(&p.window);
    if (!self)
        co_return;

    StoredLedger stored = co_await decoding;
    if (!self)
        co_return;
    p.store = FinanceStore::load(p.preferences, p.clock, std::move(stored));
    co_await p.reminders.init(&p.preferences);
    if (!self)
        co_return;
    co_await p.dismissed.init(&p.preferences);
    if (!self)
        co_return;
    co_await p.receipts.init();
    if (!self)
        co_return;
    if (p.store->hasWallet()) {
        // After a list could not be read, the receipts of what it held stay.
        const Receipts::KnownIds known
            = p.store->unreadableListsKeptAside() ? Receipts::KnownIds::incomplete : Receipts::KnownIds::complete;
        startDetached(p.receipts.prune(p.store->knownTransactionIds(), known));
    }

    // The interface is compiled before the sync starts, so that it is made
    // while the first sync is under way.
    if (component.isLoading())
        co_await qCoro(&component, &QQmlComponent::statusChanged);
    if (!self)
        co_return;
    // A keyring that answers a little late is waited for, so that the
    // interface starts on the session; one that waits on its dialog is not:
    // the interface shows its frame and the loading page, which says so,
    // and the session follows when the keyring answers.
    if (p.auth->status() == AuthStatus::loading)
        co_await qCoro(p.auth.get(), &AuthStore::changed, restoreGrace);
    if (!self)
        co_return;
    p.sync = std::make_unique<SyncService>(*p.api, *p.store, p.clock);
    p.services = std::make_unique<AppServices>(*p.store, *p.auth, *p.sync);
    // A restored session starts its first sync here, before the first frame;
    // one restored later starts it then.
    p.services->attach();

    AppContextParts parts;
    parts.store = p.store.get();
    parts.session = p.auth.get();
    parts.sync = p.sync.get();
    parts.services = p.services.get();
    parts.reminders = &p.reminders;
    parts.receipts = &p.receipts;
    parts.links = &p.links;
    parts.lifecycle = &p.lifecycle;
    parts.dismissedSubscriptions = &p.dismissed;
    parts.preferences = &p.preferences;
    parts.appLinks = p.registry.find<AppLinks>();
    parts.methodChannels = p.registry.find<MethodChannels>();
    parts.filePanels = p.filePanels.get();
    parts.urlLauncher = p.registry.find<UrlLauncher>();
    parts.biometrics = &p.biometricPrompt;
    p.context = std::make_unique<AppContext>(p.clock, parts);
    p.rootController = std::make_unique<RootController>(*p.store, *p.sync, p.reminders, *theme, &p.lifecycle);

    QObject *created = component.isReady() ? component.beginCreate(p.engine.rootContext()) : nullptr;
    auto *item = qobject_cast<QQuickItem *>(created);
    if (!item) {
        std::fprintf(stderr, "tallyn: the interface could not be created: %s\n", qPrintable(component.errorString()));
        delete created;
        QCoreApplication::exit(3);
        co_return;
    }
    component.setInitialProperties(item,
        {{QStringLiteral("desktopWindow"), QVariant::fromValue(&p.desktopWindow)},
            {QStringLiteral("appContext"), QVariant::fromValue(p.context.get())}});
    QQuickItem *content = p.window.contentItem();
    item->setParentItem(content);
    item->setParent(content);
    component.completeCreate();
    p.root = item;
    emit started();
}

} // namespace tallyn
