/*
 * Checks the figures that the analytics functions derive from a list of transactions: totals per
 * bucket, the choice of bucket, visible and previous ranges, spending by category and weekday, and
 * the investment summary. The slots share no state, since a ledger is built inside the slot that
 * uses it. Many amounts differ by powers of ten or are otherwise distinct, so a wrong sum points
 * to the entry that slipped in or out. Entries in another currency and entries right at a range's
 * edge test the filters.
 */
#include "analytics/breakdowns.h"
#include "support/analytics_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

PeriodRange daysFrom(QDate first, int count)
{
    // The last day is inclusive, hence the minus one: 3 days from 29 March end with 31 March, not
    // 1 April.
    return PeriodRange::days(first, first.addDays(count - 1));
}

} // namespace

// Runs in Europe/Berlin: clocks go forward on 30 March 2025 and back on
// 26 October 2025.
class TestBreakdowns : public QObject {
    Q_OBJECT

private slots:
    void monthBucketsCoverTheRange()
    {
        // Both ends fall inside a month on purpose: buckets are whole calendar months, but only
        // entries within the range may count.
        const PeriodRange range(local(2025, 1, 15, 0, 0), local(2025, 3, 15, 0, 0));
        const QList<Transaction> ledger {
            expense(1, "food", at(2025, 1, 10)), // before the range
            expense(20, "food", at(2025, 1, 20)), refund(5, "food", at(2025, 1, 21)),
            refund(7, "books", at(2025, 1, 22)), expense(300, "investments", at(2025, 2, 2)),
            refund(100, "investments", at(2025, 2, 3)), income(50, "investments", at(2025, 2, 4)),
            make(TransactionType::expense, 999, "food", at(2025, 2, 5), {}, "USD"),
            expense(40, "travel", at(2025, 3, 14, 23, 59)),
            expense(1, "food", at(2025, 3, 15, 0, 0)), // at the end: outside
        };
        const QList<BucketTotal> buckets = bucketTotals("INR", BreakdownBucket::month, range, ledger);
        QCOMPARE(buckets.size(), 3);
        // The first bucket starts on 1 January and the last ends on 1 April, although the range
        // runs from 15 January to 15 March. Bucket edges therefore can't be used to tell which
        // entries were counted.
        QCOMPARE(buckets[0].start(), local(2025, 1, 1, 0, 0));
        QCOMPARE(buckets[0].end(), local(2025, 2, 1, 0, 0));
        QCOMPARE(buckets[2].end(), local(2025, 4, 1, 0, 0));

        // The entry of 10 January lies in this bucket's month but not in the range, so three
        // remain: 20 spent, and 5 + 7 = 12 refunded, which leaves 8.
        QCOMPARE(buckets[0].count(), 3);
        QCOMPARE(buckets[0].expenses(), 20);
        QCOMPARE(buckets[0].refunds(), 12);
        QCOMPARE(buckets[0].spent(), 8);
        // Refunds are netted per category: food is 20 - 5 = 15, while books has only its refund
        // and goes to -7. The positive view drops books.
        QCOMPARE(buckets[0].byCategory(), CategoryTotals({{"food", 15}, {"books", -7}}));
        QCOMPARE(buckets[0].positiveCategories(), CategoryTotals({{"food", 15}}));

        // Investments are kept apart from spending: 300 - 100 = 200 is invested, yet spent stays 0
        // and no category appears. Income counts as income even under the investments category,
        // and the USD entry isn't in the count.
        QCOMPARE(buckets[1].count(), 3);
        QCOMPARE(buckets[1].invested(), 200);
        QCOMPARE(buckets[1].income(), 50);
        QCOMPARE(buckets[1].spent(), 0);
        QVERIFY(buckets[1].byCategory().isEmpty());

        // Only the entry one minute before midnight on 14 March is left, as the range's end is
        // exclusive.
        QCOMPARE(buckets[2].count(), 1);
        QCOMPARE(buckets[2].expenses(), 40);
    }

