#include "base/system_clock.h"
#include "context/app_context.h"
#include "support/await_task.h"
#include "support/context_rig.h"
#include "support/fixed_clock.h"
#include "ui/links.h"
#include "ui/pickers/period_selector.h"
#include "ui/widgets/control_rules.h"

#include <QQuickItem>
#include <QtTest>

#include <ctime>

using namespace tallyn;

// The run context: how the interface finds it, the clock the screens read
// "now" from, the links it offers, and the test rig that fills it.
class TestAppContext : public QObject {
    Q_OBJECT

private slots:
    void everythingInsideTheRootFindsTheContext()
    {
        const test::FixedClock clock;
        AppContext context(clock, {});
        QQuickItem root;
        root.setProperty("appContext", QVariant::fromValue<QObject *>(&context));
        QQuickItem page;
        page.setParentItem(&root);
        QQuickItem field;
        field.setParentItem(&page);
        // A controller declared in a view has the view as its parent.
        QObject controller(&field);
        // The content of a popup has an object parent but no visual one.
        QQuickItem popupContent;
        popupContent.setParent(&page);

        QCOMPARE(AppContext::of(&field), &context);
        QCOMPARE(AppContext::of(&controller), &context);
        QCOMPARE(AppContext::of(&popupContent), &context);
        QCOMPARE(AppContext::of(&context), &context);

        QQuickItem outside;
        QCOMPARE(AppContext::of(&outside), nullptr);
        QCOMPARE(AppContext::of(nullptr), nullptr);
    }

    // Days and times are local: 20:00 UTC on 7 March is 01:30 on 8 March in
    // this test's zone (Asia/Kolkata).
    void screensReadNowFromTheContextsClock()
    {
        const test::FixedClock clock(QDateTime(QDate(2025, 3, 7), QTime(20, 0), Qt::UTC));
        AppContext context(clock, {});
        QQuickItem root;
        root.setProperty("appContext", QVariant::fromValue<QObject *>(&context));
        QQuickItem button;
        button.setParentItem(&root);

        const CalendarDay today = ControlRules::today(&button);
        QCOMPARE(today.date, QDate(2025, 3, 8));
        QCOMPARE(PeriodSelectorUtil::now(&button), QDateTime(QDate(2025, 3, 8), QTime(1, 30)));
        QCOMPARE(context.now(), QDateTime(QDate(2025, 3, 8), QTime(1, 30)));
        QCOMPARE(ControlRules::today(clock).date, QDate(2025, 3, 8));
    }

    void anItemOutsideAnyContextReadsTheSystemClock()
    {
        QQuickItem alone;
        const QDateTime now = PeriodSelectorUtil::now(&alone);
        QVERIFY(std::abs(now.secsTo(QDateTime::currentDateTime())) < 60);
    }

    // Time since boot goes on while the machine sleeps, so it never falls
    // behind the monotonic clock, which stops then.
    void theSystemClockCountsTimeSinceBoot()
    {
        const SystemClock clock;
        timespec monotonic {};
        clock_gettime(CLOCK_MONOTONIC, &monotonic);
        const qint64 first = clock.bootMicros();
        QVERIFY(first >= qint64(monotonic.tv_sec) * 1'000'000 + monotonic.tv_nsec / 1000);
        QTest::qWait(20);
        QVERIFY(clock.bootMicros() - first >= 20'000);
    }

    void theLinksCarryTheApplicationsAddresses()
    {
        const LinkAddresses addresses = LinkAddresses::standard();
        for (const QString &address : {addresses.website, addresses.privacyPolicy, addresses.termsOfUse}) {
            const QUrl url(address, QUrl::StrictMode);
            QVERIFY2(url.isValid() && url.scheme() == u"https", qPrintable(address));
        }
        QVERIFY(addresses.supportEmail.contains(u'@'));
        const Links links([](const QUrl &) { return true; }, addresses);
        QCOMPARE(links.websiteHost(), QStringLiteral("quendolabs.com"));
        QCOMPARE(links.privacyPolicy(), addresses.privacyPolicy);
        QCOMPARE(links.termsOfUse(), addresses.termsOfUse);
    }

    // Signed out, as every run starts: the links open through the platform.
    void theRigFillsTheContextAndItsLinksWorkSignedOut()
    {
        test::ContextRig rig;
        AppContext &context = rig.context();
        QVERIFY(context.session()->status() == AuthStatus::signedOut);
        QCOMPARE(context.store(), rig.program->store.get());
        QCOMPARE(context.sync(), &rig.program->sync);
        QCOMPARE(context.services(), &rig.program->services);
        QCOMPARE(context.reminders(), &rig.reminders);
        QCOMPARE(context.receipts(), &rig.receipts);
        QCOMPARE(context.dismissedSubscriptions(), &rig.dismissed);
        QCOMPARE(context.preferences(), &rig.program->preferences);
        QCOMPARE(context.biometrics(), &rig.biometricPrompt);
        QCOMPARE(context.filePanels(), &rig.filePanels);
        QCOMPARE(context.appLinks(), &rig.appLinks);
        QCOMPARE(context.methodChannels(), &rig.methodChannels);
        QCOMPARE(context.urlLauncher(), &rig.launcher);
        QCOMPARE(context.now(), test::ContextRig::defaultNow());
        QVERIFY(!rig.receipts.folder().isEmpty());

        context.links()->openUrl(static_cast<ToastController *>(nullptr), context.links()->privacyPolicy());
        QCOMPARE(rig.launcher.opened, QList<QUrl> {QUrl(LinkAddresses::standard().privacyPolicy)});
    }

    // The session confirms through the context's prompt, which shows while
    // the owner is asked and goes with the answer.
    void theSessionConfirmsThroughTheContextsPrompt()
    {
        test::ContextRig rig;
        rig.biometrics.setHolds(true);
        auto confirmation = rig.context().session()->confirmBiometric();
        QTRY_VERIFY(rig.biometrics.isWaiting());
        QVERIFY(rig.context().biometrics()->isActive());
        QVERIFY(!rig.context().biometrics()->reason().isEmpty());
        rig.context().biometrics()->cancel();
        QVERIFY(!test::await(std::move(confirmation)));
        QVERIFY(!rig.context().biometrics()->isActive());
        QCOMPARE(rig.biometrics.cancels(), 1);
    }

    void theRigSignsInAtTheLocalServer()
    {
        test::ContextRig rig;
        QVERIFY(rig.startServer());
        rig.program->signIn(QStringLiteral("ria@example.org"), true);
        QVERIFY(rig.context().session()->status() == AuthStatus::signedIn);
        QCOMPARE(rig.context().store()->wallets().size(), 1);
    }
};

QTEST_MAIN(TestAppContext)
#include "test_app_context.moc"
