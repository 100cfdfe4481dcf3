#include "features/auth/app_lock_controller.h"
#include "support/await_task.h"
#include "support/context_rig.h"
#include "ui/window/window_end.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace tallyn;

namespace {

constexpr qint64 second = 1'000'000;

} // namespace

// The app lock's logic on the test run context: a session restored from the
// secure store (with the lock on or off), the fixed clock, scripted
// biometrics behind the prompt, and the lifecycle of the rig's window.
class TestAppLock : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsLockedWithThePromptAfterTheFirstFrame();
    void withTheLockOffItNeverLocks();
    void outsideAnyRunContextItNeverLocks();
    void locksOnReturnAfterTheGracePeriod_data();
    void locksOnReturnAfterTheGracePeriod();
    void theFirstBackgroundEventCounts();
    void aFailedPromptStaysLockedUntilUnlockIsPressed();
    void aReturnWhileLockedOpensNoPrompt();
    void unlockPressedTwiceOpensOnePrompt();
    void theLockStopsApplyingWhenTheSessionEnds();
    void anAnswerAfterTheGateWentChangesNothing();
    void theGateGoingClosesItsPrompt();

private:
    // Signs the rig's session in from the secure store.
    void signIn(bool appLock);
    // A lock controller started with its lock screen in a shown window.
    AppLockController &startLock();
    // Away for that long (on the clock that counts suspend), then back.
    void awayFor(qint64 micros);
    int prompts() const { return int(m_rig->biometrics.prompts().size()); }

    std::unique_ptr<test::ContextRig> m_rig;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<AppLockController> m_lock;
};

