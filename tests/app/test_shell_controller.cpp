/*
 * Tests the shell's controller in two ways: its static functions are compared with tables of
 * expected results, and live controllers are driven through calls whose signals a spy counts. The
 * tests about shared text need more than a controller, so they build a window, a shell item and a
 * run context, then call start(), which links the controller to the context's method channels and
 * links. The order matters there: the host's handler is set and the spy attached before start(),
 * because starting already asks the host for text. Each test builds its own objects and shares no
 * state with the others.
 */
#include "app/shell_controller.h"
#include "app/sync_look.h"
#include "support/context_rig.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace tallyn;

// Test columns pass their values through Qt's metatype system, which has to know SyncState before
// addColumn and QFETCH can use it. The macro has to stand outside any namespace, hence the full
// name.
Q_DECLARE_METATYPE(tallyn::SyncState)

namespace {

const QString shareChannel = QStringLiteral("tallyn/share");

// A shell item shown in a window, inside the rig's run context.
struct ShownShell {
    // Puts the shell in the window and gives it its context before the controller sees it. A plain
    // QQuickItem declares no appContext, so setProperty adds it as a dynamic property. Nothing is
    // started here: the tests call start() themselves, after attaching their spies.
    explicit ShownShell(test::ContextRig &rig)
    {
        shell.setParentItem(window.contentItem());
        shell.setProperty("appContext", QVariant::fromValue<QObject *>(&rig.context()));
        controller = std::make_unique<ShellController>();
        controller->setShell(&shell);
    }

    // The order of these members matters: they are destroyed from last to first, so the controller
    // goes while its shell still exists, and the shell leaves before its window. Setting a parent
    // item gives the window no ownership, so the shell is not deleted twice.
    QQuickWindow window;
    QQuickItem shell;
    std::unique_ptr<ShellController> controller;
};

} // namespace

// The shell's rules: where its parts lie at a width, what the sync badge
// says, which destinations exist, the reports requests and the receiver of
// shared text over the shell's life.
class TestShellController : public QObject {
    Q_OBJECT

private slots:
    void geometryFollowsTheWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<double>("contentX");
        QTest::addColumn<double>("contentWidth");
        QTest::addColumn<double>("pageInset");

