#pragma once

#include "analytics/breakdowns.h"
#include "analytics/ledger_summary.h"
#include "analytics/period_range.h"
#include "ledger/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <span>

// The figures of the reports page's smaller cards: the period's headline
// tiles, the comparison with the period before, the weekday card, the
// twelve-month cards.
namespace tallyn {

// The calendar days from the range's start to its end, the end taken no
// later than the start of tomorrow; counted between dates, so a
// daylight-saving change inside does not alter it. At least 1.
int elapsedDays(const PeriodRange &range, const QDateTime &now);

// The period's four headline tiles: spent (net of refunds), income, net
// invested and what is left over (income + refunds − spent − invested).
struct PeriodKpiFigures {
    qint64 spent = 0;
    qint64 income = 0;
    qint64 invested = 0;
    qint64 leftOver = 0;
    // "4 transactions" over a day or less, else "≈ ₹1.2K a day".
    QString spentCaption;
};

PeriodKpiFigures periodKpis(const LedgerSummary &summary, const QString &currency, int days);

// How a change badge reads: a rise or a fall beyond half a percent, about
// the same, new spending, or nothing to compare.
enum class BadgeTone { none, up, down, same, fresh };

struct ChangeBadge {
    QString text;
    BadgeTone tone = BadgeTone::none;
};

// "▲ 9.0%", "▼ 50%", "Same", "New" or "—": the change from previous to
// current, with one decimal below 10 %.
ChangeBadge changeBadge(qint64 current, qint64 previous);

// The comparison of a period (not all time) with the one of equal length
// before it.
struct Comparison {
    QList<CategoryChange> changes;
    qint64 current = 0;
    qint64 previous = 0;
    // The largest amount of any change, now or before; 0 without any.
    qint64 scale = 0;
    // "This month vs 1 – 28 Feb 2025".
    QString heading;

    static Comparison build(const PeriodSelection &period, const QDateTime &now, const QString &currency,
        std::span<const Transaction> transactions);
};

// Net spending per weekday, Monday first, and what the card says of it.
struct WeekdayFigures {
    std::array<qint64, 7> amounts {};
    // The largest amount, at least 0.
    qint64 max = 0;
    // The first weekday with the largest amount when that is above 0; -1
    // when nothing was spent.
    int topDay = -1;
    // The weekend's share of the spending, days below 0 counting as 0.
    int weekendPercent = 0;

    static WeekdayFigures build(const std::array<qint64, 7> &amounts);
};

// "Monday" … "Sunday" and "Mon" … "Sun", Monday as 0.
QString weekdayName(int day);
QString weekdayShortName(int day);

// The last `months` calendar months, ending with now's month.
PeriodRange lastMonthsRange(const QDateTime &now, int months);

// The twelve-month line of income against net spending.
struct YearLineFigures {
    QList<double> incomes;
    // Net spending, drawn at 0 where refunds exceed it.
    QList<double> spends;
    // 1.15 times the largest income or net spending; 1 when that is 0.
    double maxY = 1;
    // "MMM" under the even months, nothing under the odd ones.
    QStringList labels;

    static YearLineFigures build(const QList<MonthTotal> &months);
};

} // namespace tallyn
