/*
 * Checks dateRangeText row by row: a month or year that both days share is written once, at the
 * end. The rows go from a single day to days that share month, year or neither.
 */
#include "base/period_texts.h"

#include <QTest>

using namespace tallyn;

class TestPeriodTexts : public QObject {
    Q_OBJECT

private slots:
    void dateRangeTextShortensWhatBothDaysShare_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("text");
        QTest::newRow("one day") << QDate(2025, 3, 7) << QDate(2025, 3, 7) << QStringLiteral("7 Mar 2025");
        QTest::newRow("same month") << QDate(2025, 3, 3) << QDate(2025, 3, 9) << QStringLiteral("3 – 9 Mar 2025");
        QTest::newRow("same year") << QDate(2025, 2, 28) << QDate(2025, 3, 6) << QStringLiteral("28 Feb – 6 Mar 2025");
        QTest::newRow("across years") << QDate(2024, 12, 29) << QDate(2025, 1, 4)
                                      << QStringLiteral("29 Dec 2024 – 4 Jan 2025");
        QTest::newRow("same day and month of other years")
            << QDate(2024, 3, 7) << QDate(2025, 3, 7) << QStringLiteral("7 Mar 2024 – 7 Mar 2025");
        // The days are taken as given, not sorted, so a reversed pair in one month is shortened
        // like a forward one.
        QTest::newRow("last before first")
            << QDate(2025, 3, 9) << QDate(2025, 3, 3) << QStringLiteral("9 – 3 Mar 2025");
    }

    void dateRangeTextShortensWhatBothDaysShare()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, text);
        QCOMPARE(dateRangeText(first, last), text);
        // Two different days need the en dash in their text; only equal days may do without it.
        QVERIFY(text.contains(u'–') || first == last);
    }
};

QTEST_GUILESS_MAIN(TestPeriodTexts)
#include "test_period_texts.moc"
