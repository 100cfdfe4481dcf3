#include "features/goals/goal_sheet_controller.h"

#include <QTest>

using namespace tallyn;

// The day the goal form's date picker opens on without a chosen date: six
// months on, a day the month lacks rolling over into the next.
class TestGoalPickerDate : public QObject {
    Q_OBJECT

private slots:
    void sixMonthsOn_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("opens");
        QTest::newRow("plain") << QDate(2025, 3, 7) << QDate(2025, 9, 7);
        QTest::newRow("into the next year") << QDate(2025, 8, 15) << QDate(2026, 2, 15);
        QTest::newRow("31 August") << QDate(2025, 8, 31) << QDate(2026, 3, 3);
        QTest::newRow("31 August before a leap year") << QDate(2027, 8, 31) << QDate(2028, 3, 2);
        QTest::newRow("31 December") << QDate(2025, 12, 31) << QDate(2026, 7, 1);
    }
    void sixMonthsOn()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, opens);
        QCOMPARE(GoalSheetController::defaultPickerDate(today), opens);
    }
};

QTEST_GUILESS_MAIN(TestGoalPickerDate)

#include "test_goal_picker_date.moc"
