/*
 * Turns one currency's transactions into short sentences about the current month. buildInsights
 * first fixes the date ranges in a MonthFrame, then builds three summaries from them: the month so
 * far, the same days of last month and the whole of last month. Each rule reads the summaries it
 * needs, or goes through the transactions itself, and adds nothing when its conditions fail. The
 * rules run in a fixed order, which is also the order of the result, so a caller that shows only
 * the first few drops the later rules.
 */
#include "features/reports/insights.h"

#include "analytics/breakdowns.h"
#include "analytics/ledger_rules.h"
#include "analytics/ledger_summary.h"
#include "base/calendar.h"
#include "base/isolated_text.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "base/white_space.h"
#include "ledger/category.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace tallyn {

namespace {

// The month so far, the same days of the month before and the whole month
// before, as the rules compare them.
struct MonthFrame {
    int day = 0;
    int daysInMonth = 0;
    PeriodRange soFar;
    PeriodRange sameDaysLast;
    PeriodRange lastMonth;
};

// Derives all ranges from now's local date. Each range ends at the start of the day after its last
// day, hence the + 1. In January m - 1 is 0, so the calendar helpers have to carry into December
// of the year before.
MonthFrame frameOf(const QDateTime &now)
{
    const QDate today = now.date();
    const int y = today.year();
    const int m = today.month();
    // Day 0 of a month is the last day of the month before, so this is that month's length.
    const int prevDays = calendar::makeDate(y, m, 0).day();
    // A shorter previous month caps the comparison: on 31 March, after a February of 28 days, it
    // covers 1 to 28 February and does not run into March.
    const int same = std::min(today.day(), prevDays);
    return {today.day(), today.daysInMonth(),
        PeriodRange(calendar::makeLocal(y, m, 1), calendar::makeLocal(y, m, today.day() + 1)),
        PeriodRange(calendar::makeLocal(y, m - 1, 1), calendar::makeLocal(y, m - 1, same + 1)),
        PeriodRange::monthRange(y, m - 1)};
}

QString compact(qint64 amount, const QString &currency)
{
    return Money::displayCompact(amount, currency);
}

// A category missing from the totals counts as 0, which lets movers compare categories that occur
// in only one of the two months.
qint64 amountOf(const CategoryTotals &totals, const QString &id)
{
    for (const auto &[key, amount] : totals) {
        if (key == id)
            return amount;
    }
    return 0;
}

// Projects the month's spending from the daily average so far and compares it with the whole of
// last month. With 3000 spent by day 10 of 30, the projection is 9000; against 6000 last month
// that reads as 50% more.
std::optional<Insight> pace(
    const MonthFrame &frame, const LedgerSummary &thisMonth, const LedgerSummary &lastMonth, const QString &currency)
{
    const qint64 spent = thisMonth.netSpend();
    // One or two days are too few to project from, and net spending of zero or less has no pace.
    if (frame.day < 3 || spent <= 0)
        return std::nullopt;
    // The product is formed in the wider type, since an amount times the days of a month may not
    // fit 64 bits.
    const qint64 projected = qint64(ledger::divideRounded(WideMinor(spent) * frame.daysInMonth, frame.day));
    const qint64 last = lastMonth.netSpend();
    const QString speed = QStringLiteral("speed");
    // Without positive spending last month there is no base for a percentage, so only the
    // projection is told. This also keeps the division below from a zero divisor.
    if (last <= 0) {
        return Insight {speed,
            QStringLiteral("At this pace you'll spend about ") + compact(projected, currency)
                + QStringLiteral(" this month."),
            InsightTone::info};
    }
    const WideMinor difference = WideMinor(projected) - last;
    const qint64 pct = qint64(ledger::divideRounded((difference < 0 ? -difference : difference) * 100, last));
    // The percentage is already rounded here: a difference of 4.4% becomes 4 and counts as the
    // same, while 4.6% becomes 5 and is reported.
    if (pct < 5) {
        return Insight {speed,
            QStringLiteral("You're on track to spend about the same as last month (") + compact(last, currency)
                + QStringLiteral(")."),
            InsightTone::info};
    }
    const bool less = difference <= 0;
    return Insight {less ? QStringLiteral("thumb_up") : speed,
        QStringLiteral("At this pace you'll spend about ") + compact(projected, currency)
            + QStringLiteral(" this month, ") + QString::number(pct) + QStringLiteral("% ")
            + (less ? QStringLiteral("less") : QStringLiteral("more")) + QStringLiteral(" than last month (")
            + compact(last, currency) + QStringLiteral(")."),
        less ? InsightTone::good : InsightTone::warning};
}

// The categories that moved most against the same days of last month.
void movers(QList<Insight> &insights, const LedgerSummary &thisMonth, const LedgerSummary &sameDaysLast,
    const QString &currency)
{
    // The union of both months' categories, this month's first. One that was spent on only last
    // month must be included, or its fall would go unseen.
    QStringList candidates;
    for (const auto &entry : thisMonth.byCategory())
        candidates.append(entry.first);
    for (const auto &entry : sameDaysLast.byCategory()) {
        if (!candidates.contains(entry.first))
            candidates.append(entry.first);
    }
    // A change counts from a tenth of the larger month's net spending.
    const WideMinor larger = std::max(thisMonth.netSpend(), sameDaysLast.netSpend());
    struct Mover {
        QString id;
        qint64 now = 0;
        WideMinor change = 0;
    };
    std::optional<Mover> riser;
    std::optional<Mover> faller;
    for (const QString &id : candidates) {
        const qint64 a = amountOf(thisMonth.byCategory(), id);
        const qint64 b = amountOf(sameDaysLast.byCategory(), id);
        const WideMinor d = WideMinor(a) - b;
        const WideMinor size = d < 0 ? -d : d;
        // A change must reach both a fifth of the category's earlier amount and a tenth of the
        // larger month. From 1000 to 1150 fails the first test, as 1500 is below 2000; from 1000
        // to 1300 passes it, and passes the second if the larger month is at most 3000. The
        // minimum of 1 also rejects a change of 0 when the earlier amount is 0.
        if (size * 10 < WideMinor(std::max<qint64>(b, 1)) * 2 || size * 10 < larger)
            continue;
        // A category without spending in the earlier days is never called a riser, as there is
        // nothing to be up on. The strict comparison leaves ties to the candidate met first.
        if (d > 0 && b > 0 && (!riser || d > riser->change))
            riser = Mover {id, a, d};
        // change is negative for a faller, so the smallest value is the largest drop; the sentence
        // below negates it.
        if (d < 0 && (!faller || d < faller->change))
            faller = Mover {id, a, d};
    }
    if (riser) {
        const Category &category = Categories::byId(riser->id);
        insights.append({category.icon,
            category.label + QStringLiteral(" is up ") + compact(qint64(riser->change), currency)
                + QStringLiteral(" on the same days last month (") + compact(riser->now, currency)
                + QStringLiteral(" so far)."),
            InsightTone::warning});
    }
    if (faller) {
        const Category &category = Categories::byId(faller->id);
        insights.append({category.icon,
            QStringLiteral("Nice: ") + category.label + QStringLiteral(" is down ")
                + compact(qint64(-faller->change), currency) + QStringLiteral(" on the same days last month."),
            InsightTone::good});
    }
}

std::optional<Insight> daysWithoutSpending(const MonthFrame &frame, const LedgerSummary &thisMonth,
    const QString &currency, std::span<const Transaction> transactions)
{
    // A month in which nothing was counted would otherwise be praised as one long streak.
    if (thisMonth.count() < 1)
        return std::nullopt;
    const QList<BucketTotal> days = bucketTotals(currency, BreakdownBucket::day, frame.soFar, transactions);
    int streak = 0;
    // Walks back from the end of the list and stops at the first day with net spending above 0. A
    // day whose net is zero or negative counts as free.
    for (auto it = days.crbegin(); it != days.crend() && it->spent() <= 0; ++it)
        ++streak;
    const auto free
        = std::count_if(days.cbegin(), days.cend(), [](const BucketTotal &day) { return day.spent() <= 0; });
    // The streak takes precedence over the plain count, so at most one of the two sentences
    // appears. A streak of one day falls through to the count.
    if (streak >= 2) {
        return Insight {QStringLiteral("local_fire_department"),
            QString::number(streak) + QStringLiteral(" days in a row without spending. Keep it going!"),
            InsightTone::good};
    }
    if (free > 0 && frame.day >= 5) {
        return Insight {QStringLiteral("event_available"),
            QString::number(free) + QStringLiteral(" no-spend day") + (free == 1 ? QString() : QStringLiteral("s"))
                + QStringLiteral(" so far this month."),
            InsightTone::good};
    }
    return std::nullopt;
}

std::optional<Insight> frequentPayee(
    const MonthFrame &frame, const QString &currency, std::span<const Transaction> transactions)
{
    struct Group {
        QString name;
        int count = 0;
        WideMinor sum = 0;
    };
    // groups keeps the payees in the order first met, and byKey maps a key to an index in it. An
    // index stays valid when the list grows, which a pointer would not.
    QList<Group> groups;
    QHash<QString, qsizetype> byKey;
    for (const Transaction &transaction : transactions) {
        // Only this month's expenses in the currency count; investments are left out, so a regular
        // investment cannot become the most frequent payee.
        if (transaction.currency() != currency || transaction.type() != TransactionType::expense
            || !frame.soFar.contains(transaction.occurredAt())
            || ledger::isInvestmentCategory(transaction.categoryId()))
            continue;
        const QString name = trimWhiteSpace(transaction.merchant());
        if (name.isEmpty())
            continue;
        // Spellings that differ only in case or outer white space share a group, which shows the
        // spelling met first.
        const QString key = name.toLower();
        auto it = byKey.constFind(key);
        if (it == byKey.constEnd()) {
            it = byKey.insert(key, groups.size());
            groups.append({name, 0, 0});
        }
        Group &group = groups[*it];
        ++group.count;
        group.sum += transaction.amountMinor();
    }
    // Stable, so among equally frequent payees the one met first wins, whatever the sums.
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.count > b.count; });
    if (groups.isEmpty() || groups.first().count < 3)
        return std::nullopt;
    const Group &top = groups.first();
    return Insight {QStringLiteral("storefront"),
        QStringLiteral("Most frequent: ") + isolated(top.name) + QStringLiteral(", ") + QString::number(top.count)
            + QStringLiteral(" times this month (")
            + compact(clampedMinor(top.sum, Currencies::maxMinor(currency)), currency) + QStringLiteral(")."),
        InsightTone::info};
}

