#include "context/app_context.h"
#include "ledger/ledger_lists.h"
#include "main.h"
#include "platform/service_registry.h"
#include "services/auth/auth_store.h"
#include "startup/app_run.h"
#include "startup/auth_gate_model.h"
#include "support/await_task.h"
#include "support/fake_local_notifications.h"
#include "support/fake_window_control.h"
#include "support/memory_preferences.h"
#include "support/memory_secret_store.h"
#include "support/program.h"
#include "support/scripted_biometrics.h"
#include "support/scripted_http_server.h"
#include "support/store_fixture.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/message_bar_host.h"
#include "ui/widgets/message_bar_lookup.h"
#include "ui/window/window_end.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <map>
#include <memory>
#include <optional>

using namespace tallyn;

namespace {

using test::ScriptedHttpServer;

// The HTTP client the test hands to the library: it notes each request as
// it is handed to the network.
class RecordingNetwork final : public QNetworkAccessManager {
public:
    explicit RecordingNetwork(QStringList &trace) : m_trace(trace) { }

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override
    {
        m_trace.append(QStringLiteral("request ") + request.url().path());
        return QNetworkAccessManager::createRequest(operation, request, data);
    }

private:
    QStringList &m_trace;
};

// What the program hands to the library's entry, over services in memory.
struct Host {
    Host() : network(trace)
    {
        auto control = std::make_unique<test::FakeWindowControl>();
        windowControl = control.get();
        registry.add<WindowControl>(std::move(control));
        auto prefs = std::make_unique<test::MemoryPreferences>();
        preferences = prefs.get();
        registry.add<Preferences>(std::move(prefs));
        auto store = std::make_unique<test::MemorySecretStore>();
        secrets = store.get();
        registry.add<SecretStore>(std::move(store));
        auto device = std::make_unique<test::ScriptedBiometrics>();
        biometrics = device.get();
        registry.add<DeviceBiometrics>(std::move(device));
        auto local = std::make_unique<test::FakeLocalNotifications>();
        notifications = local.get();
        registry.add<LocalNotifications>(std::move(local));
        engine = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        window->resize(1240, 820);
    }

    ~Host()
    {
        // Whatever start-up left under way settles before its services go.
        if (run && run->context() && run->context()->sync())
            test::await(run->context()->sync()->waitUntilIdle());
        QTest::qWait(100);
        endWindow(window);
        engine.reset();
    }

    void storeLedger(const QList<Wallet> &wallets, const QList<Transaction> &transactions = {})
    {
        preferences->setText(QStringLiteral("tallyn.wallets.v2"), QString::fromUtf8(ledgerlists::encode(wallets)));
        preferences->setText(
            QStringLiteral("tallyn.transactions.v2"), QString::fromUtf8(ledgerlists::encode(transactions)));
    }

    int start()
    {
        // The window shows from the start: frames drawn before the
        // interface exists show the window's colour alone.
        window->show();
        const HostContext context {engine.get(), window.get(), &registry, &network};
        const int result = tallyn_app_main(&context);
        run = window->findChild<AppRun *>();
        if (run) {
            QObject::connect(window.get(), &QQuickWindow::frameSwapped, run, [this] {
                if (run->root() && !trace.contains(QStringLiteral("frame")))
                    trace.append(QStringLiteral("frame"));
            });
        }
        return result;
    }

    bool waitUntilStarted()
    {
        return QTest::qWaitFor([this] { return run && run->root(); }, 10000);
    }
    AppContext &context() const { return *run->context(); }

    QStringList trace;
    ServiceRegistry registry;
    test::FakeWindowControl *windowControl = nullptr;
    test::MemoryPreferences *preferences = nullptr;
    test::MemorySecretStore *secrets = nullptr;
    test::ScriptedBiometrics *biometrics = nullptr;
    test::FakeLocalNotifications *notifications = nullptr;
    RecordingNetwork network;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    AppRun *run = nullptr;
};

QString receiptsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/receipts");
}

