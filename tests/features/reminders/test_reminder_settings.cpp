/*
 * Drives the reminder settings controller through the answers a user can give and checks what the
 * card would show, what is stored and what is scheduled. Most controller tests build a fresh
 * fixture: a fixed clock, in-memory preferences and fake notifications sit under the real
 * scheduler and reminders, and the controller reads both through an app context. A change goes
 * from the controller to the reminders and on to the scheduler, and comes back as the controller's
 * changed signal. The last test swaps in a scheduler that holds its permission answer, so that
 * objects can be destroyed while the change is suspended. The tests of time text and clock choice
 * need none of this.
 */
#include "context/app_context.h"
#include "features/reminders/reminder_settings_controller.h"
#include "features/reminders/time_of_day_text.h"
#include "ledger/finance_store.h"
#include "services/reminders/reminder_scheduler.h"
#include "services/reminders/reminders.h"
#include "ui/widgets/message_bar_host.h"

#include "support/await_task.h"
#include "support/fake_local_notifications.h"
#include "support/fixed_clock.h"
#include "support/manual_animation_driver.h"
#include "support/memory_preferences.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorosignal.h>

#include <memory>

using namespace tallyn;

namespace {

// Local time of the test's zone (Europe/Berlin).
QDateTime local(int y, int m, int d, int h, int mi)
{
    // Qt resolves the fields in the process's own zone, so the clock, the logged transactions and
    // the expected reminders all go through the same conversion.
    return QDateTime(QDate(y, m, d), QTime(h, mi), Qt::LocalTime);
}

// A scheduler whose permission question waits until the test answers it.
class HeldPermission final : public QObject, public ReminderScheduler {
    Q_OBJECT

public:
    // Completes at once and records nothing: tests using this scheduler look at the answer, not at
    // what was scheduled.
    QCoro::Task<> replace(QList<QDateTime>, QString, QString) override { co_return; }
    QCoro::Task<bool> requestPermission() override
    {
        // The coroutine suspends here until the signal arrives. A signal emitted while nobody
        // waits is lost, so answer() has to come after the question was asked, or the wait would
        // not end.
        co_await qCoro(this, &HeldPermission::answered);
        co_return m_answer;
    }
    void answer(bool granted)
    {
        // Stored before the signal goes out, because the resumed coroutine returns this member.
        m_answer = granted;
        emit answered();
    }

signals:
    void answered();

private:
    bool m_answer = false;
};

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one named with _data added,
// once per row. State lives in local objects, so no test depends on another having run.
class TestReminderSettings : public QObject {
    Q_OBJECT

private:
    // The card's controller over reminders on fake notifications, on Friday
    // 7 March 2025 at 20:59 local time, with a ledger of one wallet.
    struct Fixture {
        // Later members hold on to earlier ones, and C++ builds them in this order and destroys
        // them in reverse. The controller therefore goes first, while the context, reminders and
        // store it works with still exist; keep the order when adding a member.
        test::FixedClock clock {local(2025, 3, 7, 20, 59)};
        test::MemoryPreferences preferences;
        std::unique_ptr<FinanceStore> store = FinanceStore::load(preferences, clock);
        test::FakeLocalNotifications notifications;
        LocalNotificationScheduler scheduler {notifications};
        Reminders reminders {scheduler, clock};
        MessageBarHost messageBar;
        AppContext context {clock, {.store = store.get(), .reminders = &reminders}};
        ReminderSettingsController controller {&context};

        Fixture()
        {
            // Settings are loaded before the controller starts, so it begins from the stored
            // state, here empty preferences.
            test::await(reminders.init(&preferences));
            store->addWallet(QStringLiteral("Cash"), QStringLiteral("INR"));
            controller.start();
            controller.setMessageBar(&messageBar);
            // Pins the 12-hour format, so expected texts do not depend on the machine's locale. It
            // happens before a test attaches its signal spy and is not counted there.
            controller.setUse24Hour(false);
        }
        void addTransactionAt(const QDateTime &at)
        {
            // The id comes from the number of transactions so far: t0, then t1. The wallet added
            // in the constructor must exist, since the active wallet's id is used, and
            // milliseconds times 1000 give the microseconds Instant takes.
            store->addTransaction(Transaction(QStringLiteral("t%1").arg(store->allTransactions().size()),
                store->activeWalletId(), TransactionType::expense, 25000, QStringLiteral("INR"), QStringLiteral("food"),
                QStringLiteral("Cafe"), Instant::fromMicros(at.toMSecsSinceEpoch() * 1000)));
        }
        qsizetype scheduledCount() const { return qsizetype(notifications.pending().size()); }
    };

private slots:
    void timeOfDayText_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("use24Hour");
        QTest::addColumn<QString>("text");

