#include "support/fixed_clock.h"
#include "ui/day_watch.h"
#include "ui/run_context.h"
#include "ui/window/app_lifecycle.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace tallyn;

namespace {

QDateTime at(int day, int hour, int minute = 0, int second = 0, int msec = 0)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute, second, msec));
}

// A page inside an interface whose run context has a fixed clock and the
// lifecycle of a window of its own, and a watch that counts the rebuilds it
// asks for.
struct Screen {
    explicit Screen(const QDateTime &now, DayWatch::Holds holds = &DayWatch::sameDay)
        : clock(now),
          watch(
              owner, [this] { ++rebuilds; }, std::move(holds))
    {
        root.setProperty("appContext", QVariant::fromValue<QObject *>(&context));
        page.setParentItem(&root);
    }

    QDateTime now() const { return context.now(); }
    // The page was built now and follows the watch.
    void build()
    {
        watch.follow(&page);
        watch.markBuilt(now());
    }
    // The app goes to the background and comes back.
    void leave()
    {
        window.show();
        window.hide();
    }
    void comeBack() { window.show(); }

    test::FixedClock clock;
    QWindow window;
    AppLifecycle lifecycle {window};
    RunContext context {clock, &lifecycle};
    QQuickItem root;
    QQuickItem page;
    QObject owner;
    int rebuilds = 0;
    DayWatch watch;
};

} // namespace

// The local day of the run context's clock, and the watch that lets a screen
// work its figures out again on another day.
class TestDayWatch : public QObject {
    Q_OBJECT

private slots:
    void shownAgainRebuildsOnlyOnAnotherDay_data();
    void shownAgainRebuildsOnlyOnAnotherDay();
    void nothingIsRebuiltBeforeTheFirstBuild();
    void theScreenMayHoldItsFiguresForLessThanADay();
    void aScreenThatSaysItIsShownRebuildsWhenShownAgain();
    void theDayBoundaryRebuildsAShownPage_data();
    void theDayBoundaryRebuildsAShownPage();
    void aLookBeforeMidnightWatchesOn();
    void comingBackFromTheBackgroundOnAnotherDayRebuilds_data();
    void comingBackFromTheBackgroundOnAnotherDayRebuilds();
    void theContextIsFoundFromThePlaceGiven();
};

void TestDayWatch::shownAgainRebuildsOnlyOnAnotherDay_data()
{
    QTest::addColumn<QDateTime>("shownAt");
    QTest::addColumn<int>("rebuilds");
    QTest::newRow("later the same day") << at(7, 23, 59, 59, 999) << 0;
    QTest::newRow("just after midnight") << at(8, 0) << 1;
    QTest::newRow("a month on") << at(31, 9) << 1;
    QTest::newRow("the clock set back a day") << at(6, 12) << 1;
}

void TestDayWatch::shownAgainRebuildsOnlyOnAnotherDay()
{
    QFETCH(QDateTime, shownAt);
    QFETCH(int, rebuilds);
    Screen screen(at(7, 12));
    screen.build();
    screen.page.setVisible(false);
    screen.clock.set(shownAt);
    QCOMPARE(screen.rebuilds, 0);
    QVERIFY(screen.watch.isOutdated() == (rebuilds > 0));
    screen.page.setVisible(true);
    QCOMPARE(screen.rebuilds, rebuilds);
}

void TestDayWatch::nothingIsRebuiltBeforeTheFirstBuild()
{
    Screen screen(at(7, 12));
    screen.watch.follow(&screen.page);
    screen.page.setVisible(false);
    screen.clock.set(at(8, 12));
    screen.page.setVisible(true);
    QVERIFY(!screen.watch.isOutdated());
    QCOMPARE(screen.rebuilds, 0);
    // Once built, the same move of the clock counts.
    screen.watch.markBuilt(at(7, 12));
    screen.page.setVisible(false);
    screen.page.setVisible(true);
    QCOMPARE(screen.rebuilds, 1);
}