    void dayBucketsFollowLocalDays()
    {
        // The week of the spring clock change: 30 March has 23 hours.
        const PeriodRange range = daysFrom(QDate(2025, 3, 29), 3);
        // The last entry is given in UTC: 22:30 on 30 March is 00:30 on 31 March in Berlin, where
        // summer time is two hours ahead. It must be filed under the local day, so the third
        // bucket holds 1000 + 5 = 1005.
        const QList<Transaction> ledger {
            expense(1, "food", at(2025, 3, 29, 23, 59)),
            expense(10, "food", at(2025, 3, 30, 0, 0)),
            expense(100, "food", at(2025, 3, 30, 23, 59)),
            expense(1000, "food", at(2025, 3, 31, 0, 0)),
            expense(5, "food", Instant::fromDateTime(QDateTime(QDate(2025, 3, 30), QTime(22, 30), Qt::UTC))),
        };
        const QList<BucketTotal> buckets = bucketTotals("INR", BreakdownBucket::day, range, ledger);
        QCOMPARE(buckets.size(), 3);
        // A bucket built by adding 24 hours to its start would fail here and would also shift the
        // start of the next day.
        QCOMPARE(buckets[1].start().secsTo(buckets[1].end()), 23 * 3600);
        QCOMPARE(buckets[0].expenses(), 1);
        QCOMPARE(buckets[1].expenses(), 110);
        QCOMPARE(buckets[2].expenses(), 1005);
    }

