/*
 * Checks the texts, amounts and colours worked out for a PDF report before anything is drawn. Most
 * tests build a few transactions with record(), pass them to PdfReportFigures::build with a
 * currency, a fixed "now" and a period, and compare the finished strings in the result. The moment
 * is always passed in, so the expected dates don't depend on the day the tests run. Two further
 * tests call the helpers for rounding and for bucket labels directly. No test relies on another
 * having run first.
 */
#include "base/argument_error.h"
#include "features/export/pdf_report_figures.h"
#include "support/store_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Amounts are in minor units, so 480000 in INR reads as ₹4,800.00. The day is given as yyyy-MM-dd
// and becomes noon UTC, which keeps it on the same calendar day in time zones less than twelve
// hours from UTC. A record at midnight could slip into the neighbouring day, and so into another
// bucket or period.
Transaction record(TransactionType type, qint64 amountMinor, const char *categoryId, const char *day,
    const char *currency = "INR", const QString &merchant = QStringLiteral("Shop"), const QString &note = {},
    bool deleted = false)
{
    // The counter lives as long as the process, so ids stay distinct across tests but depend on
    // the order of the calls. Don't compare against a particular id.
    static int next = 0;
    return Transaction(QStringLiteral("t%1").arg(++next), QStringLiteral("w1"), type, amountMinor,
        QString::fromLatin1(currency), QString::fromLatin1(categoryId), merchant,
        at(QByteArray(day).append("T12:00:00Z").constData()), note, std::nullopt, at("2025-03-01T00:00:00Z"), deleted);
}

// The text carries no offset, so Qt reads it as local time. "6:30 PM" is then expected whatever
// time zone the machine is in.
QDateTime local(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

const PeriodRange march = PeriodRange::monthRange(2025, 3);

// March 2025 seen on the 7th at 6:30 PM: salary, three spending categories,
// an investment, and what the report must leave out.
PdfReportFigures firstWeekOfMarch()
{
    // Of the eight records five count: the last three fall out for their currency, their deleted
    // flag and their February date. Those three share the amount 999900, so one that leaks in
    // visibly upsets the totals. Food comes before transport here although it is a day later,
    // which lets the test see that rows are put in date order.
    return PdfReportFigures::build(QStringLiteral("INR"), local("2025-03-07T18:30:00"), QStringLiteral("This month"),
        march,
        {
            record(TransactionType::income, 5000000, "salary", "2025-03-01", "INR", QStringLiteral("Acme")),
            record(TransactionType::expense, 480000, "food", "2025-03-03", "INR", QStringLiteral("Swiggy"),
                QStringLiteral("Team lunch")),
            record(TransactionType::expense, 400000, "transport", "2025-03-02"),
            record(TransactionType::expense, 320000, "shopping", "2025-03-05"),
            record(TransactionType::expense, 500000, "investments", "2025-03-04", "INR", QStringLiteral("Broker")),
            record(TransactionType::expense, 999900, "food", "2025-03-04", "USD"),
            record(TransactionType::expense, 999900, "food", "2025-03-04", "INR", QStringLiteral("Gone"), {}, true),
            record(TransactionType::expense, 999900, "food", "2025-02-28"),
        },
        QStringLiteral("Personal"));
}

} // namespace

