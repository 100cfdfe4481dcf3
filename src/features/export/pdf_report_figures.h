#pragma once

#include "analytics/breakdowns.h"
#include "analytics/period_range.h"
#include "base/money/wide_minor.h"
#include "ledger/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tallyn {

// The report's colours by role; the painter maps each to its RGB.
enum class ReportInk { ink, muted, faint, blue, green, red, teal };

// One summary tile: label, amount, colour and the note under it (empty for
// none).
struct ReportTile {
    QString label;
    QString amount;
    ReportInk ink = ReportInk::ink;
    QString note;
};

// A row of the spending by category table.
struct ReportCategoryRow {
    QString label;
    quint32 color = 0; // 0xRRGGBB, from the category table
    double share = 0; // of the category total, 0 to 1: the bar's filled part
    QString shareText;
    int count = 0;
    QString amount;
};

// A row of the totals by day, month or year table; the total row too.
struct ReportBucketRow {
    QString label;
    QString income;
    QString spent;
    QString invested;
    QString leftOver;
    bool leftOverNegative = false;
    int count = 0;
};

// A row of the transactions table.
struct ReportTransactionRow {
    QString date;
    QString payee; // the payee, then the note on a line of its own
    QString category;
    QString type;
    QString amount;
    ReportInk amountInk = ReportInk::ink;
};

// Every text and figure of the spending report of one wallet's transactions
// in one period, in the report currency: worked out once, before any
// layout. Throws ArgumentError for a currency outside the table.
class PdfReportFigures {
public:
    static PdfReportFigures build(const QString &currency, const QDateTime &preparedAt, const QString &periodTitle,
        const PeriodRange &range, const QList<Transaction> &transactions, const QString &walletName);

    // The document's title entry: "Tallyn report – wallet – period".
    QString documentTitle;
    QString walletName;
    QString periodTitle;
    QString currency;
    // The shown range's first and last day: "1 Mar 2025 – 7 Mar 2025".
    QString rangeText;
    // "7 Mar 2025, 6:30 PM".
    QString prepared;
    // "12 transactions": the report transactions.
    QString summaryNote;
    // The four tiles; none without report transactions.
    QList<ReportTile> tiles;
    QString narrative;

    // Spending by category: the rows, the "Refunds beyond spending" amount
    // when net spending differs from the rows' total, and the total row.
    QList<ReportCategoryRow> categories;
    std::optional<QString> refundsBeyondSpending;
    QString categoryTotalShare; // "100%", or empty after a refunds row
    int categoryTotalCount = 0;
    QString categoryTotal;

    // Totals by day, month or year: shown with at least two buckets.
    BreakdownBucket bucket = BreakdownBucket::day;
    QList<ReportBucketRow> buckets;
    ReportBucketRow bucketTotal;

    // Every report transaction, the oldest first.
    QList<ReportTransactionRow> transactions;

    bool hasTransactions() const { return !transactions.isEmpty(); }
    bool showsCategories() const { return hasTransactions() && !categories.isEmpty(); }
    bool showsBuckets() const { return hasTransactions() && buckets.size() >= 2; }
};

// The text of a bucket's start: "Fri, 7 Mar 2025", "March 2025", "2025".
QString bucketText(BreakdownBucket bucket, const QDateTime &start);

// The whole number nearest to numerator / denominator, halves away from zero.
qint64 roundedQuotient(WideMinor numerator, WideMinor denominator);

} // namespace tallyn