void putReceipt(const QString &id)
{
    QFile file(QDir(receiptsFolder()).filePath(id + QStringLiteral(".receipt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
}

bool hasReceipt(const QString &id)
{
    return QFileInfo::exists(QDir(receiptsFolder()).filePath(id + QStringLiteral(".receipt")));
}

} // namespace

// The real start-up through the library's entry, over services in memory, a
// window control that records what it is asked, and a scripted account
// server.
class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theInterfaceStartsOnAWholeRun();
    void theWindowShowsBeforeTheStoreIsMade();
    void theFirstFrameShowsTheStoredTheme_data();
    void theFirstFrameShowsTheStoredTheme();
    void aRestoredSessionIsOnTheWireBeforeTheFirstFrame();
    void withoutASessionNothingIsSent();
    void everyRequestCarriesTheDeviceHeaders();
    void receiptsArePrunedOnlyWhenTheLedgerIsKnown_data();
    void receiptsArePrunedOnlyWhenTheLedgerIsKnown();
    void aRefusedServerAddressEndsBeforeTheWindowShows();
    void missingServicesAreNamed();
    void quittingDuringARenewalKeepsTheSession();
    void theWindowShowsWhileTheKeyringAsks_data();
    void theWindowShowsWhileTheKeyringAsks();

private:
    std::unique_ptr<ScriptedHttpServer> m_server;
};

void TestStartUp::init()
{
    m_server = std::make_unique<ScriptedHttpServer>();
    m_server->setHandler([](const ScriptedHttpServer::Request &request) {
        if (request.path.endsWith("/auth/refresh"))
            return ScriptedHttpServer::json(200, R"({"accessToken":"a2","refreshToken":"r2"})");
        if (request.path.endsWith("/me"))
            return ScriptedHttpServer::json(200, R"({"user":{"id":7,"email":"ria@example.com","displayName":"Ria"}})");
        if (request.path.endsWith("/auth/login"))
            return ScriptedHttpServer::json(200,
                R"({"user":{"id":7,"email":"ria@example.com","displayName":"Ria"},"accessToken":"a1","refreshToken":"r1"})");
        return ScriptedHttpServer::json(200, R"({"cursor":"c1","hasMore":false})");
    });
    QVERIFY(m_server->listen());
    qputenv("TALLYN_SERVER_URL", m_server->origin().toUtf8());
    QDir(receiptsFolder()).removeRecursively();
}

void TestStartUp::cleanup()
{
    m_server.reset();
}

// When the interface is created, the ledger, the reminder settings, the
// dismissed subscriptions, the receipts folder and the session are loaded,
// a restored session's first sync is under way, and the run context is
// whole.
void TestStartUp::theInterfaceStartsOnAWholeRun()
{
    Host host;
    host.storeLedger({test::wallet("w1")}, {test::transaction("t1")});
    host.preferences->setBool(QStringLiteral("tallyn.reminder.enabled"), true);
    host.preferences->setStringList(QStringLiteral("tallyn.subscriptions.dismissed"), {QStringLiteral("netflix")});
    test::storeSession(*host.secrets);
    QCOMPARE(host.start(), 0);
    QVERIFY(host.run);
    QVERIFY(!host.run->root());

    struct Seen {
        int transactions = -1;
        bool reminderOn = false;
        QStringList dismissed;
        QString receipts;
        AuthStatus status = AuthStatus::loading;
        SyncState sync = SyncState::idle;
        int screen = -1;
    } seen;
    connect(host.run, &AppRun::started, this, [&host, &seen] {
        AppContext &context = host.context();
        seen.transactions = int(context.store()->transactions().size());
        seen.reminderOn = context.reminders()->enabled();
        seen.dismissed = context.dismissedSubscriptions()->keys();
        seen.receipts = context.receipts()->folder();
        seen.status = context.session()->status();
        seen.sync = context.sync()->state();
        const auto *gate = host.run->root()->findChild<QQuickItem *>(QStringLiteral("authGate"));
        seen.screen = gate ? gate->property("screen").toInt() : -1;
    });
    QVERIFY(host.waitUntilStarted());
    QCOMPARE(seen.transactions, 1);
    QVERIFY(seen.reminderOn);
    QCOMPARE(seen.dismissed, QStringList {QStringLiteral("netflix")});
    QCOMPARE(seen.receipts, receiptsFolder());
    QCOMPARE(toString(seen.status), toString(AuthStatus::signedIn));
    QCOMPARE(toString(seen.sync), toString(SyncState::syncing));
    // The gate's first screen is the signed-in one, never the loading page.
    QCOMPARE(seen.screen, int(AuthGateModel::Screen::Shell));

    AppContext &context = host.context();
    QVERIFY(context.store() && context.session() && context.sync() && context.services() && context.reminders()
        && context.receipts() && context.links() && context.lifecycle() && context.dismissedSubscriptions()
        && context.preferences() && context.biometrics());
    QCOMPARE(context.preferences(), host.preferences);
    // The session confirms through the interface's prompt.
    QCOMPARE(host.run->root()
                 ->findChild<QQuickItem *>(QStringLiteral("navigator"))
                 ->property("biometricPrompt")
                 .value<BiometricPrompt *>(),
        context.biometrics());

    // The window was set up, and asked to show once start-up went on.
    QVERIFY(host.windowControl->calls.contains(QStringLiteral("setTitle Tallyn")));
    QTRY_VERIFY(host.windowControl->calls.contains(QStringLiteral("show")));
    QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    QVERIFY(!host.window->icon().isNull());
}

// The window is asked to show before the store is made: the ledger's lists
// are decoded meanwhile, and the interface starts with what they held.
void TestStartUp::theWindowShowsBeforeTheStoreIsMade()
{
    Host host;
    host.storeLedger({test::wallet("w1")}, {test::transaction("t1"), test::transaction("t2")});
    std::optional<bool> contextAtShow;
    host.windowControl->onShow = [&host, &contextAtShow] {
        const AppRun *run = host.window->findChild<AppRun *>();
        contextAtShow = run && run->context();
    };
    QCOMPARE(host.start(), 0);
    QVERIFY(host.waitUntilStarted());
    QCOMPARE(contextAtShow, false);
    QCOMPARE(host.context().store()->transactions().size(), 2);
}

void TestStartUp::theFirstFrameShowsTheStoredTheme_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << QStringLiteral("dark") << true;
    QTest::newRow("light") << QStringLiteral("light") << false;
    // No desktop answers here (no session bus): the system mode is light.
    QTest::newRow("system") << QStringLiteral("system") << false;
}