    // A daily view of a long range keeps its newest days.
    void dayBucketsKeepTheNewest5000()
    {
        const QDate first(2000, 1, 1);
        const PeriodRange range = daysFrom(first, 20'000);
        const QDate lastDay = first.addDays(19'999);
        // Both ends of the kept stretch count, so 5000 days reach back 4999 from the last one.
        const QDate firstKept = lastDay.addDays(-4999);
        // The second and third entries sit on either side of the cut. The first kept day is 25
        // January 2041, so taking one from its day number still gives a valid date.
        const QList<Transaction> ledger {
            expense(1, "food", at(first.year(), first.month(), first.day())),
            expense(10, "food", at(firstKept.year(), firstKept.month(), firstKept.day() - 1)),
            expense(100, "food", at(firstKept.year(), firstKept.month(), firstKept.day())),
            expense(1000, "food", at(lastDay.year(), lastDay.month(), lastDay.day())),
        };
        const QList<BucketTotal> buckets = bucketTotals("INR", BreakdownBucket::day, range, ledger);
        QCOMPARE(buckets.size(), 5000);
        QCOMPARE(buckets.first().start().date(), firstKept);
        QCOMPARE(buckets.last().start().date(), lastDay);
        // Summing over all buckets shows that the cut days are dropped and not folded into the
        // first kept bucket: 100 + 1000 remain, while 1 and 10 are gone.
        qint64 total = 0;
        for (const BucketTotal &bucket : buckets)
            total += bucket.expenses();
        QCOMPARE(total, 1100);
    }

    // Months and years are cut the same way; a range within the limit keeps
    // its start.
    void monthAndYearBucketsKeepTheNewest5000()
    {
        // The range spans 6000 years, so the oldest 1000 go and the first kept year is 2000.
        const PeriodRange years(QDateTime(QDate(1000, 1, 1), QTime(0, 0)), QDateTime(QDate(7000, 1, 1), QTime(0, 0)));
        const QList<BucketTotal> yearBuckets = bucketTotals("INR", BreakdownBucket::year, years, {});
        QCOMPARE(yearBuckets.size(), 5000);
        QCOMPARE(yearBuckets.first().start().date(), QDate(2000, 1, 1));
        QCOMPARE(yearBuckets.last().start().date(), QDate(6999, 1, 1));

        // These 500 years hold 6000 months. Dropping the oldest 1000, which is 83 years and 4
        // months, moves the start from January 1500 to May 1583.
        const PeriodRange months(QDateTime(QDate(1500, 1, 1), QTime(0, 0)), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        const QList<BucketTotal> monthBuckets = bucketTotals("INR", BreakdownBucket::month, months, {});
        QCOMPARE(monthBuckets.size(), 5000);
        QCOMPARE(monthBuckets.first().start().date(), QDate(1583, 5, 1));
        QCOMPARE(monthBuckets.last().start().date(), QDate(1999, 12, 1));

        const QList<BucketTotal> within
            = bucketTotals("INR", BreakdownBucket::month, daysFrom(QDate(2025, 1, 15), 60), {});
        // Keeping the start means keeping its whole month: 15 January still gives a bucket from 1
        // January.
        QCOMPARE(within.first().start().date(), QDate(2025, 1, 1));
    }

    // Qt Test runs suggestedBucket once for each row added here. The rows sit on both sides of the
    // two switches: days up to 31, months from 32 to 1098 days, years from 1099.
    void suggestedBucket_data()
    {
        QTest::addColumn<qint64>("hours");
        QTest::addColumn<BreakdownBucket>("bucket");
        QTest::newRow("31 days") << qint64(31 * 24) << BreakdownBucket::day;
        // March has this length where the clocks go forward: 31 calendar days less one hour. It
        // has to count as a month's worth of days.
        QTest::newRow("30 days 23 hours") << qint64(30 * 24 + 23) << BreakdownBucket::day;
        QTest::newRow("32 days") << qint64(32 * 24) << BreakdownBucket::month;
        QTest::newRow("1098 days") << qint64(1098 * 24) << BreakdownBucket::month;
        QTest::newRow("1099 days") << qint64(1099 * 24) << BreakdownBucket::year;
    }
    void suggestedBucket()
    {
        QFETCH(qint64, hours);
        QFETCH(BreakdownBucket, bucket);
        // UTC has no clock changes, so the hours added below give the exact length a row asks for.
        const QDateTime start = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
        // The namespace is spelled out because the slot of the same name would otherwise hide the
        // function under test.
        QCOMPARE(tallyn::suggestedBucket(PeriodRange(start, start.addSecs(hours * 3600))), bucket);
    }

    void bucketLabels()
    {
        QCOMPARE(breakdownBucketLabel(BreakdownBucket::day), "Day");
        QCOMPARE(breakdownBucketLabel(BreakdownBucket::year), "Year");
        QCOMPARE(breakdownBucketLongLabel(BreakdownBucket::month), "By month");
    }

    void visibleRangeTrimsTheEmptyFuture()
    {
        const QDateTime now = local(2025, 6, 10, 15, 0);
        const QList<Transaction> ledger {
            expense(1, "food", at(2021, 5, 3, 9, 0)),
            expense(1, "food", at(2025, 6, 9)),
            make(TransactionType::expense, 1, "food", at(2019, 1, 1), {}, "USD"),
        };
        // The start moves up to the day of the first INR entry, 3 May 2021; the older USD one must
        // not pull it back to 2019. The end is the midnight after today, even though the newest
        // entry is from yesterday.
        const auto allTime = visibleRange("INR", now, PeriodRange::forPeriod(ReportPeriod::allTime, now), ledger);
        QVERIFY(allTime);
        QCOMPARE(allTime->start(), local(2021, 5, 3, 0, 0));
        QCOMPARE(allTime->end(), local(2025, 6, 11, 0, 0));

        const PeriodRange june = PeriodRange::forPeriod(ReportPeriod::thisMonth, now);
        // The ledger has nothing in EUR, so there is no range to show and the result is empty.
        QVERIFY(!visibleRange("EUR", now, june, ledger));

        QList<Transaction> withFuture = ledger;
        withFuture.append(expense(1, "food", at(2025, 6, 17, 8, 0)));
        // An entry later than now extends the end to the close of its own day, here 17 June, and
        // the rest of the month is cut. The start stays at 1 June although the month's first entry
        // is from 9 June: only the empty future is trimmed here.
        const auto month = visibleRange("INR", now, june, withFuture);
        QVERIFY(month);
        QCOMPARE(month->start(), local(2025, 6, 1, 0, 0));
        QCOMPARE(month->end(), local(2025, 6, 18, 0, 0));
    }

    // Ranges made of whole months step back by as many calendar months, others by their number of
    // calendar days. March therefore goes back to 1 February, although February is shorter.
    void previousRange_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QDateTime>("previousStart");
        QTest::newRow("a month") << local(2025, 3, 1, 0, 0) << local(2025, 4, 1, 0, 0) << local(2025, 2, 1, 0, 0);
        QTest::newRow("a year") << local(2025, 1, 1, 0, 0) << local(2026, 1, 1, 0, 0) << local(2024, 1, 1, 0, 0);
        QTest::newRow("three months over a year")
            << local(2024, 12, 1, 0, 0) << local(2025, 3, 1, 0, 0) << local(2024, 9, 1, 0, 0);
        // The day before is 30 March, which has only 23 hours. Stepping back by 24 hours would
        // land on 23:00 of 29 March.
        QTest::newRow("a day") << local(2025, 3, 31, 0, 0) << local(2025, 4, 1, 0, 0) << local(2025, 3, 30, 0, 0);
        QTest::newRow("a week over the clock change")
            << local(2025, 3, 31, 0, 0) << local(2025, 4, 7, 0, 0) << local(2025, 3, 24, 0, 0);
        // 5 March to 21 March is 16 days, and 16 days before 5 March is 17 February.
        QTest::newRow("16 custom days") << local(2025, 3, 5, 0, 0) << local(2025, 3, 21, 0, 0)
                                        << local(2025, 2, 17, 0, 0);
        // Starting on the first isn't enough to count as months: this range is 14 days long and
        // goes back 14 days, to 15 February.
        QTest::newRow("first of a month to the middle of one")
            << local(2025, 3, 1, 0, 0) << local(2025, 3, 15, 0, 0) << local(2025, 2, 15, 0, 0);
    }
    void previousRange()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QDateTime, previousStart);
        const PeriodRange previous = tallyn::previousRange(PeriodRange(start, end));
        QCOMPARE(previous.start(), previousStart);
        // The previous range ends exactly where the given one starts, so no entry falls between
        // them or into both.
        QCOMPARE(previous.end(), start);
    }

