#include "services/reminders/reminder_scheduler.h"
#include "services/reminders/reminders.h"
#include "startup/root_controller.h"
#include "support/await_task.h"
#include "support/fake_local_notifications.h"
#include "support/fixed_clock.h"
#include "support/manual_animation_driver.h"
#include "support/program.h"
#include "support/scripted_http_server.h"
#include "support/store_fixture.h"
#include "ui/theme/desktop_settings.h"
#include "ui/theme/theme_controller.h"
#include "ui/window/app_lifecycle.h"

#include <QWindow>
#include <QtTest>

#include <memory>

using namespace tallyn;

namespace {

using test::ScriptedHttpServer;

// A run of the program whose server answers every request: tokens for a
// renewal, the user for the profile and an empty page for a sync.
struct Run {
    Run() : clock(QDateTime(QDate(2025, 3, 7), QTime(12, 0), Qt::LocalTime))
    {
        server.setHandler([](const ScriptedHttpServer::Request &request) {
            if (request.path.endsWith("/auth/refresh"))
                return ScriptedHttpServer::json(200, R"({"accessToken":"a2","refreshToken":"r2"})");
            if (request.path.endsWith("/me"))
                return ScriptedHttpServer::json(
                    200, R"({"user":{"id":7,"email":"ria@example.com","displayName":"Ria"}})");
            return ScriptedHttpServer::json(200, R"({"cursor":"c1","hasMore":false})");
        });
        server.listen();
        program = std::make_unique<test::Program>(server.origin() + QStringLiteral("/api/v1"), clock);
        // A wallet, so that no sync adds the default one.
        program->store->addWallet(QStringLiteral("Cash"), QStringLiteral("INR"));
        program->preferences.setBool(Reminders::enabledKey, true);
        test::await(reminders.init(&program->preferences));
        notifications.clearLog();
    }

    ~Run()
    {
        controller.reset();
        test::await(program->sync.waitUntilIdle());
    }

    void signIn()
    {
        test::storeSession(program->secrets);
        test::await(program->auth.restore());
        test::await(program->sync.waitUntilIdle());
        QTest::qWait(50);
        server.clearRequests();
    }

    void startRoot()
    {
        controller = std::make_unique<RootController>(*program->store, program->sync, reminders, theme, &lifecycle);
    }

    void leaveAndComeBack()
    {
        window.show();
        window.hide();
        window.show();
    }

    int scheduledCalls() const { return int(notifications.log().filter(QStringLiteral("schedule")).size()); }

    test::FixedClock clock;
    ScriptedHttpServer server;
    std::unique_ptr<test::Program> program;
    test::FakeLocalNotifications notifications;
    LocalNotificationScheduler scheduler {notifications};
    Reminders reminders {scheduler, clock};
    DesktopSettings desktop;
    ThemeController theme {&desktop};
    QWindow window;
    AppLifecycle lifecycle {window};
    std::unique_ptr<RootController> controller;
};

} // namespace

// What the root keeps current: the reminders at start, after store changes
// and on resume (after asking for a sync), and the theme's mode.
class TestRootController : public QObject {
    Q_OBJECT

private slots:
    void refreshesRemindersAtStartAndAfterEachStoreChange()
    {
        Run run;
        run.startRoot();
        // 21:00 today and on the 13 days after.
        QTRY_COMPARE(run.scheduledCalls(), 14);
        QCOMPARE(run.notifications.pending().size(), std::size_t(14));

        // Something recorded today: today's reminder goes.
        run.notifications.clearLog();
        run.program->store->addTransaction(test::transaction(
            "t1", qPrintable(run.program->store->activeWalletId()), 1000, "2025-03-07T10:00:00Z", std::nullopt));
        QTRY_COMPARE(run.scheduledCalls(), 13);
        QCOMPARE(run.notifications.pending().size(), std::size_t(13));
    }

    void resume_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }

    // A return to the foreground asks for a sync (which only runs signed in)
    // and reschedules the reminders on a new day though the store did not
    // change.
    void resume()
    {
        QFETCH(bool, signedIn);
        Run run;
        if (signedIn)
            run.signIn();
        run.startRoot();
        QTRY_COMPARE(run.scheduledCalls(), 14);
        run.notifications.clearLog();
        run.server.clearRequests();

        run.clock.set(QDateTime(QDate(2025, 3, 8), QTime(9, 0), Qt::LocalTime));
        run.leaveAndComeBack();
        QTRY_COMPARE(run.scheduledCalls(), 14);
        QCOMPARE(run.notifications.pending().begin()->second.atMicros,
            QDateTime(QDate(2025, 3, 8), QTime(21, 0), Qt::LocalTime).toMSecsSinceEpoch() * 1000);
        if (signedIn) {
            QTRY_COMPARE(run.server.requestsTo("/api/v1/sync").size(), 1);
        } else {
            QTest::qWait(200);
            QVERIFY(run.server.requests().isEmpty());
        }

        // Back the same day: nothing to reschedule.
        run.notifications.clearLog();
        run.leaveAndComeBack();
        QTest::qWait(100);
        QCOMPARE(run.scheduledCalls(), 0);
    }

    void themeModeFollowsTheStore()
    {
        test::ManualAnimationDriver animation;
        Run run;
        run.theme.setModeAtOnce(ThemeController::Mode::Light);
        run.startRoot();
        run.program->store->setThemeMode(ThemeMode::dark);
        QCOMPARE(run.theme.mode(), ThemeController::Mode::Dark);
        // A change crosses over.
        QVERIFY(run.theme.isDark());
        animation.advanceMs(100);
        QVERIFY(run.theme.current() != AppTheme::dark());
        animation.advanceMs(100);
        QCOMPARE(run.theme.current(), AppTheme::dark());
        run.program->store->setThemeMode(ThemeMode::system);
        QCOMPARE(run.theme.mode(), ThemeController::Mode::System);
    }
};

QTEST_MAIN(TestRootController)
#include "test_root_controller.moc"