void TestDayWatch::theScreenMayHoldItsFiguresForLessThanADay()
{
    // Figures that hold for one half of a day.
    Screen screen(at(7, 9), [](const QDateTime &built, const QDateTime &now) {
        return built.date() == now.date() && (built.time().hour() < 12) == (now.time().hour() < 12);
    });
    screen.build();
    screen.page.setVisible(false);
    screen.clock.set(at(7, 11, 59));
    screen.page.setVisible(true);
    QCOMPARE(screen.rebuilds, 0);
    screen.page.setVisible(false);
    screen.clock.set(at(7, 12));
    screen.page.setVisible(true);
    QCOMPARE(screen.rebuilds, 1);
}

void TestDayWatch::aScreenThatSaysItIsShownRebuildsWhenShownAgain()
{
    Screen screen(at(7, 12));
    screen.watch.setPlace(&screen.page);
    screen.watch.markBuilt(screen.now());
    screen.watch.setShown(false);
    screen.clock.set(at(8, 12));
    QCOMPARE(screen.rebuilds, 0);
    screen.watch.setShown(true);
    QCOMPARE(screen.rebuilds, 1);
    // Told again that it is shown, without being hidden, it is not shown
    // again.
    screen.watch.setShown(true);
    QCOMPARE(screen.rebuilds, 1);
}

void TestDayWatch::theDayBoundaryRebuildsAShownPage_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

void TestDayWatch::theDayBoundaryRebuildsAShownPage()
{
    QFETCH(bool, shown);
    Screen screen(at(7, 23, 59, 59, 900));
    screen.build();
    screen.page.setVisible(shown);
    QSignalSpy dayChanged(&screen.context, &RunContext::dayChanged);
    screen.clock.set(at(8, 0, 0, 0, 100));
    QVERIFY(dayChanged.wait());
    QCOMPARE(dayChanged.count(), 1);
    QCOMPARE(screen.rebuilds, shown ? 1 : 0);
    // A hidden page catches up when shown.
    screen.page.setVisible(true);
    QCOMPARE(screen.rebuilds, 1);
}

void TestDayWatch::aLookBeforeMidnightWatchesOn()
{
    // The clock stands still before midnight while the context looks at it
    // (a timer may fire early); the day's end is still noticed after that.
    Screen screen(at(7, 23, 59, 59, 950));
    QSignalSpy dayChanged(&screen.context, &RunContext::dayChanged);
    QTest::qWait(400);
    QCOMPARE(dayChanged.count(), 0);
    screen.clock.set(at(8, 0, 0, 1));
    QVERIFY(dayChanged.wait());
}

void TestDayWatch::comingBackFromTheBackgroundOnAnotherDayRebuilds_data()
{
    QTest::addColumn<QDateTime>("back");
    QTest::addColumn<int>("dayChanges");
    QTest::newRow("the same day") << at(7, 23) << 0;
    QTest::newRow("the next morning") << at(8, 7) << 1;
}

void TestDayWatch::comingBackFromTheBackgroundOnAnotherDayRebuilds()
{
    QFETCH(QDateTime, back);
    QFETCH(int, dayChanges);
    Screen screen(at(7, 12));
    screen.build();
    QSignalSpy dayChanged(&screen.context, &RunContext::dayChanged);
    screen.leave();
    screen.clock.set(back);
    QCOMPARE(dayChanged.count(), 0);
    screen.comeBack();
    // Seen at once, not at the next look of the timer; the page stayed
    // visible in the window all along.
    QCOMPARE(dayChanged.count(), dayChanges);
    QCOMPARE(screen.rebuilds, dayChanges);
}

void TestDayWatch::theContextIsFoundFromThePlaceGiven()
{
    // The owner lies outside the interface; the place given leads to the
    // context whose clock and days count.
    Screen screen(at(7, 12));
    screen.watch.setPlace(&screen.page);
    screen.watch.markBuilt(screen.now());
    screen.leave();
    screen.clock.set(at(8, 12));
    screen.comeBack();
    QCOMPARE(screen.rebuilds, 1);
}

QTEST_MAIN(TestDayWatch)
#include "test_day_watch.moc"