void TestAppLock::init()
{
    m_rig = std::make_unique<test::ContextRig>();
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(400, 300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAppLock::cleanup()
{
    m_lock.reset();
    QVERIFY(endWindow(m_window));
    m_rig.reset();
}

void TestAppLock::signIn(bool appLock)
{
    test::storeSession(m_rig->program->secrets, appLock);
    test::await(m_rig->program->auth.restore());
    QCOMPARE(toString(m_rig->program->auth.status()), toString(AuthStatus::signedIn));
    QCOMPARE(m_rig->program->auth.appLockEnabled(), appLock);
}

AppLockController &TestAppLock::startLock()
{
    // The context, as the controller's parent, gives it the session, the
    // lifecycle and the fixed clock.
    m_lock = std::make_unique<AppLockController>(&m_rig->context());
    auto *lockScreen = new QQuickItem(m_window->contentItem());
    m_lock->start(lockScreen);
    return *m_lock;
}

void TestAppLock::awayFor(qint64 micros)
{
    m_rig->leave();
    m_rig->clock.advanceMicros(micros);
    m_rig->comeBack();
}

void TestAppLock::startsLockedWithThePromptAfterTheFirstFrame()
{
    signIn(true);
    AppLockController &lock = startLock();
    QVERIFY(lock.isLocked());
    // The prompt waits until the lock screen is on the display.
    QCOMPARE(prompts(), 0);
    QTRY_COMPARE(prompts(), 1);
    QCOMPARE(m_rig->biometrics.prompts().first(), QStringLiteral("Unlock Tallyn"));
    QTRY_VERIFY(!lock.isLocked());
    QCOMPARE(lock.errorText(), QString());
    QVERIFY(!lock.isUnlocking());
}

void TestAppLock::withTheLockOffItNeverLocks()
{
    signIn(false);
    AppLockController &lock = startLock();
    QVERIFY(!lock.isLocked());
    awayFor(120 * second);
    QTest::qWait(50);
    QVERIFY(!lock.isLocked());
    QCOMPARE(prompts(), 0);
}

void TestAppLock::outsideAnyRunContextItNeverLocks()
{
    // The session has the lock on, but a controller outside the context
    // reaches no session at all.
    signIn(true);
    m_lock = std::make_unique<AppLockController>();
    m_lock->start(new QQuickItem(m_window->contentItem()));
    QVERIFY(!m_lock->isLocked());
    awayFor(120 * second);
    QTest::qWait(50);
    QVERIFY(!m_lock->isLocked());
    QCOMPARE(prompts(), 0);
}

void TestAppLock::locksOnReturnAfterTheGracePeriod_data()
{
    QTest::addColumn<qint64>("away");
    QTest::addColumn<qint64>("wallClockShift");
    QTest::addColumn<bool>("locks");
    QTest::newRow("29 s") << 29 * second << qint64(0) << false;
    QTest::newRow("a microsecond short of 30 s") << 30 * second - 1 << qint64(0) << false;
    QTest::newRow("30 s") << 30 * second << qint64(0) << true;
    QTest::newRow("an hour") << 3600 * second << qint64(0) << true;
    // The time away is measured on the clock that counts suspend, not on
    // the wall clock, which the user or the network may set meanwhile.
    QTest::newRow("wall clock set back an hour") << 31 * second << -3600 * second << true;
    QTest::newRow("wall clock set forward an hour") << 10 * second << 3600 * second << false;
}

void TestAppLock::locksOnReturnAfterTheGracePeriod()
{
    QFETCH(qint64, away);
    QFETCH(qint64, wallClockShift);
    QFETCH(bool, locks);
    signIn(true);
    AppLockController &lock = startLock();
    QTRY_VERIFY(!lock.isLocked());
    QCOMPARE(prompts(), 1);

    m_rig->biometrics.setHolds(true);
    m_rig->leave();
    m_rig->clock.advanceMicros(away);
    m_rig->clock.set(m_rig->clock.nowMicros() + wallClockShift);
    m_rig->comeBack();
    if (locks) {
        // A lock on return opens the prompt at once, with no press.
        QTRY_VERIFY(lock.isLocked());
        QTRY_VERIFY(m_rig->biometrics.isWaiting());
    } else {
        QTest::qWait(50);
        QVERIFY(!lock.isLocked());
        QVERIFY(!m_rig->biometrics.isWaiting());
    }
    QCOMPARE(prompts(), locks ? 2 : 1);
    if (locks) {
        m_rig->biometrics.release();
        QTRY_VERIFY(!lock.isLocked());
    }
}

void TestAppLock::theFirstBackgroundEventCounts()
{
    signIn(true);
    AppLockController &lock = startLock();
    QTRY_VERIFY(!lock.isLocked());

    // Hidden, then minimised: still away, and the time of the first counts.
    m_rig->leave();
    m_rig->clock.advanceMicros(20 * second);
    m_rig->window.showMinimized();
    QTRY_COMPARE(m_rig->window.visibility(), QWindow::Minimized);
    m_rig->clock.advanceMicros(15 * second);
    m_rig->comeBack();
    QTRY_VERIFY(m_rig->biometrics.prompts().size() == 2);
}

void TestAppLock::aFailedPromptStaysLockedUntilUnlockIsPressed()
{
    signIn(true);
    m_rig->biometrics.setConfirms(false);
    AppLockController &lock = startLock();
    QTRY_COMPARE(lock.errorText(), QStringLiteral("Not unlocked. Try again."));
    QVERIFY(lock.isLocked());
    QVERIFY(!lock.isUnlocking());

    // With biometrics unavailable every attempt ends the same way.
    m_rig->biometrics.setAvailable(false);
    test::await(lock.confirm());
    QVERIFY(lock.isLocked());
    QCOMPARE(lock.errorText(), QStringLiteral("Not unlocked. Try again."));

    m_rig->biometrics.setAvailable(true);
    m_rig->biometrics.setConfirms(true);
    test::await(lock.confirm());
    QVERIFY(!lock.isLocked());
    QCOMPARE(lock.errorText(), QString());
}

void TestAppLock::aReturnWhileLockedOpensNoPrompt()
{
    signIn(true);
    m_rig->biometrics.setConfirms(false);
    AppLockController &lock = startLock();
    QTRY_COMPARE(prompts(), 1);
    QTRY_VERIFY(!lock.errorText().isEmpty());

    awayFor(60 * second);
    QTest::qWait(50);
    QCOMPARE(prompts(), 1);
    QVERIFY(lock.isLocked());
    // The error of the last attempt stays until the next one.
    QCOMPARE(lock.errorText(), QStringLiteral("Not unlocked. Try again."));
}

void TestAppLock::unlockPressedTwiceOpensOnePrompt()
{
    signIn(true);
    m_rig->biometrics.setHolds(true);
    AppLockController &lock = startLock();
    QTRY_VERIFY(lock.isUnlocking());
    lock.unlock();
    lock.unlock();
    QCOMPARE(prompts(), 1);
    m_rig->biometrics.release();
    QTRY_VERIFY(!lock.isLocked());
    QCOMPARE(prompts(), 1);
}

void TestAppLock::theLockStopsApplyingWhenTheSessionEnds()
{
    signIn(true);
    m_rig->biometrics.setHolds(true);
    AppLockController &lock = startLock();
    QTRY_VERIFY(lock.isUnlocking());
    QSignalSpy changes(&lock, &AppLockController::changed);

    // The session expires while the lock screen shows: the gate unlocks (the
    // sign-in page then replaces it).
    m_rig->program->expire();
    QVERIFY(!lock.isLocked());
    QVERIFY(!changes.isEmpty());
    // Its prompt goes with it, without anyone pressing Cancel.
    QCOMPARE(m_rig->biometrics.cancels(), 1);
    QTRY_VERIFY(!m_rig->biometricPrompt.isActive());
    QTRY_VERIFY(!lock.isUnlocking());
    QCOMPARE(lock.errorText(), QString());
    // Nothing but a confirmation or the end of the lock condition unlocks,
    // and nothing but the background locks again.
    m_rig->biometrics.release();
    QVERIFY(!lock.isLocked());
}

void TestAppLock::theGateGoingClosesItsPrompt()
{
    signIn(true);
    m_rig->biometrics.setHolds(true);
    startLock();
    QTRY_VERIFY(m_rig->biometricPrompt.isActive());
    // Signing out takes the gate down with its prompt still open.
    m_lock.reset();
    QCOMPARE(m_rig->biometrics.cancels(), 1);
    QTRY_VERIFY(!m_rig->biometricPrompt.isActive());
}

void TestAppLock::anAnswerAfterTheGateWentChangesNothing()
{
    signIn(true);
    m_rig->biometrics.setHolds(true);
    AppLockController &lock = startLock();
    QTRY_VERIFY(lock.isUnlocking());
    const QPointer<AppLockController> gone = &lock;
    m_lock.reset();
    QVERIFY(gone.isNull());
    // The prompt answers into nothing.
    m_rig->biometrics.release();
    QTest::qWait(50);
    QVERIFY(!m_rig->biometricPrompt.isActive());
}

QTEST_MAIN(TestAppLock)
#include "test_app_lock.moc"
