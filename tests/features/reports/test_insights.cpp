/*
 * Checks the short texts that a month's transactions give rise to: pace, categories that rose or
 * fell, days without spending, the most frequent payee and the share of income kept. Each test
 * builds a small ledger, passes it to buildInsights() with a currency and a current moment, and
 * picks out an insight by the start of its text or by its place in the list. Amounts are in minor
 * units, so 100000 is 1,000.00, and the current moment is given outright, so results do not depend
 * on the day the tests run. Thresholds are mostly tested from both sides, with a ledger just
 * reaching a limit and one just missing it.
 */
#include "features/reports/insights.h"
#include "ledger/category.h"
#include "support/analytics_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Reduces insights to their texts in list order, so comparing two results also compares which
// insights appear and in what order.
QStringList textsOf(const QList<Insight> &insights)
{
    QStringList texts;
    for (const Insight &insight : insights)
        texts.append(insight.text);
    return texts;
}

// The one insight whose text starts so, or none.
std::optional<Insight> find(const QList<Insight> &insights, const QString &start)
{
    // The first match in list order wins, so a short start such as "2" can match more than one
    // rule's text.
    for (const Insight &insight : insights) {
        if (insight.text.startsWith(start))
            return insight;
    }
    return std::nullopt;
}

} // namespace

