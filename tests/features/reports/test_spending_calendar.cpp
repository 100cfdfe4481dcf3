/*
 * Checks the month model behind a calendar of daily spending, and the texts drawn from its
 * figures. CalendarMonth::build takes a currency, a date in the month, the present moment and a
 * ledger; the tests read back the squares before day one, the figures of single days, and the
 * month's total and number of no-spend days. Passing the present moment in keeps the results
 * independent of the real clock. The text functions take amounts in minor units and need no month.
 */
#include "features/reports/spending_calendar.h"
#include "support/analytics_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

// Runs in Europe/Berlin.
class TestSpendingCalendar : public QObject {
    Q_OBJECT

private slots:
    void leadingSquaresFromMonday_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("leading");
        // With weeks that begin on Monday, a month starting on Monday needs 0 empty squares, one
        // on Saturday 5 and one on Sunday 6, the most there can be.
        QTest::newRow("September 2025 starts on a Monday") << QDate(2025, 9, 1) << 0;
        QTest::newRow("June 2025 starts on a Sunday") << QDate(2025, 6, 1) << 6;
        QTest::newRow("March 2025 starts on a Saturday") << QDate(2025, 3, 1) << 5;
    }

    void leadingSquaresFromMonday()
    {
        QFETCH(QDate, first);
        const CalendarMonth month = CalendarMonth::build("INR", first, local(2025, 12, 1), {});
        QTEST(month.leading, "leading");
    }

    void daysOfTheMonth()
    {
        // Only INR entries reach the figures: 20000 + 10000 + (5000 − 5000) + 4000 = 34000. If the
        // USD expense were let in, its 50000 would become the maximum and weaken the tints.
        const QList<Transaction> ledger {
            expense(20000, "food", at(2025, 3, 3)),
            expense(10000, "food", at(2025, 3, 4)),
            // Refunds equal to the spending: no tint, a no-spend day, still tappable.
            expense(5000, "food", at(2025, 3, 5)),
            refund(5000, "food", at(2025, 3, 5)),
            income(90000, "salary", at(2025, 3, 6)),
            // A future expense tints its day and counts in the total.
            expense(4000, "bills", at(2025, 3, 20)),
            make(TransactionType::expense, 50000, "food", at(2025, 3, 7), {}, "USD"),
        };
        const CalendarMonth month = CalendarMonth::build("INR", QDate(2025, 3, 1), local(2025, 3, 10), ledger);
        QCOMPARE(month.days.size(), 31);
        QVERIFY(month.isCurrent);
        QCOMPARE(month.max, 20000);
        QCOMPARE(month.total, 34000);
        // Ten days up to today, two of them with spending.
        QCOMPARE(month.free, 8);
        // Days are indexed from zero, so index 2 is 3 March. It holds the maximum; the next day
        // has 10000 of 20000, hence 0.5.
        const SpendingDay &top = month.days[2];
        QCOMPARE(top.intensity, 1.0);
        QCOMPARE(month.days[3].intensity, 0.5);
        QCOMPARE(month.days[4].net, 0);
        QCOMPARE(month.days[4].count, 2);
        // Income counts as an entry of its day without being spending; the USD expense one day
        // later is not counted.
        QCOMPARE(month.days[5].count, 1);
        QCOMPARE(month.days[6].count, 0);
        QVERIFY(month.days[9].isToday);
        QVERIFY(month.days[19].isFuture);
        QCOMPARE(month.days[19].net, 4000);
        QCOMPARE(calendarSummary(month.total, month.free, "INR"), "₹340.00 spent · 8 no-spend days");
    }

    void anEarlierMonthIsNotCurrent()
    {
        // All 28 days of February lie before 10 March and are free, while no day of April has come
        // yet.
        const CalendarMonth month = CalendarMonth::build("INR", QDate(2025, 2, 1), local(2025, 3, 10), {});
        QVERIFY(!month.isCurrent);
        QCOMPARE(month.free, 28);
        const CalendarMonth later = CalendarMonth::build("INR", QDate(2025, 4, 1), local(2025, 3, 10), {});
        QCOMPARE(later.free, 0);
    }

    void summaryCountsOneDayAlone()
    {
        QCOMPARE(calendarSummary(0, 1, "INR"), "₹0.00 spent · 1 no-spend day");
        QCOMPARE(calendarSummary(0, 0, "INR"), "₹0.00 spent · 0 no-spend days");
    }

    // Only the currency's symbol and white space go: the letters of the
    // compact forms stay.
    void amountText_data()
    {
        QTest::addColumn<qint64>("net");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("text");
        // 150000 paise are 1500 rupees, so 1.5K. Yen have no minor unit and stay 980, while the
        // unlisted code is read with two decimals: 1234.56 becomes 1.2K.
        QTest::newRow("rupees") << qint64(150000) << "INR"
                                << "1.5K";
        QTest::newRow("lakhs") << qint64(25000000) << "INR"
                               << "2.5L";
        QTest::newRow("dollars in billions") << qint64(250000000000) << "USD"
                                             << "2.5B";
        QTest::newRow("yen") << qint64(980) << "JPY"
                             << "980";
        QTest::newRow("a code outside the table") << qint64(123456) << "XYZ"
                                                  << "1.2K";
    }

    void amountText()
    {
        QFETCH(qint64, net);
        QFETCH(QString, currency);
        QTEST(calendarAmountText(net, currency), "text");
    }

    void dayTexts()
    {
        SpendingDay day;
        day.date = QDate(2026, 12, 15);
        day.net = 150000;
        QCOMPARE(calendarDayLabel(day, "INR"), "Dec 15: ₹1,500.00");
        // A day whose refunds outweigh its expenses reads as no spending, not as a negative sum.
        day.net = -100;
        QCOMPARE(calendarDayLabel(day, "INR"), "Dec 15: no spending");
        QCOMPARE(calendarDayTitle(day.date), "Tue, 15 Dec 2026");
        QCOMPARE(calendarTitle(QDate(2026, 12, 1)), "December 2026");
    }
};

QTEST_GUILESS_MAIN(TestSpendingCalendar)
#include "test_spending_calendar.moc"
