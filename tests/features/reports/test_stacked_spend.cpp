/*
 * Checks how bucketed expenses become a stacked bar chart, from the ranking of categories to taps
 * on the bars. The helpers turn short lists of March spends into bucket totals, which
 * StackedSpend::build ranks, cutting off after a given number of categories and merging the rest.
 * StackedSpendBars turns that result into coloured bar groups and keeps the selection, readout and
 * legend. The early tests need only the computed values; the last ones drive a real item through
 * its setters and taps.
 */
#include "analytics/breakdowns.h"
#include "features/reports/stacked_spend.h"
#include "features/reports/stacked_spend_bars.h"
#include "ledger/category.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tallyn;

// Lets bucket values pass through the QVariant-based table of titlePatterns. The macro specialises
// a Qt template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(tallyn::BreakdownBucket)

namespace {

// Expenses on days of March 2025 (UTC), by category.
struct Spend {
    int day;
    const char *category;
    qint64 amount;
    // The default lets a row leave the type out, so only refunds and income have to name theirs.
    TransactionType type = TransactionType::expense;
};

// The last argument is the number of day buckets from 1 March, both ends included, so days without
// spends still get a bucket. The order of the spends is kept, which matters where totals tie.
QList<BucketTotal> marchDays(const QList<Spend> &spends, int days = 4)
{
    std::vector<Transaction> transactions;
    int serial = 0;
    for (const Spend &spend : spends) {
        // Noon is far from both midnights, so a spend stays within its own day bucket.
        const QDateTime when(QDate(2025, 3, spend.day), QTime(12, 0), Qt::LocalTime);
        transactions.emplace_back(QStringLiteral("t%1").arg(++serial), QStringLiteral("w1"), spend.type, spend.amount,
            QStringLiteral("INR"), QString::fromLatin1(spend.category), QString(), Instant::fromDateTime(when));
    }
    return bucketTotals(QStringLiteral("INR"), BreakdownBucket::day,
        PeriodRange::days(QDate(2025, 3, 1), QDate(2025, 3, days)), transactions);
}

// Seven categories over two days: food 900, bills 700, transport 500,
// health 500, shopping 300, toys 200, pets 100.
QList<BucketTotal> sevenCategories()
{
    // Day 1 adds up to 200 + 500 + 500 + 100 = 1300 and day 2 to 500 + 400 + 700 + 300 = 1900. The
    // salary is there to show that income stays out of the stacks. Several tests below rely on
    // these sums and on transport coming before health.
    return marchDays({{1, "toys", 200}, {1, "food", 500}, {1, "transport", 500}, {1, "pets", 100}, {2, "health", 500},
        {2, "food", 400}, {2, "bills", 700}, {2, "shopping", 300}, {2, "salary", 9000, TransactionType::income}});
}

QStringList keysOf(const QList<StackSegment> &stack)
{
    QStringList keys;
    for (const StackSegment &segment : stack)
        keys.append(segment.key);
    return keys;
}

} // namespace

class TestStackedSpend : public QObject {
    Q_OBJECT

private slots:
    void theLargestCategoriesAreNamed()
    {
        const StackedSpend spend = StackedSpend::build(sevenCategories(), 5);
        // transport and health tie at 500: transport was met first.
        QCOMPARE(spend.named(),
            (QStringList {QStringLiteral("food"), QStringLiteral("bills"), QStringLiteral("transport"),
                QStringLiteral("health"), QStringLiteral("shopping")}));
        QVERIFY(spend.hasOthers());
        // Day 1: food, transport, then toys and pets merged on top.
        QCOMPARE(keysOf(spend.stacks()[0]),
            (QStringList {QStringLiteral("food"), QStringLiteral("transport"), StackedSpend::otherKey}));
        // Toys 200 and pets 100 rank sixth and seventh, past the limit of five, and share one
        // segment.
        QCOMPARE(spend.stacks()[0].back().amount, 300);
        // Day 2 in rank order, bottom up; nothing merged.
        QCOMPARE(keysOf(spend.stacks()[1]),
            (QStringList {QStringLiteral("food"), QStringLiteral("bills"), QStringLiteral("health"),
                QStringLiteral("shopping")}));
        QCOMPARE(spend.stackTotal(0), 1300);
        QCOMPARE(spend.stackTotal(1), 1900);
        // The maximum is the tallest single stack, not the sum over the days.
        QCOMPARE(spend.max(), 1900);
        // Empty days stand empty.
        QVERIFY(spend.stacks()[2].isEmpty());
        QCOMPARE(spend.stackTotal(3), 0);
    }