void TestStartUp::theFirstFrameShowsTheStoredTheme()
{
    QFETCH(QString, stored);
    QFETCH(bool, dark);
    Host host;
    host.preferences->setText(QStringLiteral("tallyn.themeMode"), stored);
    QCOMPARE(host.start(), 0);
    QVERIFY(host.waitUntilStarted());
    auto *theme = host.engine->singletonInstance<ThemeController *>(qmlTypeId("Tallyn", 1, 0, "Theme"));
    QVERIFY(theme);
    // The theme is there at once, with no crossing from the other one.
    const AppTheme expected = dark ? AppTheme::dark() : AppTheme::light();
    QCOMPARE(theme->current(), expected);
    QCOMPARE(host.window->color(), expected.pageBackground);
}

// The first frame of the interface follows the first request of the
// restored session's sync (the renewal of its access token).
void TestStartUp::aRestoredSessionIsOnTheWireBeforeTheFirstFrame()
{
    Host host;
    host.storeLedger({test::wallet("w1")});
    test::storeSession(*host.secrets);
    QCOMPARE(host.start(), 0);
    QVERIFY(host.waitUntilStarted());
    QTRY_VERIFY(host.trace.contains(QStringLiteral("frame")));
    QVERIFY2(
        host.trace.indexOf(QStringLiteral("request /api/v1/auth/refresh")) == 0, qPrintable(host.trace.join(u',')));
    QTRY_VERIFY(!m_server->requestsTo("/api/v1/sync").isEmpty());
}