// Runs in Europe/Berlin. April 2025 has 30 days, March 31.
class TestInsights : public QObject {
    Q_OBJECT

private slots:
    void paceFromTheThirdDay_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1st") << 1 << false;
        QTest::newRow("2nd") << 2 << false;
        QTest::newRow("3rd") << 3 << true;
    }

    void paceFromTheThirdDay()
    {
        QFETCH(int, day);
        // One expense on the morning of the 1st serves all three rows, so only the current day
        // decides whether the pace appears.
        const QList<Transaction> ledger {expense(1000, "food", at(2025, 4, 1, 9))};
        const QList<Insight> insights = buildInsights("INR", local(2025, 4, day, 20), ledger);
        QTEST(find(insights, "At this pace").has_value(), "shown");
    }

    void paceWithoutLastMonth()
    {
        // 1,000.00 in 10 of 30 days projects 3,000.00, shown as ₹3K. Nothing was spent in March,
        // so the text has no comparison.
        const QList<Transaction> ledger {expense(100000, "food", at(2025, 4, 2))};
        const QList<Insight> insights = buildInsights("INR", local(2025, 4, 10), ledger);
        // Relies on the pace being the first insight in the list, as insightsInRuleOrder() checks.
        QCOMPARE(insights.first().text, "At this pace you'll spend about ₹3K this month.");
        QCOMPARE(insights.first().icon, "speed");
        QCOMPARE(insights.first().tone, InsightTone::info);
    }

    // Day 10 of 30 with 1,000.00 spent projects 3,000.00.
    void paceAgainstLastMonth_data()
    {
        QTest::addColumn<qint64>("lastMonth");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("tone");
        // The projection is 3,000.00 in each row. Against 2,000.00 that is 50% more, against
        // 4,000.00 it is 25% less, and against 3,100.00 the gap of about 3% counts as the same.
        QTest::newRow("more") << qint64(200000)
                              << "At this pace you'll spend about ₹3K this month, 50% more than last month (₹2K)."
                              << "speed" << int(InsightTone::warning);
        QTest::newRow("about the same") << qint64(310000)
                                        << "You're on track to spend about the same as last month (₹3.1K)."
                                        << "speed" << int(InsightTone::info);
        QTest::newRow("less") << qint64(400000)
                              << "At this pace you'll spend about ₹3K this month, 25% less than last month (₹4K)."
                              << "thumb_up" << int(InsightTone::good);
    }

    void paceAgainstLastMonth()
    {
        QFETCH(qint64, lastMonth);
        // March's expense falls on the 25th, after the ten days that have passed in April. The
        // pace therefore compares with the whole of last month, while the risers and fallers
        // compare the same days only.
        const QList<Transaction> ledger {
            expense(100000, "food", at(2025, 4, 2)), expense(lastMonth, "food", at(2025, 3, 25))};
        const Insight pace = buildInsights("INR", local(2025, 4, 10), ledger).first();
        QTEST(pace.text, "text");
        QTEST(pace.icon, "icon");
        QTEST(int(pace.tone), "tone");
    }

    void risersNeedSpendingOnTheSameDaysLastMonth()
    {
        const QList<Transaction> ledger {
            // Food grew from 20.00 to 50.00 on the same days, less than a
            // tenth of the month's 950.00.
            expense(5000, "food", at(2025, 4, 3)),
            expense(2000, "food", at(2025, 3, 3)),
            // Books are new: never the riser, however much.
            expense(90000, "books", at(2025, 4, 4)),
            // Travel was spent on last month but not yet now: the faller.
            expense(10000, "travel", at(2025, 3, 9)),
            // After the same days: not compared.
            expense(99999, "food", at(2025, 3, 20)),
        };
        // Travel's fall of 100.00 passes a tenth of April's 950.00, which is 95.00, while food's
        // rise of 30.00 does not. If the expense of 20 March counted, March would come to
        // 1,119.99, and a tenth of that would hide the fall as well.
        const QList<Insight> insights = buildInsights("INR", local(2025, 4, 10), ledger);
        const auto riser = find(insights, "Food & dining is up");
        QVERIFY(!riser);
        QVERIFY(!find(insights, "Books is up"));
        const auto faller = find(insights, "Nice: ");
        QVERIFY(faller);
        QCOMPARE(faller->text, "Nice: Travel & stays is down ₹100 on the same days last month.");
        // A faller carries its category's own icon, not one fixed for the rule.
        QCOMPARE(faller->icon, Categories::byId(u"travel").icon);
        QCOMPARE(faller->tone, InsightTone::good);
    }

    void riserAboveBothThresholds()
    {
        // Food rises by 30.00, above both a fifth of the earlier 20.00, which is 4.00, and a tenth
        // of April's 51.00, which is 5.10. Pets had no spending in March and so cannot be the
        // riser.
        const QList<Transaction> ledger {expense(5000, "food", at(2025, 4, 3)), expense(2000, "food", at(2025, 3, 3)),
            expense(100, "pets", at(2025, 4, 3))};
        const QList<Insight> insights = buildInsights("INR", local(2025, 4, 10), ledger);
        const auto riser = find(insights, "Food & dining");
        QVERIFY(riser);
        QCOMPARE(riser->text, "Food & dining is up ₹30 on the same days last month (₹50 so far).");
        QCOMPARE(riser->icon, "restaurant");
        QCOMPARE(riser->tone, InsightTone::warning);
    }

    // A change must reach a fifth of the earlier amount and a tenth of the
    // larger month's net spending.
    void smallChangesAreNoMovers_data()
    {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<bool>("mover");
        // A fifth of 10.00 is 2.00: 12.00 just reaches it and 11.99 misses it by 0.01. A tenth of
        // the month is only about 1.20, which both rows pass, so the fifth alone decides.
        QTest::newRow("a fifth") << qint64(1200) << qint64(1000) << true;
        QTest::newRow("below a fifth") << qint64(1199) << qint64(1000) << false;
    }

    void smallChangesAreNoMovers()
    {
        QFETCH(qint64, now);
        QFETCH(qint64, before);
        const QList<Transaction> ledger {expense(now, "food", at(2025, 4, 3)), expense(before, "food", at(2025, 3, 3))};
        QTEST(find(buildInsights("INR", local(2025, 4, 10), ledger), "Food & dining is up").has_value(), "mover");
    }

    void changeBelowATenthOfTheMonthIsNoMover()
    {
        // Food grows by 300.00 of 20.00 before; 4,000.00 of shopping makes
        // the threshold 400.00.
        const QList<Transaction> ledger {expense(32000, "food", at(2025, 4, 3)), expense(2000, "food", at(2025, 3, 3)),
            expense(400000, "shopping", at(2025, 4, 4)), expense(400000, "shopping", at(2025, 3, 4))};
        // Shopping is equal in both months, so it is no mover itself and only raises the monthly
        // total that food's rise is measured against. The rise is far above a fifth of the earlier
        // 20.00, so the tenth alone stops it.
        QVERIFY(!find(buildInsights("INR", local(2025, 4, 10), ledger), "Food & dining is up"));
    }

    // On the 31st after a 30-day month the same days are the whole month.
    void sameDaysLastMonthAreAtMostItsLength()
    {
        // April's only expense is on its last day. Food falls from 90.00 to 10.00, the ₹80 checked
        // below, only if the 30th is among the days compared.
        const QList<Transaction> ledger {expense(1000, "food", at(2025, 5, 2)), expense(9000, "food", at(2025, 4, 30))};
        const auto faller = find(buildInsights("INR", local(2025, 5, 31), ledger), "Nice: Food & dining is down");
        QVERIFY(faller);
        QVERIFY(faller->text.contains("₹80"));
    }

    void streakCountsTodayAndRefundedDays()
    {
        const QList<Transaction> ledger {expense(1000, "food", at(2025, 4, 8)),
            // Refunded in full on the 9th: a day without spending.
            expense(500, "food", at(2025, 4, 9)), refund(500, "food", at(2025, 4, 9))};
        // The streak runs back from today: nothing on the 10th, a net of 0 on the 9th, then the
        // spending of the 8th ends it at 2.
        const auto streak = find(buildInsights("INR", local(2025, 4, 10), ledger), "2 days in a row");
        QVERIFY(streak);
        QCOMPARE(streak->text, "2 days in a row without spending. Keep it going!");
        QCOMPARE(streak->icon, "local_fire_department");
    }

    void freeDaysFromTheFifth_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("text");
        // By the 4th there are already two days without spending, but the text waits until the
        // 5th.
        QTest::newRow("4th") << 4 << QString();
        QTest::newRow("5th") << 5 << "2 no-spend days so far this month.";
    }

    void freeDaysFromTheFifth()
    {
        QFETCH(int, day);
        QFETCH(QString, text);
        QList<Transaction> ledger;
        // Spending every day but the 2nd and the 3rd, today included.
        for (int d = 1; d <= day; ++d) {
            // Spending today keeps a streak from forming. That matters because the search below
            // looks only for a leading "2", which "2 days in a row" would match as well.
            if (d != 2 && d != 3)
                ledger.append(expense(100, "food", at(2025, 4, d)));
        }
        const auto free = find(buildInsights("INR", local(2025, 4, day, 20), ledger), QString::number(2));
        // An insight that is absent becomes an empty string, so one comparison covers both the row
        // that expects a text and the row that expects none.
        QCOMPARE(free ? free->text : QString(), text);
    }

    void oneFreeDayIsSingular()
    {
        QList<Transaction> ledger;
        // The loop leaves out only the 1st, and the spending on the 6th, today, again rules out a
        // streak.
        for (int d = 2; d <= 6; ++d)
            ledger.append(expense(100, "food", at(2025, 4, d)));
        const auto free = find(buildInsights("INR", local(2025, 4, 6, 20), ledger), "1 no-spend");
        QVERIFY(free);
        QCOMPARE(free->text, "1 no-spend day so far this month.");
        QCOMPARE(free->icon, "event_available");
    }

    void aMonthWithoutTransactionsHasNoDayRule()
    {
        // The only expense is in March, so all 20 days of April so far are empty. They would give
        // 20 to either day rule if a month with no transactions were counted.
        const QList<Transaction> ledger {expense(100, "food", at(2025, 3, 3))};
        const QList<Insight> insights = buildInsights("INR", local(2025, 4, 20), ledger);
        QVERIFY(!find(insights, "20 no-spend"));
        QVERIFY(!find(insights, "20 days in a row"));
    }

    void frequentPayee()
    {
        const QList<Transaction> ledger {
            // Newest first, as the store lists them.
            expense(300, "food", at(2025, 4, 9), "  Corner Cafe "),
            expense(200, "food", at(2025, 4, 8), "corner cafe"),
            expense(100, "food", at(2025, 4, 7), "CORNER CAFE"),
            // Neither investments, incomes nor refunds count.
            expense(100, "investments", at(2025, 4, 7), "Corner Cafe"),
            refund(100, "food", at(2025, 4, 7), "Corner Cafe"),
            expense(100, "food", at(2025, 4, 6), "Bookshop"),
            expense(100, "food", at(2025, 4, 5), "Bookshop"),
            // Last month's visits do not count.
            expense(100, "food", at(2025, 3, 30), "Bookshop"),
        };
        // The visits of the 7th, 8th and 9th count as one payee although case and outer spaces
        // differ, and add up to 6.00. The name shown is the trimmed spelling of the first one
        // listed, the newest.
        const auto payee = find(buildInsights("INR", local(2025, 4, 10), ledger), "Most frequent");
        QVERIFY(payee);
        QCOMPARE(payee->text, "Most frequent: \u2068Corner Cafe\u2069, 3 times this month (₹6).");
        QCOMPARE(payee->icon, "storefront");
        QCOMPARE(payee->tone, InsightTone::info);
    }

    void twoVisitsAreNotFrequent()
    {
        const QList<Transaction> ledger {
            expense(100, "food", at(2025, 4, 6), "Bookshop"), expense(100, "food", at(2025, 4, 5), "Bookshop")};
        // Two visits stay silent where frequentPayee() shows that three are enough.
        QVERIFY(!find(buildInsights("INR", local(2025, 4, 10), ledger), "Most frequent"));
    }

    void incomeKeptOrExceeded_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<qint64>("income");
        QTest::addColumn<qint64>("spent");
        QTest::addColumn<QString>("text");
        // Of 1,000.00 earned, 665.00 is left, which is 66.5% and is rounded up to 67%.
        QTest::newRow("kept from the 10th")
            << 10 << qint64(100000) << qint64(33500) << "You've kept 67% of this month's income so far.";
        QTest::newRow("not before the 10th") << 9 << qint64(100000) << qint64(33500) << QString();
        // Spending exactly the income is neither kept nor exceeded, so no text appears even though
        // the 10th has passed.
        QTest::newRow("exactly spent") << 15 << qint64(100000) << qint64(100000) << QString();
        QTest::newRow("exceeded from the 1st") << 1 << qint64(100000) << qint64(150000)
                                               << "Spending and investing are ₹500 more than this month's income.";
        QTest::newRow("no income") << 15 << qint64(0) << qint64(1000) << QString();
    }

    void incomeKeptOrExceeded()
    {
        QFETCH(int, day);
        QFETCH(qint64, income);
        QFETCH(qint64, spent);
        QFETCH(QString, text);
        // The whole amount is booked as an investment, so these rows also check that investing
        // counts against the income. The early hours put both transactions before the current
        // moment, which is 20:00, even in the row for the 1st.
        QList<Transaction> ledger {expense(spent, "investments", at(2025, 4, 1, 8))};
        // A row without income adds no transaction at all instead of one of zero. The function's
        // name is qualified because the fetched variable income hides it here.
        if (income > 0)
            ledger.append(tallyn::test::income(income, "salary", at(2025, 4, 1, 7)));
        const QList<Insight> insights = buildInsights("INR", local(2025, 4, day, 20), ledger);
        const auto kept = find(insights, "You've kept");
        const auto exceeded = find(insights, "Spending and investing");
        QCOMPARE(kept ? kept->text : exceeded ? exceeded->text : QString(), text);
    }

    void otherCurrenciesChangeNothing()
    {
        const QList<Transaction> ledger {expense(100000, "food", at(2025, 4, 2))};
        QList<Transaction> withDollars = ledger;
        // The dollar amounts are larger than the rupee ones and include an income, so counting
        // either would change the pace or bring in an income text.
        withDollars.append(make(TransactionType::expense, 500000, "food", at(2025, 4, 3), "Cafe", "USD"));
        withDollars.append(make(TransactionType::income, 900000, "salary", at(2025, 4, 3), {}, "USD"));
        QCOMPARE(textsOf(buildInsights("INR", local(2025, 4, 10), withDollars)),
            textsOf(buildInsights("INR", local(2025, 4, 10), ledger)));
    }

    void insightsInRuleOrder()
    {
        // One ledger that sets off six rules at once: the pace, food up from 20.00 to 150.00,
        // travel down from 90.00 to nothing, a streak, three visits to one payee and income mostly
        // kept.
        const QList<Transaction> ledger {expense(5000, "food", at(2025, 4, 3), "Cafe"),
            expense(5000, "food", at(2025, 4, 4), "Cafe"), expense(5000, "food", at(2025, 4, 5), "Cafe"),
            expense(2000, "food", at(2025, 3, 3)), expense(9000, "travel", at(2025, 3, 4)),
            income(200000, "salary", at(2025, 4, 1))};
        const QList<Insight> insights = buildInsights("INR", local(2025, 4, 10), ledger);
        QStringList starts;
        for (const Insight &insight : insights)
            starts.append(insight.text.section(' ', 0, 1));
        // Spending ended on the 5th, so the streak is the 6th to the 10th, 5 days. The 1st and 2nd
        // had no spending either, yet no count of no-spend days appears beside the streak.
        QCOMPARE(
            starts, (QStringList {"At this", "Food &", "Nice: Travel", "5 days", "Most frequent:", "You've kept"}));
    }
};

// Building insights needs no fonts or painting, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestInsights)
#include "test_insights.moc"