        QTest::newRow("nine in the evening") << QTime(21, 0) << false << QStringLiteral("9:00 PM");
        // Hour 0 must be written as 12 with AM, while hour 12 in the next row stays 12 and turns
        // to PM.
        QTest::newRow("just after midnight") << QTime(0, 5) << false << QStringLiteral("12:05 AM");
        QTest::newRow("noon") << QTime(12, 0) << false << QStringLiteral("12:00 PM");
        QTest::newRow("last minute") << QTime(23, 59) << false << QStringLiteral("11:59 PM");
        QTest::newRow("24-hour evening") << QTime(21, 0) << true << QStringLiteral("21:00");
        QTest::newRow("24-hour midnight") << QTime(0, 5) << true << QStringLiteral("00:05");
        QTest::newRow("24-hour morning") << QTime(7, 30) << true << QStringLiteral("07:30");
    }

    // Inside the class this slot's name hides the free function, so the call has to be qualified
    // with its namespace.
    void timeOfDayText()
    {
        QFETCH(QTime, time);
        QFETCH(bool, use24Hour);
        QFETCH(QString, text);
        // A plain space before AM/PM, never ICU's U+202F.
        QCOMPARE(tallyn::timeOfDayText(time, use24Hour), text);
    }

    void systemLocaleChoosesTheClock_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("twentyFour");

