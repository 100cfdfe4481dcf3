/*
 * Checks the words and rows shown for choosing a period: titles, date texts, the rows of the
 * selection sheet and the limits offered to the date picker. The functions under test take a
 * PeriodSelection and, where dates must be worked out, a "now", so fixed values give fixed texts.
 * Ranges end at an exclusive midnight while the texts name the last day included, and several rows
 * are there to catch a slip of one day between the two.
 */
#include "analytics/period_selection_texts.h"
#include "support/local_time.h"

#include <QTest>

using namespace tallyn;
using test::local;

// Runs in Europe/Berlin: clocks go forward on Sunday 30 March 2025.
class TestPeriodSelectionTexts : public QObject {
    Q_OBJECT

private slots:
    // Parts that both ends share are written once: the month and year in "3 – 9 Mar 2025", only
    // the year in "1 Jan – 31 Mar 2025".
    void periodDatesNameTheWholePeriod_data()
    {
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << ReportPeriod::today << local(2025, 3, 7) << QStringLiteral("7 Mar 2025");
        QTest::newRow("week from Wednesday")
            << ReportPeriod::thisWeek << local(2025, 3, 5) << QStringLiteral("3 – 9 Mar 2025");
        // The range ends on 31 March at 00:00. Going back 24 hours from there would land at 23:00
        // on the 29th and name the wrong last day, because the 30th has only 23 hours.
        QTest::newRow("week ending on the clock change")
            << ReportPeriod::thisWeek << local(2025, 3, 30, 23, 30) << QStringLiteral("24 – 30 Mar 2025");
        // The whole month is named, including the days still to come after the 7th.
        QTest::newRow("month") << ReportPeriod::thisMonth << local(2025, 3, 7) << QStringLiteral("1 – 31 Mar 2025");
        QTest::newRow("last month") << ReportPeriod::previousMonth << local(2025, 3, 7)
                                    << QStringLiteral("1 – 28 Feb 2025");
        QTest::newRow("last 3 months") << ReportPeriod::last3Months << local(2025, 3, 7)
                                       << QStringLiteral("1 Jan – 31 Mar 2025");
        QTest::newRow("year") << ReportPeriod::thisYear << local(2025, 3, 7) << QStringLiteral("1 Jan – 31 Dec 2025");
        QTest::newRow("all time") << ReportPeriod::allTime << local(2025, 3, 7)
                                  << QStringLiteral("Everything recorded");
    }

    void periodDatesNameTheWholePeriod()
    {
        QFETCH(ReportPeriod, period);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QCOMPARE(periodDates(PeriodSelection(period), now), text);
    }

    void customSelectionsAreNamedByTheirDays()
    {
        // The two ends lie in different years, so each is written with its own year.
        const PeriodSelection span = PeriodSelection::custom(QDate(2024, 12, 29), QDate(2025, 1, 4));
        QCOMPARE(periodTitle(span), QStringLiteral("29 Dec 2024 – 4 Jan 2025"));
        // The same text as the title, as the dates do not depend on "now".
        QCOMPARE(periodDates(span, local(2025, 6, 1)), QStringLiteral("29 Dec 2024 – 4 Jan 2025"));
        // The button keeps to the general label, where the title spells out the days.
        QCOMPARE(periodButtonTitle(span), QStringLiteral("Custom range"));
        const PeriodSelection day = PeriodSelection::custom(QDate(2025, 3, 7), QDate(2025, 3, 7));
        // One day is written as a single date, not as a span from itself to itself.
        QCOMPARE(periodTitle(day), QStringLiteral("7 Mar 2025"));
        QCOMPARE(periodTitle(PeriodSelection(ReportPeriod::last3Months)), QStringLiteral("Last 3 months"));
        QCOMPARE(periodButtonTitle(PeriodSelection(ReportPeriod::thisWeek)), QStringLiteral("This week"));
    }

    void sheetOffersAllTimeOnlyWhenAsked()
    {
        const QDateTime now = local(2025, 3, 7);
        const PeriodSelection month(ReportPeriod::thisMonth);

        const std::vector<PeriodSheetRow> plain = periodSheetRows(month, now, false);
        QStringList titles;
        for (const PeriodSheetRow &row : plain)
            titles << row.title;
        QCOMPARE(titles, QStringList({"Today", "This week", "This month", "Last month", "Last 3 months", "This year"}));
        // Index 2 is "This month" in the order just checked. The comparison of titles has to come
        // first, as it also ensures that the row exists.
        QCOMPARE(plain[2].subtitle, QStringLiteral("1 – 31 Mar 2025"));
        QCOMPARE(int(std::count_if(plain.begin(), plain.end(), [](const auto &r) { return r.checked; })), 1);
        QVERIFY(plain[2].checked);

        // All time goes in front and moves the other rows down by one, so the positions used above
        // hold only for the plain sheet.
        const std::vector<PeriodSheetRow> offered = periodSheetRows(month, now, true);
        QCOMPARE(offered.size(), plain.size() + 1);
        QCOMPARE(offered.front().period, ReportPeriod::allTime);
        QCOMPARE(offered.front().title, QStringLiteral("All time"));
        QCOMPARE(offered.front().subtitle, QStringLiteral("Everything recorded"));
    }

    void noFixedRowIsCheckedForCustomOrAnAllTimeNotOffered()
    {
        const QDateTime now = local(2025, 3, 7);
        const PeriodSelection custom = PeriodSelection::custom(QDate(2025, 3, 1), QDate(2025, 3, 5));
        // Neither selection has a row of its own in this sheet. No other row may be checked in its
        // place.
        for (const PeriodSelection &current : {custom, PeriodSelection(ReportPeriod::allTime)}) {
            for (const PeriodSheetRow &row : periodSheetRows(current, now, false))
                QVERIFY2(!row.checked, qPrintable(row.title));
        }
        // Once all time is offered, the same selection does have a row to check.
        QVERIFY(periodSheetRows(PeriodSelection(ReportPeriod::allTime), now, true).front().checked);
    }

    void pickDatesRowAndPickerFollowTheCurrentSelection()
    {
        const QDateTime now = local(2025, 3, 7, 23, 30);
        const PeriodSelection month(ReportPeriod::thisMonth);
        QCOMPARE(pickDatesSubtitle(month, now), QStringLiteral("Choose a start and end date"));
        CustomRangeOffer offer = customRangeOffer(month, now);
        QCOMPARE(offer.first, QDate(2015, 1, 1));
        // No day after today can be picked.
        QCOMPARE(offer.last, QDate(2025, 3, 7));
        QCOMPARE(offer.initialStart, QDate(2025, 3, 1));
        // The month runs to the 31st, but the proposed end is cut to today so that it stays within
        // the offered dates.
        QCOMPARE(offer.initialEnd, QDate(2025, 3, 7));

        const PeriodSelection custom = PeriodSelection::custom(QDate(2024, 12, 29), QDate(2025, 1, 4));
        QCOMPARE(pickDatesSubtitle(custom, now), QStringLiteral("29 Dec 2024 – 4 Jan 2025"));
        // A custom selection is proposed again with its own dates, while the last day on offer is
        // still today and not the end of that selection.
        offer = customRangeOffer(custom, now);
        QCOMPARE(offer.initialStart, QDate(2024, 12, 29));
        QCOMPARE(offer.initialEnd, QDate(2025, 1, 4));
        QCOMPARE(offer.last, QDate(2025, 3, 7));
    }
};

QTEST_GUILESS_MAIN(TestPeriodSelectionTexts)
#include "test_period_selection_texts.moc"