void TestStartUp::withoutASessionNothingIsSent()
{
    Host host;
    host.storeLedger({test::wallet("w1")});
    QCOMPARE(host.start(), 0);
    QVERIFY(host.waitUntilStarted());
    QTRY_VERIFY(host.trace.contains(QStringLiteral("frame")));
    QTest::qWait(200);
    QCOMPARE(host.trace, QStringList {QStringLiteral("frame")});
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(toString(host.context().session()->status()), toString(AuthStatus::signedOut));
    QCOMPARE(toString(host.context().sync()->state()), toString(SyncState::idle));
}

void TestStartUp::everyRequestCarriesTheDeviceHeaders()
{
    Host host;
    test::storeSession(*host.secrets);
    QCOMPARE(host.start(), 0);
    QVERIFY(host.waitUntilStarted());
    // The first sync of an account without wallets adds one and syncs again.
    QTRY_VERIFY(host.context().store()->hasWallet());
    test::await(host.context().sync()->waitUntilIdle());
    QTRY_VERIFY(!m_server->requestsTo("/api/v1/me").isEmpty());
    const QList<ScriptedHttpServer::Request> requests = m_server->requests();
    QVERIFY(requests.size() >= 4);
    const QRegularExpression identifier(QStringLiteral("^[0-9a-f]{64}$"));
    const QByteArray device = requests.first().header("X-Tallyn-Device");
    for (const ScriptedHttpServer::Request &request : requests) {
        QVERIFY2(identifier.match(QString::fromLatin1(request.header("X-Tallyn-Device"))).hasMatch(), request.path);
        QCOMPARE(request.header("X-Tallyn-Device"), device);
        QCOMPARE(request.header("X-Tallyn-Device-Name"), QByteArray("Mac"));
    }
}

void TestStartUp::receiptsArePrunedOnlyWhenTheLedgerIsKnown_data()
{
    QTest::addColumn<bool>("wallet");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<bool>("pruned");
    QTest::newRow("a wallet") << true << false << true;
    QTest::newRow("no wallet") << false << false << false;
    QTest::newRow("a list that could not be read") << true << true << false;
}

void TestStartUp::receiptsArePrunedOnlyWhenTheLedgerIsKnown()
{
    QFETCH(bool, wallet);
    QFETCH(bool, unreadable);
    QFETCH(bool, pruned);
    QVERIFY(QDir().mkpath(receiptsFolder()));
    putReceipt(QStringLiteral("t1"));
    putReceipt(QStringLiteral("gone"));
    // A deleted transaction's receipt stays until its tombstone is dropped.
    putReceipt(QStringLiteral("t2"));
    Host host;
    host.storeLedger(wallet ? QList<Wallet> {test::wallet("w1")} : QList<Wallet> {},
        {test::transaction("t1"),
            test::transaction("t2", "w1", 500, "2025-03-02T09:30:00Z", test::at("2025-01-01T00:00:00Z"), true)});
    if (unreadable)
        host.preferences->setText(QStringLiteral("tallyn.goals.v1"), QStringLiteral("[{not json"));
    QCOMPARE(host.start(), 0);
    QVERIFY(host.waitUntilStarted());
    if (pruned)
        QTRY_VERIFY(!hasReceipt(QStringLiteral("gone")));
    else
        QTest::qWait(300);
    QCOMPARE(hasReceipt(QStringLiteral("gone")), !pruned);
    QVERIFY(hasReceipt(QStringLiteral("t1")));
    QVERIFY(hasReceipt(QStringLiteral("t2")));
}