// Compares the month's income with what was spent and invested. With an income of 50000, spending
// of 30000 and 5000 invested, 15000 is left and the sentence says 30%.
std::optional<Insight> incomeKept(const MonthFrame &frame, const LedgerSummary &thisMonth, const QString &currency)
{
    const qint64 income = thisMonth.income();
    if (income <= 0)
        return std::nullopt;
    const WideMinor kept = WideMinor(income) - thisMonth.netSpend() - thisMonth.invested();
    // Money left over is mentioned only from day 10, while a shortfall is reported on any day.
    // Exactly 0 gives no sentence.
    if (kept > 0 && frame.day >= 10) {
        return Insight {QStringLiteral("savings"),
            QStringLiteral("You've kept ") + QString::number(qint64(ledger::divideRounded(kept * 100, income)))
                + QStringLiteral("% of this month's income so far."),
            InsightTone::good};
    }
    if (kept < 0) {
        return Insight {QStringLiteral("warning_amber"),
            QStringLiteral("Spending and investing are ")
                + compact(clampedMinor(-kept, Currencies::maxMinor(currency)), currency)
                + QStringLiteral(" more than this month's income."),
            InsightTone::warning};
    }
    return std::nullopt;
}

} // namespace

QList<Insight> buildInsights(const QString &currency, const QDateTime &now, std::span<const Transaction> transactions)
{
    const MonthFrame frame = frameOf(now);
    const LedgerSummary thisMonth = LedgerSummary::build(currency, frame.soFar, transactions);
    const LedgerSummary sameDaysLast = LedgerSummary::build(currency, frame.sameDaysLast, transactions);
    const LedgerSummary lastMonth = LedgerSummary::build(currency, frame.lastMonth, transactions);
    QList<Insight> insights;
    // The order of these calls decides which insights survive a limit on their number. Together
    // they give at most six, as movers can add two and the others one each.
    if (auto insight = pace(frame, thisMonth, lastMonth, currency))
        insights.append(*insight);
    movers(insights, thisMonth, sameDaysLast, currency);
    if (auto insight = daysWithoutSpending(frame, thisMonth, currency, transactions))
        insights.append(*insight);
    if (auto insight = frequentPayee(frame, currency, transactions))
        insights.append(*insight);
    if (auto insight = incomeKept(frame, thisMonth, currency))
        insights.append(*insight);
    return insights;
}

} // namespace tallyn