class TestPdfReportFigures : public QObject {
    Q_OBJECT

private slots:
    // Follows one set of records through all the sections, so the sums must agree: 50,000 received
    // − 12,000 spent − 5,000 invested = 33,000 left over, which is 66% of income.
    void aWeekOfSpendingReadsAsTheReportSaysIt()
    {
        const PdfReportFigures figures = firstWeekOfMarch();
        QCOMPARE(figures.documentTitle, QStringLiteral("Tallyn report – Personal – This month"));
        // The period is the whole of March, but the range shown stops at the day of "now".
        QCOMPARE(figures.rangeText, QStringLiteral("1 Mar 2025 – 7 Mar 2025"));
        QCOMPARE(figures.prepared, QStringLiteral("7 Mar 2025, 6:30 PM"));
        QCOMPARE(figures.summaryNote, QStringLiteral("5 transactions"));
        // The invisible characters U+2068 and U+2069 around the name isolate its text direction,
        // so a right-to-left name can't reorder the sentence around it. They are part of the
        // expected string.
        QCOMPARE(figures.narrative,
            QStringLiteral(
                "Between 1 March 2025 and 7 March 2025, \"\u2068Personal\u2069\" received ₹50,000.00 and spent "
                "₹12,000.00, and ₹5,000.00 was put into investments and savings. ₹33,000.00 was left "
                "over: 66% of income. The largest spending category was Food & dining, at 40% of "
                "spending."));

        QCOMPARE(figures.tiles.size(), 4);
        QCOMPARE(figures.tiles.at(0).amount, QStringLiteral("₹50,000.00"));
        QCOMPARE(figures.tiles.at(0).note, QString());
        QCOMPARE(figures.tiles.at(1).amount, QStringLiteral("₹12,000.00"));
        // The average is taken over the seven days from 1 to 7 March, not the four days with
        // spending or the 31 of the month: 12,000 / 7 = 1,714.29.
        QCOMPARE(figures.tiles.at(1).note, QStringLiteral("About ₹1,714.29 a day"));
        QCOMPARE(figures.tiles.at(2).note, QStringLiteral("Kept out of spending"));
        QCOMPARE(figures.tiles.at(3).amount, QStringLiteral("₹33,000.00"));
        QCOMPARE(figures.tiles.at(3).ink, ReportInk::blue);
        QCOMPARE(figures.tiles.at(3).note, QStringLiteral("66% of income"));

        // The investment gets no category row and stays out of the shares: food is 4,800 of
        // 12,000, or 40%, not 4,800 of 17,000. Rows run from the largest amount to the smallest.
        QCOMPARE(figures.categories.size(), 3);
        QCOMPARE(figures.categories.at(0).label, QStringLiteral("Food & dining"));
        QCOMPARE(figures.categories.at(0).shareText, QStringLiteral("40%"));
        QCOMPARE(figures.categories.at(0).count, 1);
        QCOMPARE(figures.categories.at(0).share, 0.4);
        QCOMPARE(figures.categories.at(2).amount, QStringLiteral("₹3,200.00"));
        QVERIFY(!figures.refundsBeyondSpending);
        QCOMPARE(figures.categoryTotalShare, QStringLiteral("100%"));
        QCOMPARE(figures.categoryTotalCount, 3);
        QCOMPARE(figures.categoryTotal, QStringLiteral("₹12,000.00"));

        QVERIFY(figures.showsBuckets());
        QCOMPARE(figures.bucket, BreakdownBucket::day);
        // Only days with a counted transaction get a bucket, here 1 to 5 March. The 6th and 7th
        // have none and are left out.
        QCOMPARE(figures.buckets.size(), 5);
        QCOMPARE(figures.buckets.at(0).label, QStringLiteral("Sat, 1 Mar 2025"));
        QCOMPARE(figures.buckets.at(0).leftOver, QStringLiteral("₹50,000.00"));
        // 2 March has only the transport expense, so what is left over is negative. The sign is
        // the minus character U+2212, not a hyphen.
        QCOMPARE(figures.buckets.at(1).leftOver, QStringLiteral("−₹4,000.00"));
        QVERIFY(figures.buckets.at(1).leftOverNegative);
        QCOMPARE(figures.bucketTotal.leftOver, QStringLiteral("₹33,000.00"));
        QCOMPARE(figures.bucketTotal.count, 5);

        QCOMPARE(figures.transactions.size(), 5);
        const ReportTransactionRow &salary = figures.transactions.at(0);
        QCOMPARE(salary.date, QStringLiteral("1 Mar 2025"));
        QCOMPARE(salary.amount, QStringLiteral("+₹50,000.00"));
        QCOMPARE(salary.amountInk, ReportInk::green);
        // Rows are in date order, so index 2 is the lunch of 3 March, after the salary and the
        // transport expense. Merchant and note share the payee cell, split by a line break.
        const ReportTransactionRow &lunch = figures.transactions.at(2);
        QCOMPARE(lunch.payee, QStringLiteral("Swiggy\nTeam lunch"));
        QCOMPARE(lunch.type, QStringLiteral("Spending"));
        QCOMPARE(lunch.amount, QStringLiteral("−₹4,800.00"));
        QCOMPARE(lunch.amountInk, ReportInk::ink);
        const ReportTransactionRow &broker = figures.transactions.at(3);
        QCOMPARE(broker.type, QStringLiteral("Invested"));
        QCOMPARE(broker.amountInk, ReportInk::teal);
    }