void TestStartUp::aRefusedServerAddressEndsBeforeTheWindowShows()
{
    qputenv("TALLYN_SERVER_URL", "http://example.com");
    Host host;
    const HostContext context {host.engine.get(), host.window.get(), &host.registry, &host.network};
    QCOMPARE(tallyn_app_main(&context), 2);
    QTest::qWait(50);
    QVERIFY(host.windowControl->calls.isEmpty());
    QVERIFY(!host.window->findChild<AppRun *>());
}

void TestStartUp::missingServicesAreNamed()
{
    QQmlEngine engine;
    QQuickWindow window;
    ServiceRegistry registry;
    registry.add<WindowControl>(std::make_unique<test::FakeWindowControl>());
    registry.add<Preferences>(std::make_unique<test::MemoryPreferences>());
    const HostContext context {&engine, &window, &registry};
    QCOMPARE(AppRun::missingFrom(context), QStringLiteral("a secure store, biometrics, notifications"));
    QCOMPARE(tallyn_app_main(&context), 3);
    QVERIFY(!window.findChild<AppRun *>());
}

// The server replaces the refresh token as it answers a renewal. A run that
// quits while the answer is on its way waits for it and stores the new
// token, so the next run is still signed in.
void TestStartUp::quittingDuringARenewalKeepsTheSession()
{
    // Only the refresh token issued last renews, and each renewal issues a
    // new one; the first answer comes late.
    auto current = std::make_shared<QByteArray>("stored-refresh-token");
    auto issued = std::make_shared<int>(0);
    m_server->setHandler([current, issued](const ScriptedHttpServer::Request &request) {
        if (request.path.endsWith("/auth/refresh")) {
            if (request.body != R"({"refreshToken":")" + *current + R"("})")
                return ScriptedHttpServer::json(401, R"({"error":{"code":"invalid_refresh","message":"Ended."}})");
            *current = "r" + QByteArray::number(++*issued);
            ScriptedHttpServer::Response answer
                = ScriptedHttpServer::json(200, R"({"accessToken":"a","refreshToken":")" + *current + R"("})");
            if (*issued == 1)
                answer.headDelayMs = 1000;
            return answer;
        }
        if (request.path.endsWith("/me"))
            return ScriptedHttpServer::json(200, R"({"user":{"id":7,"email":"ria@example.com","displayName":"Ria"}})");
        return ScriptedHttpServer::json(200, R"({"cursor":"c1","hasMore":false})");
    });

    const QString keys[] = {AuthStore::refreshTokenKey, AuthStore::userKey, AuthStore::dataOwnerKey};
    std::map<QString, QString> kept;
    {
        Host host;
        host.storeLedger({test::wallet("w1")});
        test::storeSession(*host.secrets);
        QCOMPARE(host.start(), 0);
        QVERIFY(host.waitUntilStarted());
        QTRY_COMPARE(m_server->requestsTo("/api/v1/auth/refresh").size(), 1);
        // The keyring takes its time as well.
        host.secrets->setLatency(std::chrono::milliseconds(150));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        // Only the quit sequence ran after the application's loop ended.
        QCOMPARE(host.secrets->value(AuthStore::refreshTokenKey), QStringLiteral("r1"));
        for (const QString &key : keys)
            kept[key] = host.secrets->value(key).value_or(QString());
    }

    Host next;
    next.storeLedger({test::wallet("w1")});
    for (const auto &[key, value] : kept)
        next.secrets->set(key, value);
    QCOMPARE(next.start(), 0);
    QVERIFY(next.waitUntilStarted());
    QTRY_COMPARE(m_server->requestsTo("/api/v1/auth/refresh").size(), 2);
    test::await(next.context().sync()->waitUntilIdle());
    QCOMPARE(toString(next.context().session()->status()), toString(AuthStatus::signedIn));
    QVERIFY(!next.context().session()->sessionExpired());
    QTRY_COMPARE(next.secrets->value(AuthStore::refreshTokenKey), QStringLiteral("r2"));
}