        // The rail layout begins at exactly 840. From there the content starts at 104 and takes
        // the rest, so 840 leaves 736, until it reaches its limit of 1600 at a width of 1704.
        // Beyond that the spare room is split: at 2000, 2000 - 104 - 1600 = 296 is left, half of
        // it is 148, and the content starts at 104 + 148 = 252.
        QTest::newRow("839: bottom bar") << 839.0 << false << 0.0 << 839.0 << 0.0;
        QTest::newRow("840: rail") << 840.0 << true << 104.0 << 736.0 << 80.0;
        QTest::newRow("960") << 960.0 << true << 104.0 << 856.0 << 80.0;
        QTest::newRow("1600") << 1600.0 << true << 104.0 << 1496.0 << 80.0;
        QTest::newRow("1704: content at its widest") << 1704.0 << true << 104.0 << 1600.0 << 80.0;
        QTest::newRow("2000: centred beside the rail") << 2000.0 << true << 252.0 << 1600.0 << 80.0;
        QTest::newRow("none") << 0.0 << false << 0.0 << 0.0 << 0.0;
    }

    void geometryFollowsTheWidth()
    {
        QFETCH(double, width);
        QFETCH(bool, wide);
        QFETCH(double, contentX);
        QFETCH(double, contentWidth);
        QFETCH(double, pageInset);

        const ShellGeometry geometry = ShellController::geometryFor(width);
        QCOMPARE(geometry.wide, wide);
        QCOMPARE(geometry.contentX, contentX);
        QCOMPARE(geometry.contentWidth, contentWidth);
        QCOMPARE(geometry.pageInset, pageInset);
    }

    void resizingAcrossTheThresholdTellsTheLayoutOnlyWhenItChanges()
    {
        ShellController controller;
        QSignalSpy layout(&controller, &ShellController::layoutChanged);
        // A new controller is not wide, so this first width already crosses the threshold and is
        // reported once.
        controller.setAvailableWidth(960);
        QCOMPARE(layout.size(), 1);
        QVERIFY(controller.wide());
        controller.goTo(2);
        controller.setAvailableWidth(839);
        QCOMPARE(layout.size(), 2);
        QVERIFY(!controller.wide());
        QCOMPARE(controller.pageInset(), 0.0);
        // The destination stays.
        QCOMPARE(controller.pageIndex(), 2);
        // The same width again must stay silent: the count is still the two crossings, into wide
        // at 960 and out of it at 839.
        controller.setAvailableWidth(839);
        QCOMPARE(layout.size(), 2);
    }

    void badgeFollowsTheSyncState_data()
    {
        QTest::addColumn<SyncState>("state");
        QTest::addColumn<QString>("lastError");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("longText");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("tappable");

        QTest::newRow("idle") << SyncState::idle << QString() << "Synced"
                              << "All changes saved. Tap to sync now."
                              << "cloud_done_rounded" << true;
        // While a sync runs the badge has no icon name and takes no taps, unlike in the other
        // states.
        QTest::newRow("syncing") << SyncState::syncing << QString() << "Syncing" << QString::fromUtf8("Syncing…")
                                 << QString() << false;
        QTest::newRow("offline") << SyncState::offline << QString() << "Offline"
                                 << "Offline. Changes are saved on this device and will sync later. Tap to retry."
                                 << "cloud_off_rounded" << true;
        // The error's own message replaces the long text, while the label stays "Retry" whether
        // there is a message or not.
        QTest::newRow("error with its message") << SyncState::error << "The server said no."
                                                << "Retry"
                                                << "The server said no."
                                                << "sync_problem_rounded" << true;
        QTest::newRow("error without one") << SyncState::error << QString() << "Retry"
                                           << "Sync problem. Tap to retry."
                                           << "sync_problem_rounded" << true;
    }

    void badgeFollowsTheSyncState()
    {
        QFETCH(SyncState, state);
        QFETCH(QString, lastError);
        QFETCH(QString, label);
        QFETCH(QString, longText);
        QFETCH(QString, icon);
        QFETCH(bool, tappable);

        // A null string in the table stands for no error at all. isNull() rather than isEmpty()
        // decides, so an empty but present message would still reach syncBadge as a message.
        const std::optional<QString> error = lastError.isNull() ? std::nullopt : std::optional(lastError);
        QCOMPARE(ShellController::syncBadge(state, error), (SyncBadge {label, longText, icon, tappable}));
    }

    // The state is passed as an int, and the primary colour comes from the caller, since the
    // finance colours are used for the other three states.
    void badgeColourFollowsTheState()
    {
        const FinanceColors finance = FinanceColors::light();
        const QColor primary(0x12, 0x34, 0x56);
        QCOMPARE(SyncLook::color(int(SyncState::idle), finance, primary), finance.income);
        QCOMPARE(SyncLook::color(int(SyncState::syncing), finance, primary), primary);
        QCOMPARE(SyncLook::color(int(SyncState::offline), finance, primary), finance.warning);
        QCOMPARE(SyncLook::color(int(SyncState::error), finance, primary), finance.expense);
    }

    void saveFailureMessage_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");

        // No reason means no message, so the text itself tells whether there is something to show.
        // With a reason, the fixed sentence comes first and the reason follows unchanged.
        QTest::newRow("saves succeed") << QString() << QString();
        QTest::newRow("a reason") << "No space left on device"
                                  << "Tallyn can't save changes to this computer. No space left on device";
    }

    void saveFailureMessage()
    {
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QCOMPARE(ShellController::saveFailureMessage(reason), message);
    }

    void destinationsAreCreatedWhenFirstShownThenKept()
    {
        ShellController controller;
        QSignalSpy changed(&controller, &ShellController::pageIndexChanged);
        QCOMPARE(controller.pageIndex(), 0);
        // The first destination counts as created from the start. A flag that has become true
        // stays true after leaving, so the path 3, 1, 0 ends with destinations 0, 1 and 3 created
        // and 2 still untouched.
        QCOMPARE(controller.created(), (QVariantList {true, false, false, false}));

        controller.goTo(3);
        QCOMPARE(controller.pageIndex(), 3);
        QCOMPARE(controller.created(), (QVariantList {true, false, false, true}));
        controller.goTo(1);
        controller.goTo(0);
        QCOMPARE(controller.pageIndex(), 0);
        QCOMPARE(controller.created(), (QVariantList {true, true, false, true}));
        QCOMPARE(changed.size(), 3);

        // Three calls that must change nothing: the destination already shown, one past the last
        // valid index of 3, and a negative one. The count stays at the three real moves, 0 to 3, 3
        // to 1 and 1 to 0.
        controller.goTo(0);
        controller.goTo(4);
        controller.goTo(-1);
        QCOMPARE(controller.pageIndex(), 0);
        QCOMPARE(changed.size(), 3);
    }

    // Positions are what goTo() takes, so this order is part of the contract: openReports() ends
    // on index 3, which is Reports here.
    void destinationsInTheirOrder()
    {
        QStringList labels;
        for (const QVariant &destination : ShellController::destinations())
            labels.append(destination.toMap().value(QStringLiteral("label")).toString());
        QCOMPARE(labels, (QStringList {"Home", "Activity", "Budgets", "Reports"}));
        QCOMPARE(ShellController::destinations().at(2).toMap().value(QStringLiteral("icon")).toString(),
            QStringLiteral("pie_chart_outline_rounded"));
    }

    // Requests have no equality: the same period again is a new request.
    void openReportsHoldsTheRequestAndShowsReports()
    {
        ShellController controller;
        ReportsRequests *requests = controller.reportsRequests();
        QVERIFY(!requests->holding());
        QSignalSpy requested(requests, &ReportsRequests::requested);

        const PeriodValue lastMonth(PeriodSelection(ReportPeriod::previousMonth));
        controller.openReports(lastMonth, ReportsRequests::Categories);
        QCOMPARE(controller.pageIndex(), 3);
        QVERIFY(requests->holding());
        QCOMPARE(requests->period(), lastMonth);
        QCOMPARE(requests->section(), ReportsRequests::Categories);

        // Leaving first lets the second request prove two things: it is signalled although its
        // values are the same, and it brings Reports back to the front.
        controller.goTo(0);
        controller.openReports(lastMonth, ReportsRequests::Categories);
        QCOMPARE(requested.size(), 2);
        QCOMPARE(controller.pageIndex(), 3);
    }

    void sharedTextReachesTheShellWhileItIsShown()
    {
        test::ContextRig rig;
        rig.methodChannels.setHostHandler(
            shareChannel, [](const QString &, const QVariant &) { return QVariant(QStringLiteral("Rs 250 paid")); });
        ShownShell shown(rig);
        // The spy is attached before start() so that it can't miss the first text. Each check
        // below takes the signal out of the spy, so a later size counts just what came since.
        QSignalSpy shared(shown.controller.get(), &ShellController::textShared);
        shown.controller->start();
        QVERIFY(rig.methodChannels.hasAppHandler(shareChannel));

        // The text the application was started with arrives on a later turn.
        QVERIFY(shared.wait(2000));
        QCOMPARE(shared.takeFirst().at(0).toString(), QStringLiteral("Rs 250 paid"));

        // A link opened while the shell is shown is reported within the call, so there is no wait
        // here. Its text arrives with the percent escapes decoded.
        rig.appLinks.open(QStringLiteral("tallyn://add?text=Rs%20120%20debited"));
        QCOMPARE(shared.size(), 1);
        QCOMPARE(shared.takeFirst().at(0).toString(), QStringLiteral("Rs 120 debited"));

        // While the shell is being taken down, text is dropped.
        shown.shell.setParentItem(nullptr);
        rig.appLinks.open(QStringLiteral("tallyn://add?text=Rs%2099%20debited"));
        QCOMPARE(shared.size(), 0);
    }

    void endingTheShellStopsTheReceiver()
    {
        test::ContextRig rig;
        ShownShell shown(rig);
        shown.controller->start();
        QVERIFY(rig.methodChannels.hasAppHandler(shareChannel));
        // Destroying the controller alone has to remove its handler from the channel, as the
        // window, the shell item and the run context live on.
        shown.controller.reset();
        QVERIFY(!rig.methodChannels.hasAppHandler(shareChannel));

        // A new shell asks again for the text the application was started with.
        const int asked = rig.methodChannels.invocations();
        ShownShell again(rig);
        again.controller->start();
        again.controller->start();
        // Two calls of start() ask the host just once, so a repeated start is harmless. The count
        // is relative to the one taken after the first shell had asked.
        QCOMPARE(rig.methodChannels.invocations(), asked + 1);
        // The host answers (that it has no handler) before the rig goes.
        QTest::qWait(20);
    }

    // This item has neither a window nor an appContext. start() and syncNow() must then return
    // without doing harm, and the badge keeps its idle label.
    void aShellOutsideTheInterfaceStartsNothing()
    {
        ShellController controller;
        QQuickItem loose;
        controller.setShell(&loose);
        controller.start();
        QCOMPARE(controller.badgeLabel(), QStringLiteral("Synced"));
        controller.syncNow();
    }
};

// The full main is needed, not the one without a GUI, because these tests create a QQuickWindow.
QTEST_MAIN(TestShellController)

#include "test_shell_controller.moc"