    // The only record is in USD while the report is in INR, so nothing is counted even though the
    // list isn't empty. The range then runs to the end of March instead of stopping at "now".
    void anEmptyPeriodStillSaysSo()
    {
        const PdfReportFigures figures = PdfReportFigures::build(QStringLiteral("INR"), local("2025-03-07T18:30:00"),
            QStringLiteral("This month"), march, {record(TransactionType::expense, 100, "food", "2025-03-02", "USD")},
            QStringLiteral("Personal"));
        QCOMPARE(figures.summaryNote, QStringLiteral("0 transactions"));
        QCOMPARE(figures.narrative,
            QStringLiteral("There are no transactions in \"\u2068Personal\u2069\" for this period."));
        QVERIFY(figures.tiles.isEmpty());
        QVERIFY(!figures.showsCategories());
        QVERIFY(!figures.showsBuckets());
        QCOMPARE(figures.rangeText, QStringLiteral("1 Mar 2025 – 31 Mar 2025"));
    }

    // Refunds at least as large as each category's spending leave no
    // category rows; no income leaves neither left-over sentence nor note;
    // one day with transactions gives no totals section.
    void refundsBeyondSpendingAndNoIncome()
    {
        const PdfReportFigures figures = PdfReportFigures::build(QStringLiteral("INR"), local("2025-03-07T18:30:00"),
            QStringLiteral("This month"), march,
            {record(TransactionType::expense, 1000, "food", "2025-03-03"),
                record(TransactionType::refund, 1500, "food", "2025-03-03")},
            QStringLiteral("Personal"));
        QVERIFY(!figures.showsCategories());
        QVERIFY(!figures.showsBuckets());
        QCOMPARE(figures.tiles.at(3).note, QString());
        // The refund is taken off spending, 10.00 − 15.00, which makes it negative. The space
        // after the last full stop belongs to the expected text.
        QCOMPARE(figures.narrative,
            QStringLiteral(
                "Between 1 March 2025 and 7 March 2025, \"\u2068Personal\u2069\" received ₹0.00 and spent −₹5.00. "));
        QCOMPARE(figures.transactions.at(1).type, QStringLiteral("Refund"));
        QCOMPARE(figures.transactions.at(1).amountInk, ReportInk::blue);
    }

    // Travel nets 10.00 − 30.00 = −20.00, so it has no category row and appears as the separate
    // refunds figure.
    void aPartRefundAddsTheRefundsRow()
    {
        const PdfReportFigures figures = PdfReportFigures::build(QStringLiteral("INR"), local("2025-03-07T18:30:00"),
            QStringLiteral("This month"), march,
            {record(TransactionType::expense, 9550, "food", "2025-03-03"),
                record(TransactionType::expense, 450, "snacks", "2025-03-04"),
                record(TransactionType::expense, 1000, "travel", "2025-03-05"),
                record(TransactionType::refund, 3000, "travel", "2025-03-06"),
                record(TransactionType::income, 5000, "salary", "2025-03-06")},
            QStringLiteral("Personal"));
        QCOMPARE(figures.categories.size(), 2);
        // Shares are taken of the rows shown, 95.50 + 4.50 = 100.00, so snacks are 4.5%. Measured
        // against the net total of 80.00 they would be about 5.6%.
        QCOMPARE(figures.categories.at(1).shareText, QStringLiteral("4.5%"));
        QCOMPARE(figures.refundsBeyondSpending, std::optional(QStringLiteral("−₹20.00")));
        // With refunds beyond spending the total is 100.00 − 20.00 = 80.00, so the total row shows
        // no share. Its count covers the two rows above it and leaves out the travel transactions.
        QCOMPARE(figures.categoryTotalShare, QString());
        QCOMPARE(figures.categoryTotalCount, 2);
        QCOMPARE(figures.categoryTotal, QStringLiteral("₹80.00"));
        // Income of 50.00 less spending of 80.00 leaves −30.00. The tile turns red and the
        // narrative gives the gap as a positive amount.
        QCOMPARE(figures.tiles.at(3).ink, ReportInk::red);
        QVERIFY(figures.narrative.contains(QStringLiteral("Money going out was ₹30.00 more than money coming in. ")));
    }