    void compareCategoriesOrdersByNowThenBefore()
    {
        const PeriodRange march = PeriodRange::monthRange(2025, 3);
        const QList<Transaction> ledger {
            expense(500, "food", at(2025, 3, 2)),
            expense(500, "travel", at(2025, 3, 3)),
            expense(800, "travel", at(2025, 2, 3)),
            expense(200, "books", at(2025, 2, 4)), // only before
            refund(100, "toys", at(2025, 3, 5)), // never positive
            expense(900, "shopping", at(2025, 3, 6)),
        };
        // March is compared with February. Travel and food tie at 500 now, and travel comes first
        // for its 800 before; books has nothing now and comes last. Toys nets to -100 now and had
        // nothing before, so it is left out.
        const QList<CategoryChange> changes = compareCategories("INR", march, ledger);
        QCOMPARE(changes.size(), 4);
        const QStringList order {"shopping", "travel", "food", "books"};
        const QList<qint64> current {900, 500, 500, 0};
        const QList<qint64> previous {0, 800, 0, 200};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(changes[i].categoryId, order[i]);
            QCOMPARE(changes[i].current, current[i]);
            QCOMPARE(changes[i].previous, previous[i]);
        }
    }

    void weekdaySpendSkipsIncomeAndInvestments()
    {
        const PeriodRange week = PeriodRange::days(QDate(2025, 3, 24), QDate(2025, 3, 30));
        const QList<Transaction> ledger {
            expense(100, "food", at(2025, 3, 24, 0, 30)), // Monday
            expense(50, "food", at(2025, 3, 30, 23, 30)), // Sunday, the short day
            refund(80, "food", at(2025, 3, 30, 9, 0)), income(1000, "salary", at(2025, 3, 26)),
            expense(1000, "investments", at(2025, 3, 26)), expense(7, "food", at(2025, 3, 31, 0, 0)), // the next Monday
        };
        // The array runs from Monday to Sunday. Sunday is 50 - 80 = -30, so a day with more
        // refunds than expenses stays negative instead of stopping at 0.
        const std::array<qint64, 7> expected {100, 0, 0, 0, 0, 0, -30};
        QCOMPARE(weekdaySpend("INR", week, ledger), expected);
    }

    void investmentSummary()
    {
        const QDateTime now = local(2025, 3, 20);
        const QList<Transaction> ledger {
            expense(1000, "investments", at(2025, 3, 2), "Fund House"),
            income(300, "investments", at(2025, 3, 3), "Fund House"),
            expense(400, "investments", at(2025, 1, 5), "fund house "),
            expense(250, "investments", at(2024, 4, 1, 0, 0), ""), // the oldest of the twelve months
            expense(600, "investments", at(2024, 3, 31), "Gold"), // before them
            refund(600, "investments", at(2025, 2, 1), "Gold"),
            expense(99, "food", at(2025, 3, 4), "Cafe"),
            make(TransactionType::expense, 5, "investments", at(2025, 3, 4), "Fund House", "USD"),
        };
        const InvestmentSummary summary = InvestmentSummary::build("INR", now, ledger);
        // The income of 300 in the same month is a withdrawal and doesn't lower this figure; only
        // a refund does. It shows up in withdrawn and netInvested instead.
        QCOMPARE(summary.thisMonth(), 1000);
        // The Gold refund falls in this year, but its purchase doesn't, so the year carries the
        // whole -600 and ends at 800.
        QCOMPARE(summary.thisYear(), 1000 + 400 - 600);
        QCOMPARE(summary.invested(), 1000 + 400 + 250 + 600 - 600);
        QCOMPARE(summary.withdrawn(), 300);
        QCOMPARE(summary.netInvested(), summary.invested() - 300);
        QVERIFY(!summary.isEmpty());

        QCOMPARE(summary.monthly().size(), 12);
        // The twelve months end with the current one, so they start in April 2024. The Gold
        // purchase of 31 March 2024 misses them by a day, yet still counts in invested.
        QCOMPARE(summary.monthly().first().first, local(2024, 4, 1, 0, 0));
        QCOMPARE(summary.monthly().first().second, 250);
        // Counted from April 2024, index 9 is January 2025 and index 10 is February, where the
        // refund leaves the month negative.
        QCOMPARE(summary.monthly()[9].second, 400);
        QCOMPARE(summary.monthly()[10].second, -600);
        QCOMPARE(summary.monthly().last().first, local(2025, 3, 1, 0, 0));
        QCOMPARE(summary.monthly().last().second, 1000);

        // "Gold" nets to 0 and drops out; the two spellings of the fund are one place.
        QCOMPARE(summary.places().size(), 2);
        QCOMPARE(summary.places()[0].name, "Fund House");
        // 1000 + 400 come from the two purchases; the withdrawal from the same fund changes
        // neither the total nor the count.
        QCOMPARE(summary.places()[0].total, 1400);
        QCOMPARE(summary.places()[0].count, 2);
        QCOMPARE(summary.places()[1].name, "Unnamed");
        QCOMPARE(summary.places()[1].total, 250);

        // All six INR investment entries are listed, newest first, with refunds and withdrawals
        // among them.
        QCOMPARE(summary.recent().size(), 6);
        QCOMPARE(summary.recent().first().amountMinor(), 300);
        QCOMPARE(summary.recent().last().amountMinor(), 600);
        // Two entries have the amount 600, so the type proves that the last one is the old
        // purchase and not the refund.
        QCOMPARE(summary.recent().last().type(), TransactionType::expense);
    }

    // One amount at the 64-bit limit and an ordinary one in each slice: the
    // sums are exact and a figure past the money cap shows as the cap.
    void figuresPastTheMoneyCapShowTheCap()
    {
        const QDateTime now = local(2025, 3, 20);
        const PeriodRange march = PeriodRange::monthRange(2025, 3);
        // The small second amount in each pair pushes the sum past what 64 bits hold, so a plain
        // running total would overflow.
        const QList<Transaction> ledger {
            income(int64Limit, "salary", at(2025, 3, 3)),
            income(500, "salary", at(2025, 3, 3)),
            expense(int64Limit, "food", at(2025, 3, 4)),
            expense(700, "food", at(2025, 3, 4)),
            expense(int64Limit, "investments", at(2025, 3, 5), "Fund"),
            expense(900, "investments", at(2025, 3, 5), "Fund"),
        };

        const QList<BucketTotal> buckets = bucketTotals("INR", BreakdownBucket::month, march, ledger);
        QCOMPARE(buckets.size(), 1);
        QCOMPARE(buckets[0].income(), rupeeCap);
        QCOMPARE(buckets[0].expenses(), rupeeCap);
        QCOMPARE(buckets[0].invested(), rupeeCap);
        QCOMPARE(buckets[0].spent(), rupeeCap);
        QCOMPARE(buckets[0].byCategory(), CategoryTotals({{"food", rupeeCap}}));
        QCOMPARE(buckets[0].positiveCategories(), CategoryTotals({{"food", rupeeCap}}));

        // Only food is compared: salary is income, and investments are not spending.
        const QList<CategoryChange> changes = compareCategories("INR", march, ledger);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0].current, rupeeCap);

        // 4 March 2025 is a Tuesday.
        const std::array<qint64, 7> weekdays {0, rupeeCap, 0, 0, 0, 0, 0};
        QCOMPARE(weekdaySpend("INR", march, ledger), weekdays);

        const InvestmentSummary investments = InvestmentSummary::build("INR", now, ledger);
        QCOMPARE(investments.thisMonth(), rupeeCap);
        QCOMPARE(investments.thisYear(), rupeeCap);
        QCOMPARE(investments.invested(), rupeeCap);
        // The salary is no withdrawal, so nothing is taken off and the net figure reaches the cap
        // too.
        QCOMPARE(investments.netInvested(), rupeeCap);
        QCOMPARE(investments.monthly().last().second, rupeeCap);
        QCOMPARE(investments.places().size(), 1);
        QCOMPARE(investments.places()[0].total, rupeeCap);
    }

    void investmentRecentKeepsEightAndWithdrawalsCount()
    {
        QList<Transaction> ledger;
        // The amount equals the day, so the amounts show which entries were kept: of ten, the
        // newest eight run from 10 down to 3.
        for (int day = 1; day <= 10; ++day)
            ledger.append(expense(day, "investments", at(2025, 3, day), "Fund"));
        const InvestmentSummary summary = InvestmentSummary::build("INR", local(2025, 3, 20), ledger);
        QCOMPARE(summary.recent().size(), 8);
        QCOMPARE(summary.recent().first().amountMinor(), 10);
        QCOMPARE(summary.recent().last().amountMinor(), 3);

        const QList<Transaction> withdrawalOnly {income(300, "investments", at(2025, 3, 3))};
        // A ledger with nothing but a withdrawal has no purchases, yet the summary must not pass
        // for empty.
        QVERIFY(!InvestmentSummary::build("INR", local(2025, 3, 20), withdrawalOnly).isEmpty());
        QVERIFY(InvestmentSummary::build("INR", local(2025, 3, 20), {}).isEmpty());
    }
};

// These tests need no GUI, so a core application is enough. The test class is declared in this
// source file, which is why its moc output is included below it.
QTEST_GUILESS_MAIN(TestBreakdowns)
#include "test_breakdowns.moc"