    void exactlyTopCountCategoriesNeedNoRest()
    {
        // Five categories against a limit of five is the boundary: a rest appears only from the
        // sixth on.
        const StackedSpend spend = StackedSpend::build(
            marchDays(
                {{1, "food", 500}, {1, "bills", 400}, {2, "transport", 300}, {2, "health", 200}, {3, "toys", 100}}),
            5);
        QCOMPARE(spend.named().size(), 5);
        QVERIFY(!spend.hasOthers());
        for (const QList<StackSegment> &stack : spend.stacks())
            QVERIFY(!keysOf(stack).contains(StackedSpend::otherKey));
    }

    void refundsOnlyLeaveNothingToChart()
    {
        // Neither a refund without an expense nor income gives a bar any height, so no category is
        // named and the maximum is 0.
        const StackedSpend spend = StackedSpend::build(
            marchDays({{1, "food", 500, TransactionType::refund}, {2, "salary", 100, TransactionType::income}}), 5);
        QCOMPARE(spend.max(), 0);
        QVERIFY(spend.named().isEmpty());
    }

    void labelSteps_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("step");
        // The rows sit on both sides of each change of step: up to 7 bars give 1, 8 to 14 give 2,
        // 15 to 40 give 5, and more give 10.
        QTest::newRow("7") << 7 << 1;
        QTest::newRow("8") << 8 << 2;
        QTest::newRow("14") << 14 << 2;
        QTest::newRow("15") << 15 << 5;
        QTest::newRow("40") << 40 << 5;
        QTest::newRow("41") << 41 << 10;
        QTest::newRow("5000") << 5000 << 10;
    }

    void labelSteps()
    {
        QFETCH(int, count);
        QFETCH(int, step);
        QCOMPARE(StackedSpend::labelStep(count), step);
        // Counted back from the newest, which always carries one.
        QVERIFY(StackedSpend::isLabelled(count - 1, count));
        // One step back from the newest carries a label again: for 15 bars, index 14 and then
        // index 9. When the step exceeds 1, the direct neighbour of the newest must stay bare.
        QCOMPARE(StackedSpend::isLabelled(count - 1 - step, count), count - 1 - step >= 0);
        if (step > 1)
            QVERIFY(!StackedSpend::isLabelled(count - 2, count));
    }

    void eightMonthsAreLabelledEverySecondFromTheNewest()
    {
        QList<qsizetype> labelled;
        for (qsizetype i = 0; i < 8; ++i) {
            if (StackedSpend::isLabelled(i, 8))
                labelled.append(i);
        }
        // Counting from index 7 in steps of 2 leaves the oldest month, index 0, without a label.
        QCOMPARE(labelled, (QList<qsizetype> {1, 3, 5, 7}));
    }

    void titlePatterns_data()
    {
        QTest::addColumn<BreakdownBucket>("bucket");
        QTest::addColumn<bool>("spansYears");
        QTest::addColumn<QString>("pattern");
        // The year flag matters only for months: the day row sets it too and still expects a plain
        // "d". In Qt's date patterns a doubled quote prints one apostrophe, as in Nov '24.
        QTest::newRow("years") << BreakdownBucket::year << true << QStringLiteral("y");
        QTest::newRow("months of one year") << BreakdownBucket::month << false << QStringLiteral("MMM");
        QTest::newRow("months across years") << BreakdownBucket::month << true << QStringLiteral("MMM ''yy");
        QTest::newRow("days") << BreakdownBucket::day << true << QStringLiteral("d");
    }

    void titlePatterns()
    {
        QFETCH(BreakdownBucket, bucket);
        QFETCH(bool, spansYears);
        QFETCH(QString, pattern);
        QCOMPARE(StackedSpend::axisLabelPattern(bucket, spansYears), pattern);
    }

    void rangesSpanYearsFromNovemberToFebruary()
    {
        // The end of the range is exclusive, so 1 November to 1 March gives four months. Dropping
        // the first two leaves January and February of one year, and a single bucket can't span
        // two.
        const QList<BucketTotal> months = bucketTotals(QStringLiteral("INR"), BreakdownBucket::month,
            PeriodRange(QDateTime(QDate(2024, 11, 1), QTime(0, 0)), QDateTime(QDate(2025, 3, 1), QTime(0, 0))), {});
        QCOMPARE(months.size(), 4);
        QVERIFY(StackedSpend::spansYears(months));
        QVERIFY(!StackedSpend::spansYears(months.mid(2)));
        QVERIFY(!StackedSpend::spansYears(months.mid(0, 1)));
        // Titles only where the step puts them, in the caller's format.
        const QStringList labels
            = StackedSpend::axisLabels(months, BreakdownBucket::month, [](const QDateTime &start, QStringView pattern) {
                  // Appending the pattern's raw text shows which pattern was handed over. Four
                  // months have a step of 1, so all four get a title.
                  return start.toString(QStringLiteral("MMM yy ")) + pattern.toString();
              });
        QCOMPARE(labels,
            (QStringList {QStringLiteral("Nov 24 MMM ''yy"), QStringLiteral("Dec 24 MMM ''yy"),
                QStringLiteral("Jan 25 MMM ''yy"), QStringLiteral("Feb 25 MMM ''yy")}));
    }

    void thirtyOneDaysNeed325Pixels() { QCOMPARE(StackedSpend::neededWidth(31), 325.0); }

    void barsFadeAroundTheSelection()
    {
        // Bar 1 is selected and bar 0 is not, so the two show both looks. 2185 is the height of
        // the background, 15% above the tallest stack of 1900.
        const StackedSpend spend = StackedSpend::build(sevenCategories(), 5);
        const QColor other(0x80, 0x80, 0x80, 115);
        const QList<charts::BarGroup> groups = StackedSpendBars::groupsFor(spend,
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 1, other,
            Qt::lightGray, 2185);
        QCOMPARE(groups.size(), 4);
        const charts::BarRod &first = groups[0].rods[0];
        QCOMPARE(first.to, 1300.0);
        QCOMPARE(first.segments.size(), 3);
        // Segments hold running positions, not heights: food fills 0 to 500 and transport 500 to
        // 1000, leaving 1000 to 1300 for the rest.
        QCOMPARE(first.segments[1].from, 500.0);
        QCOMPARE(first.segments[1].to, 1000.0);
        // Another bar is selected: alpha 0.35.
        QVERIFY(std::abs(first.segments[0].color.alphaF() - 0.35) < 1e-3);
        // rgb() leaves the alpha out, so the hue can be compared although the bar is faded.
        QCOMPARE(first.segments[0].color.rgb(), QColor::fromRgb(Categories::byId(QStringLiteral("food")).color).rgb());
        QVERIFY(!first.trackColor.isValid());
        QVERIFY(!groups[0].labelStrong);
        // The selected bar keeps its colours and stands on a full-height background.
        const charts::BarRod &second = groups[1].rods[0];
        QCOMPARE(second.segments[0].color.alpha(), 255);
        QCOMPARE(second.trackColor, QColor(Qt::lightGray));
        QCOMPARE(second.trackTo, 2185.0);
        QVERIFY(groups[1].labelStrong);
        QCOMPARE(groups[1].label, QStringLiteral("2"));
        // The merged rest in the grey of the theme.
        QCOMPARE(groups[0].rods[0].segments[2].color.rgb(), other.rgb());
        QCOMPARE(StackedSpendBars::maxYFor(spend), 1900 * 1.15);
    }

    void noSelectionFadesNothing()
    {
        const StackedSpend spend = StackedSpend::build(sevenCategories(), 5);
        // Four bars have the indices 0 to 3, so 4 lies just past the end and must act like -1. The
        // empty label list must be accepted as well.
        for (const int selected : {-1, 4}) {
            const QList<charts::BarGroup> groups
                = StackedSpendBars::groupsFor(spend, {}, selected, Qt::gray, Qt::lightGray, 1);
            QCOMPARE(groups[0].rods[0].segments[0].color.alpha(), 255);
            QVERIFY(!groups[1].rods[0].trackColor.isValid());
        }
    }

    void tapsSelectAndClear()
    {
        StackedSpendBars bars;
        // Plays the part of the QML engine, which calls these two around the setting of
        // properties. The cast reaches them through the public interface.
        static_cast<QQmlParserStatus &>(bars).classBegin();
        bars.setSize({700, 244});
        bars.setInput({sevenCategories(), BreakdownBucket::day, {}});
        static_cast<QQmlParserStatus &>(bars).componentComplete();
        // Four slots of (700 − 46) ÷ 4, bars 34 wide at most.
        const QRectF second = bars.rodArea(1, 0);
        QVERIFY(second.isValid());
        QSignalSpy changed(&bars, &StackedSpendBars::selectionChanged);
        // The four taps select, clear by missing, select again and clear by hitting the selected
        // bar. Each changes the selection, hence the four signals at the end.
        bars.tapAt(second.center());
        QCOMPARE(bars.selectedIndex(), 1);
        QCOMPARE(bars.selectedTotal(), 1900.0);
        // Its parts from the top down.
        const QVariantList rows = bars.readoutRows();
        // Day 2 is stacked food, bills, health, shopping from the bottom, so the rows run the
        // other way and food's 400 comes last.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.front().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Shopping"));
        QCOMPARE(rows.back().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Food & dining"));
        QCOMPARE(rows.back().toMap().value(QStringLiteral("amount")).toDouble(), 400.0);
        // 20 above its top still counts; 21 does not.
        bars.tapAt(QPointF(second.center().x(), second.top() - 21));
        QCOMPARE(bars.selectedIndex(), -1);
        // Half of a 34 wide bar is 17, so this point is 3 beyond its side as well as 20 above its
        // top, and still hits.
        bars.tapAt(QPointF(second.center().x() + 16 + 4, second.top() - 20));
        QCOMPARE(bars.selectedIndex(), 1);
        bars.tapAt(second.center());
        QCOMPARE(bars.selectedIndex(), -1);
        QVERIFY(bars.readoutRows().isEmpty());
        QCOMPARE(changed.size(), 4);
    }

    void theSelectionLastsWhileTheShapeDoes()
    {
        StackedSpendBars bars;
        bars.setSize({700, 244});
        bars.setInput({sevenCategories(), BreakdownBucket::day, {}});
        // Index 2 exists in both four-day inputs, so it can outlive the first change of figures.
        bars.setSelectedIndex(2);
        // Other figures over as many days of the same kind: kept.
        bars.setInput({marchDays({{3, "food", 100}}), BreakdownBucket::day, {}});
        QCOMPARE(bars.selectedIndex(), 2);
        // Another number of bars: cleared.
        bars.setInput({marchDays({{3, "food", 100}}, 5), BreakdownBucket::day, {}});
        QCOMPARE(bars.selectedIndex(), -1);
        bars.setSelectedIndex(0);
        // Another kind: cleared.
        bars.setInput({marchDays({{3, "food", 100}}, 5), BreakdownBucket::month, {}});
        QCOMPARE(bars.selectedIndex(), -1);
    }

    void legendNamesTheRankedCategoriesThenTheRest()
    {
        StackedSpendBars bars;
        bars.setOtherColor(Qt::gray);
        bars.setInput({sevenCategories(), BreakdownBucket::day, {}});
        const QVariantList entries = bars.legendEntries();
        // Five named categories and one entry for the merged rest, which takes the colour set
        // through setOtherColor.
        QCOMPARE(entries.size(), 6);
        QCOMPARE(entries[0].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Food & dining"));
        QCOMPARE(entries[5].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Other categories"));
        QCOMPARE(entries[5].toMap().value(QStringLiteral("color")).value<QColor>(), QColor(Qt::gray));
        QVERIFY(!bars.isEmpty());
        bars.setInput({marchDays({{1, "food", 500, TransactionType::refund}}), BreakdownBucket::day, {}});
        QVERIFY(bars.isEmpty());
        QVERIFY(bars.legendEntries().isEmpty());
    }
};

// Unlike the guiless variant, this sets up a GUI application where Qt Gui is linked, as suits
// tests that create a visual item.
QTEST_MAIN(TestStackedSpend)
#include "test_stacked_spend.moc"