    void allTimeStartsAtTheFirstRecordAndCountsYears()
    {
        const PdfReportFigures figures = PdfReportFigures::build(QStringLiteral("INR"), local("2025-03-07T18:30:00"),
            QStringLiteral("All time"), PeriodSelection(ReportPeriod::allTime).range(local("2025-03-07T18:30:00")),
            {record(TransactionType::expense, 100, "food", "2020-06-10"),
                record(TransactionType::expense, 100, "food", "2025-03-02")},
            QStringLiteral("Personal"));
        QCOMPARE(figures.rangeText, QStringLiteral("10 Jun 2020 – 7 Mar 2025"));
        QCOMPARE(figures.bucket, BreakdownBucket::year);
        // The years 2021 to 2024 have no transactions and get no bucket, so 2025 follows 2020
        // directly.
        QCOMPARE(figures.buckets.size(), 2);
        QCOMPARE(figures.buckets.at(1).label, QStringLiteral("2025"));
    }

    // In New York daylight-saving time begins on 9 March 2025.
    void aLastDayOnWhichDaylightSavingBegins()
    {
        const PdfReportFigures figures = PdfReportFigures::build(QStringLiteral("USD"), local("2025-03-20T18:30:00"),
            QStringLiteral("1 – 9 Mar 2025"), PeriodRange::days(QDate(2025, 3, 1), QDate(2025, 3, 9)),
            {record(TransactionType::expense, 900, "food", "2025-03-02", "USD"),
                record(TransactionType::expense, 900, "food", "2025-03-09", "USD")},
            QStringLiteral("Personal"));
        QCOMPARE(figures.rangeText, QStringLiteral("1 Mar 2025 – 9 Mar 2025"));
        QCOMPARE(figures.tiles.at(1).note, QStringLiteral("About $2.00 a day"));
    }

    void anUnsupportedCurrencyIsRefused()
    {
        // The transaction list is empty, so the exception can only come from the arguments
        // themselves, not from a record.
        QVERIFY_THROWS_EXCEPTION(ArgumentError,
            PdfReportFigures::build(QStringLiteral("CHF"), local("2025-03-07T18:30:00"), QStringLiteral("This month"),
                march, {}, QStringLiteral("Personal")));
    }

    // Integer division in C++ cuts toward zero, so 5 / 2 gives 2 and −5 / 2 gives −2. The rows
    // expect 3 and −3, and they cover a negative denominator because the sign must come from both
    // operands.
    void roundingHalvesAwayFromZero_data()
    {
        QTest::addColumn<qint64>("numerator");
        QTest::addColumn<qint64>("denominator");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("exact") << qint64(12) << qint64(4) << qint64(3);
        QTest::newRow("half up") << qint64(5) << qint64(2) << qint64(3);
        QTest::newRow("below half") << qint64(7) << qint64(5) << qint64(1);
        QTest::newRow("negative half") << qint64(-5) << qint64(2) << qint64(-3);
        QTest::newRow("negative below half") << qint64(-7) << qint64(5) << qint64(-1);
        QTest::newRow("negative denominator") << qint64(5) << qint64(-2) << qint64(-3);
    }
    void roundingHalvesAwayFromZero()
    {
        QFETCH(qint64, numerator);
        QFETCH(qint64, denominator);
        QFETCH(qint64, rounded);
        QCOMPARE(roundedQuotient(numerator, denominator), rounded);
    }

    void bucketTexts()
    {
        // One moment serves all three calls, so the differences in the text come from the bucket
        // kind alone.
        const QDateTime start = local("2025-03-07T00:00:00");
        QCOMPARE(bucketText(BreakdownBucket::day, start), QStringLiteral("Fri, 7 Mar 2025"));
        QCOMPARE(bucketText(BreakdownBucket::month, start), QStringLiteral("March 2025"));
        QCOMPARE(bucketText(BreakdownBucket::year, start), QStringLiteral("2025"));
    }
};

// The figures are plain values and need no window system or fonts, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestPdfReportFigures)
#include "test_pdf_report_figures.moc"
