/*
 * Pins the page frame's size rules with data rows on both sides of each threshold, so moving a
 * breakpoint or making an inclusive bound exclusive fails a row. Each _data slot fills the table
 * that the slot of the same name then reads by column name. The functions under test take plain
 * numbers, so no window or engine is needed.
 */
#include "features/auth/auth_layout.h"

#include <QtTest>

using namespace tallyn;

// The account page frame's measures at the edges the layout turns on.
class TestAuthLayout : public QObject {
    Q_OBJECT

private slots:
    void twoPanesFrom900Wide_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("899") << 899.0 << false;
        // A width rounded to 900 before the comparison would turn wide too early; this row catches
        // that.
        QTest::newRow("899.5") << 899.5 << false;
        QTest::newRow("900") << 900.0 << true;
        QTest::newRow("1600") << 1600.0 << true;
    }

    void twoPanesFrom900Wide()
    {
        QFETCH(double, width);
        QFETCH(bool, wide);
        QCOMPARE(AuthLayout::isWide(width), wide);
    }

    void theNarrowHeroFollowsTheWindowsHeight_data()
    {
        QTest::addColumn<double>("windowHeight");
        QTest::addColumn<double>("hero");
        QTest::addColumn<double>("artScale");
        QTest::newRow("719") << 719.0 << 168.0 << 0.78;
        QTest::newRow("720") << 720.0 << 214.0 << 1.0;
    }

    void theNarrowHeroFollowsTheWindowsHeight()
    {
        QFETCH(double, windowHeight);
        QFETCH(double, hero);
        QFETCH(double, artScale);
        QCOMPARE(AuthLayout::heroHeight(windowHeight), hero);
        QCOMPARE(AuthLayout::narrowArtScale(windowHeight), artScale);
    }

    // The area less the art's room, but at least 176 and at most the area.
    void theNarrowTitleLeavesRoomForTheArt_data()
    {
        QTest::addColumn<double>("area");
        QTest::addColumn<double>("windowHeight");
        QTest::addColumn<double>("width");
        // At 800 high the art takes 168, so 420 leaves 252; at 700 it takes 140, leaving 280. An
        // area of 300 would leave 132, which the floor lifts to 176. For 150 the floor gives 176
        // first and the area then caps it at 150.
        QTest::newRow("tall") << 420.0 << 800.0 << 252.0;
        QTest::newRow("low") << 420.0 << 700.0 << 280.0;
        QTest::newRow("at least 176") << 300.0 << 800.0 << 176.0;
        QTest::newRow("at most the area") << 150.0 << 800.0 << 150.0;
    }

    void theNarrowTitleLeavesRoomForTheArt()
    {
        QFETCH(double, area);
        QFETCH(double, windowHeight);
        QFETCH(double, width);
        QCOMPARE(AuthLayout::narrowTitleWidth(area, windowHeight), width);
    }

    void theWidePaneShrinksBelow700High_data()
    {
        QTest::addColumn<double>("paneHeight");
        QTest::addColumn<double>("artScale");
        QTest::addColumn<int>("titleSize");
        QTest::newRow("699") << 699.0 << 1.05 << 30;
        QTest::newRow("700") << 700.0 << 1.3 << 38;
    }

    void theWidePaneShrinksBelow700High()
    {
        QFETCH(double, paneHeight);
        QFETCH(double, artScale);
        QFETCH(int, titleSize);
        QCOMPARE(AuthLayout::wideArtScale(paneHeight), artScale);
        QCOMPARE(AuthLayout::wideTitleSize(paneHeight), titleSize);
    }
};

QTEST_GUILESS_MAIN(TestAuthLayout)
#include "test_auth_layout.moc"