void TestStartUp::theWindowShowsWhileTheKeyringAsks_data()
{
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("unlocked");
    QTest::newRow("unlocked") << true << true;
    QTest::newRow("cancelled") << true << false;
    // Refused before the start (it gives nothing without asking again).
    QTest::newRow("refused") << false << false;
}

// A kept session in a locked keyring: reading it waits on the keyring's
// dialog. The interface starts meanwhile, over the ledger loaded as ever,
// with its title bar and the loading page, which says that it waits for the
// keyring. Unlocked, the session follows. Cancelled (or refused without a
// dialog), the run starts signed out with a message bar that says why, and
// keeps the stored session as it is; a sign-in lasts for the run, with no
// second dialog, and its own message goes when the user signs out.
void TestStartUp::theWindowShowsWhileTheKeyringAsks()
{
    QFETCH(bool, asks);
    QFETCH(bool, unlocked);
    Host host;
    host.storeLedger({test::wallet("w1")}, {test::transaction("t1")});
    test::storeSession(*host.secrets);
    host.secrets->setAsking(true);
    if (!asks)
        host.secrets->answerDialogs(false);
    QCOMPARE(host.start(), 0);
    QVERIFY(host.waitUntilStarted());
    AppContext &context = host.context();
    AuthStore &session = *context.session();
    QQuickItem *root = host.run->root();
    auto *gate = root->findChild<QQuickItem *>(QStringLiteral("authGate"));
    QVERIFY(gate);
    const int dialogs = asks ? 1 : 0;
    QCOMPARE(host.secrets->dialogs(), dialogs);
    QCOMPARE(context.store()->transactions().size(), 1);
    if (asks) {
        QCOMPARE(toString(session.status()), toString(AuthStatus::loading));
        const auto shown = [root](const char *name) {
            const auto *item = root->findChild<QQuickItem *>(QString::fromLatin1(name));
            return item && item->isVisible();
        };
        QTRY_VERIFY(shown("loadingPage"));
        QVERIFY(shown("keyringWait"));
        QVERIFY(shown("closeButton"));
        QTRY_VERIFY(host.trace.contains(QStringLiteral("frame")));
        host.secrets->answerDialogs(unlocked);
    }
    if (unlocked) {
        QTRY_COMPARE(toString(session.status()), toString(AuthStatus::signedIn));
        QCOMPARE(gate->property("screen").toInt(), int(AuthGateModel::Screen::Shell));
        QTRY_VERIFY(!m_server->requestsTo("/api/v1/sync").isEmpty());
        QCOMPARE(host.secrets->dialogs(), dialogs);
        return;
    }

    QTRY_COMPARE(toString(session.status()), toString(AuthStatus::signedOut));
    QCOMPARE(gate->property("screen").toInt(), int(AuthGateModel::Screen::SignIn));
    MessageBarHost *bar = messageBarOf(gate);
    QVERIFY(bar);
    QTRY_VERIFY(bar->isShown());
    QCOMPARE(bar->message(), AuthGateModel::unreadMessage);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("kept for this run only")));
    test::await(session.login(QStringLiteral("ria@example.com"), QStringLiteral("pw")));
    QCOMPARE(toString(session.status()), toString(AuthStatus::signedIn));
    QVERIFY(bar->isShown());
    QCOMPARE(bar->message(), AuthGateModel::notKeptMessage);

    QVERIFY(test::await(context.services()->signOut(true)));
    QCOMPARE(toString(session.status()), toString(AuthStatus::signedOut));
    QVERIFY(!bar->isShown());
    QCOMPARE(host.secrets->dialogs(), dialogs);
    QCOMPARE(host.secrets->value(AuthStore::refreshTokenKey), QStringLiteral("stored-refresh-token"));
    QCOMPARE(host.secrets->value(AuthStore::dataOwnerKey), QStringLiteral("7"));
}

QTEST_MAIN(TestStartUp)
#include "test_start_up.moc"