        QTest::newRow("United States") << QStringLiteral("en_US") << false;
        // A pattern with the AM/PM marker before the hour must still be recognised as a 12-hour
        // clock.
        QTest::newRow("Korea, marker first") << QStringLiteral("ko_KR") << false;
        QTest::newRow("India") << QStringLiteral("en_IN") << false;
        QTest::newRow("Germany") << QStringLiteral("de_DE") << true;
        QTest::newRow("United Kingdom") << QStringLiteral("en_GB") << true;
        QTest::newRow("Japan") << QStringLiteral("ja_JP") << true;
    }

    void systemLocaleChoosesTheClock()
    {
        QFETCH(QString, locale);
        QFETCH(bool, twentyFour);
        QCOMPARE(usesTwentyFourHourClock(QLocale(locale)), twentyFour);
    }

    void showsTheSettingsAndFollowsTheirChanges()
    {
        Fixture f;
        QCOMPARE(f.controller.enabled(), false);
        QCOMPARE(f.controller.timeText(), QStringLiteral("9:00 PM"));

        QSignalSpy changed(&f.controller, &ReminderSettingsController::changed);
        f.controller.setUse24Hour(true);
        QCOMPARE(f.controller.timeText(), QStringLiteral("21:00"));
        QCOMPARE(changed.count(), 1);

        // A change made elsewhere reaches the card too.
        test::await(f.reminders.setTime(QTime(6, 45), [] { return QList<Instant>(); }));
        // The spy keeps counting: one signal from the format switch and one from setTime, which
        // was called on the reminders and not through the controller.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(f.controller.hour(), 6);
        QCOMPARE(f.controller.minute(), 45);
        QCOMPARE(f.controller.timeText(), QStringLiteral("06:45"));
    }

    void turningOnShowsTheTimeAndReadsTheStore()
    {
        Fixture f;
        // Something logged today: today's reminder is skipped.
        f.addTransactionAt(local(2025, 3, 7, 12, 30));
        QSignalSpy changed(&f.controller, &ReminderSettingsController::changed);

        QCOMPARE(test::await(f.controller.changeEnabled(true)), true);
        QVERIFY(f.controller.enabled());
        // Only a lower bound, as the number of signals one switch sends is not part of what is
        // tested.
        QVERIFY(changed.count() >= 1);
        // At 20:59 the 9:00 PM reminder is still a minute ahead, so it is the 12:30 transaction,
        // not a passed time, that takes today out of the schedule.
        QCOMPARE(f.scheduledCount(), 13);
        QVERIFY(!f.messageBar.isShown());

        QCOMPARE(test::await(f.controller.changeEnabled(false)), true);
        QVERIFY(!f.controller.enabled());
        QCOMPARE(f.scheduledCount(), 0);
    }

    void refusedSwitchShowsTheMessageForFourSeconds()
    {
        // Declared before the fixture so that it outlives the message bar, whose time the test
        // moves by hand.
        test::ManualAnimationDriver animationClock;
        Fixture f;
        f.notifications.setPermission(false);
        QSignalSpy changed(&f.controller, &ReminderSettingsController::changed);

        QCOMPARE(test::await(f.controller.changeEnabled(true)), false);
        QVERIFY(!f.controller.enabled());
        // A refusal leaves the setting as it was, so no change is announced.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(f.scheduledCount(), 0);
        QVERIFY(f.messageBar.isShown());
        QCOMPARE(f.messageBar.message(),
            QStringLiteral("No notification service is running, so Tallyn can’t show reminders."));
        QVERIFY(!f.messageBar.hasAction());
        QVERIFY(!f.messageBar.isPersistent());
        // 3900 ms is just short of the four seconds; the 200 ms after it bring the total to 4100
        // and past the limit.
        animationClock.advanceMs(3900);
        QVERIFY(f.messageBar.isShown());
        animationClock.advanceMs(200);
        QVERIFY(!f.messageBar.isShown());

        // A failed question counts as refused.
        f.notifications.setPermission(std::nullopt);
        // The first message is gone by now, so a visible bar afterwards can only come from this
        // second attempt.
        QCOMPARE(test::await(f.controller.changeEnabled(true)), false);
        QVERIFY(f.messageBar.isShown());
        QVERIFY(!f.controller.enabled());
    }

    void pickedTimeIsSavedAndScheduled()
    {
        Fixture f;
        QVERIFY(test::await(f.controller.changeEnabled(true)));
        test::await(f.controller.changeTime(QTime(7, 30)));
        QCOMPARE(f.reminders.time(), QTime(7, 30));
        QCOMPARE(f.controller.timeText(), QStringLiteral("7:30 AM"));
        // Stored as minutes after midnight: 7 * 60 + 30 = 450.
        QCOMPARE(std::get<qint64>(f.preferences.value(Reminders::timeKey)), qint64(450));
        // 7:30 today has passed: the first reminder is tomorrow's.
        QCOMPARE(f.scheduledCount(), 13);
        QCOMPARE(Instant::fromMicros(f.notifications.pending().begin()->second.atMicros).toLocal(),
            local(2025, 3, 8, 7, 30));
    }

    // The page may go while the user answers the permission question: the
    // change still completes, and the message goes to a bar that remains.
    void cardOrBarGoneDuringTheQuestion()
    {
        HeldPermission scheduler;
        test::FixedClock clock {local(2025, 3, 7, 20, 59)};
        Reminders reminders {scheduler, clock};
        AppContext context(clock, {.reminders = &reminders});
        auto bar = std::make_unique<MessageBarHost>();
        auto controller = std::make_unique<ReminderSettingsController>(&context);
        controller->start();
        controller->setMessageBar(bar.get());

        // A QCoro task starts running when called, so it is already waiting at the permission
        // question when the next line destroys the controller. What follows the answer must not
        // touch the controller's members.
        QCoro::Task<bool> refused = controller->changeEnabled(true);
        controller.reset();
        scheduler.answer(false);
        QCOMPARE(test::await(std::move(refused)), false);
        QVERIFY(bar->isShown());

        // Hides the first message before the opposite case: this time the controller stays and the
        // bar is destroyed during the question, so the refusal has to complete without a bar to
        // show it.
        bar->dismiss();
        controller = std::make_unique<ReminderSettingsController>(&context);
        controller->start();
        controller->setMessageBar(bar.get());
        QCoro::Task<bool> refusedAgain = controller->changeEnabled(true);
        bar.reset();
        scheduler.answer(false);
        QCOMPARE(test::await(std::move(refusedAgain)), false);

        // The third case destroys the controller before a granted answer. The setting is held by
        // the reminders, which outlive it, so the switch must still take effect there.
        QCoro::Task<bool> granted = controller->changeEnabled(true);
        controller.reset();
        scheduler.answer(true);
        QCOMPARE(test::await(std::move(granted)), true);
        QVERIFY(reminders.enabled());
    }
};

// Runs with a QCoreApplication and no GUI, which still provides the event loop that signals and
// awaited tasks rely on.
QTEST_GUILESS_MAIN(TestReminderSettings)

#include "test_reminder_settings.moc"
