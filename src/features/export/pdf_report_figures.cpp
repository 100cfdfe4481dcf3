/*
 * Turns a wallet's transactions into the finished texts, inks and shares that the report shows.
 * The list is first cut down to the live transactions of the currency and period and put in time
 * order, and the tiles, category rows, bucket rows, transaction rows and narrative are all worked
 * out from that one list, so they describe the same set. Sums stay in whole minor units, in a wide
 * type where they could grow, and become text only at the end. An empty list ends the work early
 * with just the headings and a one-sentence narrative.
 */
#include "features/export/pdf_report_figures.h"

#include "analytics/ledger_summary.h"
#include "base/date_patterns.h"
#include "base/isolated_text.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "features/export/csv_export.h"
#include "ledger/category.h"

#include <QHash>

#include <algorithm>

namespace tallyn {

namespace {

const QString quote = QStringLiteral("\"");

QString dayText(QDate day, QStringView pattern)
{
    return date_patterns::format(day, pattern);
}

// The type decides before the category: a refund stays blue and income green even in an investment
// category, so teal is left to expenses.
ReportInk amountInk(const Transaction &transaction, bool investment)
{
    switch (transaction.type()) {
    case TransactionType::refund:
        return ReportInk::blue;
    case TransactionType::income:
        return ReportInk::green;
    case TransactionType::expense:
        break;
    }
    return investment ? ReportInk::teal : ReportInk::ink;
}

// "4.5%" below ten per cent, "27%" from there.
QString shareText(WideMinor amount, WideMinor total)
{
    // Compares by multiplying, so no precision is lost to a division. With 45 of 1000, 4500 is
    // below 10000, the tenths come to 45 and the text is "4.5%"; with 270 of 1000 it is "27%". The
    // total must be above zero and the amount not negative.
    if (amount * 100 < total * 10) {
        const qint64 tenths = roundedQuotient(amount * 1000, total);
        return QStringLiteral("%1.%2%").arg(tenths / 10).arg(tenths % 10);
    }
    return QStringLiteral("%1%").arg(roundedQuotient(amount * 100, total));
}

} // namespace

// Integer division that rounds to the nearest whole number, with halves going away from zero: 7 /
// 2 gives (7 + 1) / 2 = 4, and -7 / 2 gives -4. The sign is moved to the numerator first so that
// the half added is positive. The denominator must not be zero, and the result has to fit in 64
// bits.
qint64 roundedQuotient(WideMinor numerator, WideMinor denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const WideMinor half = denominator / 2;
    const WideMinor rounded = numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
    return qint64(rounded);
}

QString bucketText(BreakdownBucket bucket, const QDateTime &start)
{
    switch (bucket) {
    case BreakdownBucket::day:
        return dayText(start.date(), u"EEE, d MMM y");
    case BreakdownBucket::month:
        return dayText(start.date(), u"MMMM y");
    case BreakdownBucket::year:
        break;
    }
    return QString::number(start.date().year());
}

PdfReportFigures PdfReportFigures::build(const QString &currency, const QDateTime &preparedAt,
    const QString &periodTitle, const PeriodRange &range, const QList<Transaction> &transactions,
    const QString &walletName)
{
    // The cap limits only what is printed. Sums are made from the unclamped amounts and pass
    // through money() last, so a capped row does not distort its total.
    const qint64 cap = Currencies::info(currency).maxMinor();
    const auto money = [&](WideMinor amount, bool showSign = false) {
        return Money::format(clampedMinor(amount, cap), currency, showSign);
    };

    QList<Transaction> report;
    std::copy_if(
        transactions.cbegin(), transactions.cend(), std::back_inserter(report), [&](const Transaction &transaction) {
            return !transaction.deleted() && transaction.currency() == currency
                && range.contains(transaction.occurredAt());
        });
    // Stable, so transactions with the same time keep the order in which they were passed in.
    std::stable_sort(report.begin(), report.end(),
        [](const Transaction &a, const Transaction &b) { return a.occurredAt() < b.occurredAt(); });

    const LedgerSummary summary = LedgerSummary::build(currency, range, report);
    const qint64 income = summary.income();
    const qint64 netSpending = summary.netSpend();
    const qint64 invested = summary.invested();
    const qint64 leftOver = summary.netCashFlow();

    const PeriodRange shown = visibleRange(currency, preparedAt, range, report).value_or(range);
    const QDate firstDay = shown.start().date();
    // The end of a range is exclusive, hence the day taken off for display. A range from 1 May to
    // 1 June reads as ending on 31 May and counts 31 days. The count is at least 1 because the
    // daily average divides by it.
    const QDate lastDay = shown.end().date().addDays(-1);
    const qint64 dayCount = std::max<qint64>(1, firstDay.daysTo(shown.end().date()));
    // The left-over share of income, when there is income.
    const bool hasShare = income >= 1;
    // Widened before the multiplication so that a large amount times 100 cannot overflow. Without
    // income there is nothing to divide by, and hasShare keeps the 0 from being shown as a share.
    const qint64 leftOverShare = hasShare ? roundedQuotient(WideMinor(leftOver) * 100, income) : 0;

    PdfReportFigures figures;
    figures.documentTitle = QStringLiteral("Tallyn report – %1 – %2").arg(walletName, periodTitle);
    figures.walletName = walletName;
    figures.periodTitle = periodTitle;
    figures.currency = currency;
    figures.rangeText = dayText(firstDay, u"d MMM y") + QStringLiteral(" – ") + dayText(lastDay, u"d MMM y");
    figures.prepared = date_patterns::format(preparedAt, u"d MMM y, h:mm a");
    figures.summaryNote = QStringLiteral("%1 transactions").arg(report.size());

    // Returns before any tile, category, bucket or transaction row is filled in, which also keeps
    // the divisions by the category total further down from running without data.
    if (report.isEmpty()) {
        figures.narrative = QStringLiteral("There are no transactions in ") + quote + isolated(walletName) + quote
            + QStringLiteral(" for this period.");
        return figures;
    }

    figures.tiles = {
        {QStringLiteral("Income"), money(income), ReportInk::green, {}},
        {QStringLiteral("Spent"), money(netSpending), ReportInk::red,
            QStringLiteral("About ") + money(roundedQuotient(netSpending, dayCount)) + QStringLiteral(" a day")},
        {QStringLiteral("Invested"), money(invested), ReportInk::teal, QStringLiteral("Kept out of spending")},
        {QStringLiteral("Left over"), money(leftOver), leftOver < 0 ? ReportInk::red : ReportInk::blue,
            hasShare ? QStringLiteral("%1% of income").arg(leftOverShare) : QString()},
    };

    // Spending by category.
    QHash<QString, int> counts;
    // Refunds count towards their category as well as expenses. Only the categories that the
    // summary lists are looked up afterwards, so counts for others are not shown.
    for (const Transaction &transaction : std::as_const(report)) {
        if (transaction.type() != TransactionType::income)
            ++counts[transaction.categoryId()];
    }
    WideMinor categoryTotal = 0;
    // The total needs its own pass, since each row's share is measured against the sum of all
    // rows.
    for (const auto &[categoryId, amount] : summary.byCategory())
        categoryTotal += amount;
    for (const auto &[categoryId, amount] : summary.byCategory()) {
        const Category &category = Categories::byId(categoryId);
        const int count = counts.value(categoryId);
        figures.categories.append({category.label, category.color, double(amount) / double(categoryTotal),
            shareText(amount, categoryTotal), count, money(amount)});
        figures.categoryTotalCount += count;
    }
    // Net spending can differ from the sum of the category rows. The difference is then kept as an
    // amount of its own and the total loses its "100%": rows adding up to 400 with a net of 350
    // give -50.
    if (WideMinor(netSpending) != categoryTotal)
        figures.refundsBeyondSpending = money(WideMinor(netSpending) - categoryTotal);
    figures.categoryTotalShare = figures.refundsBeyondSpending ? QString() : QStringLiteral("100%");
    figures.categoryTotal = money(netSpending);

    // Totals by day, month or year.
    figures.bucket = suggestedBucket(shown);
    WideMinor incomeSum = 0, spentSum = 0, investedSum = 0, leftOverSum = 0;
    int countSum = 0;
    for (const BucketTotal &total : bucketTotals(currency, figures.bucket, shown, report)) {
        // Buckets without transactions get no row, so a long period with few entries stays short.
        if (total.count() == 0)
            continue;
        // The first operand is widened so that the whole subtraction runs in the wide type.
        const WideMinor left = WideMinor(total.income()) - total.spent() - total.invested();
        figures.buckets.append({bucketText(figures.bucket, total.start()), money(total.income()), money(total.spent()),
            money(total.invested()), money(left), left < 0, total.count()});
        incomeSum += total.income();
        spentSum += total.spent();
        investedSum += total.invested();
        leftOverSum += left;
        countSum += total.count();
    }
    // Formatted from the raw sums collected above, not from the row texts, and its count covers
    // the rows shown.
    figures.bucketTotal = {QStringLiteral("Total"), money(incomeSum), money(spentSum), money(investedSum),
        money(leftOverSum), leftOverSum < 0, countSum};

    for (const Transaction &transaction : std::as_const(report)) {
        const Category &category = Categories::byId(transaction.categoryId());
        // Only an expense is negated, including one in an investment category; income and refunds
        // stay positive. The sign is printed because this column mixes both directions.
        const WideMinor signedAmount = transaction.type() == TransactionType::expense
            ? -WideMinor(transaction.amountMinor())
            : WideMinor(transaction.amountMinor());
        // The date is the local day of the transaction. A note goes on a second line under the
        // merchant, and without one there is no trailing line break.
        figures.transactions.append({dayText(transaction.occurredAt().toLocal().date(), u"d MMM y"),
            transaction.note().isEmpty() ? transaction.merchant() : transaction.merchant() + u'\n' + transaction.note(),
            category.label, countedAsText(transaction.type(), category.isInvestment), money(signedAmount, true),
            amountInk(transaction, category.isInvestment)});
    }

    // The narrative.
    QString narrative = QStringLiteral("Between ") + dayText(firstDay, u"d MMMM y") + QStringLiteral(" and ")
        + dayText(lastDay, u"d MMMM y") + QStringLiteral(", ") + quote + isolated(walletName) + quote
        + QStringLiteral(" received ") + money(income) + QStringLiteral(" and spent ") + money(netSpending);
    if (invested >= 1)
        narrative
            += QStringLiteral(", and ") + money(invested) + QStringLiteral(" was put into investments and savings");
    narrative += QStringLiteral(". ");
    // With no income the left-over sentence is dropped altogether. A shortfall is negated before
    // formatting because the words already carry the direction: -1200 is told as 1200 more going
    // out.
    if (hasShare) {
        if (leftOver < 0)
            narrative += QStringLiteral("Money going out was ") + money(-WideMinor(leftOver))
                + QStringLiteral(" more than money coming in. ");
        else
            narrative += money(leftOver) + QStringLiteral(" was left over: %1% of income. ").arg(leftOverShare);
    }
    if (!summary.byCategory().isEmpty()) {
        // Relies on the summary listing its categories with the largest first. The percentage is
        // taken of the category total, the same base as the table's shares, and not of net
        // spending.
        const auto &[largestId, largest] = summary.byCategory().constFirst();
        narrative += QStringLiteral("The largest spending category was ") + Categories::byId(largestId).label
            + QStringLiteral(", at %1% of spending.").arg(roundedQuotient(WideMinor(largest) * 100, categoryTotal));
    }
    figures.narrative = narrative;
    return figures;
}

} // namespace tallyn
