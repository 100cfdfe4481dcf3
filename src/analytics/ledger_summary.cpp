/*
 * Sums one currency's transactions over a range into income, expenses, refunds, invested money and
 * net spending per category. LedgerSummary::build passes each transaction to a Builder, which adds
 * to exact running totals and finds category rows through a hash index. The finish step then
 * filters, sorts and clamps those rows and moves the summary out, so it comes last. monthlyTrend
 * runs one such build per calendar month over the whole span it is given, while transactionsIn
 * relies on a list already sorted newest first.
 */
#include "analytics/ledger_summary.h"

#include "analytics/ledger_rules.h"
#include "base/money/currencies.h"

#include <QHash>

#include <algorithm>

namespace tallyn {

namespace {

// A summary looks up its category total once per transaction. QHash's own
// string hash is a seeded SipHash in this Qt build, about 80 ns for a short
// id and most of a summary's time; ids are hashed here with FNV-1a over their
// UTF-16 units, started from the table's seed, in a few ns. The id is a view
// of a transaction's, which outlives the table.
struct CategoryKey {
    QStringView id;

    friend bool operator==(CategoryKey a, CategoryKey b) noexcept { return a.id == b.id; }
};

size_t qHash(CategoryKey key, size_t seed) noexcept
{
    quint64 hash = 14695981039346656037ULL ^ seed;
    for (const QChar unit : key.id) {
        hash ^= unit.unicode();
        hash *= 1099511628211ULL;
    }
    return size_t(hash);
}

} // namespace

CategoryTotals positiveLargestFirst(WideCategoryTotals totals, qint64 cap)
{
    // A category with 500 spent and 700 refunded stands at -200 and is dropped here.
    totals.removeIf([](const auto &entry) { return entry.second <= 0; });
    std::stable_sort(totals.begin(), totals.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    // Clamping comes after sorting, so two totals past the cap still rank by their exact sums.
    return clampedTotals(totals, cap);
}

CategoryTotals clampedTotals(const WideCategoryTotals &totals, qint64 cap)
{
    CategoryTotals clamped;
    clamped.reserve(totals.size());
    for (const auto &[categoryId, total] : totals)
        clamped.append({categoryId, clampedMinor(total, cap)});
    return clamped;
}

struct LedgerSummary::Builder::CategorySlots {
    // Category totals in first-seen order, found through the index.
    QHash<CategoryKey, qsizetype> positions;
    WideCategoryTotals totals;

    // The reference points into the list, and a later call may append and move the rows, so it
    // must be used at once.
    WideMinor &of(const QString &categoryId)
    {
        auto it = positions.constFind(CategoryKey {categoryId});
        if (it == positions.cend()) {
            // The size before the append is the new row's position: with two rows present, the
            // third id maps to 2.
            it = positions.insert(CategoryKey {categoryId}, totals.size());
            totals.append({categoryId, 0});
        }
        return totals[*it].second;
    }
};

LedgerSummary::Builder::Builder(const QString &currency, const PeriodRange &range)
    : m_summary(Currencies::maxMinor(currency)),
      m_currency(currency),
      m_range(range),
      m_categories(std::make_unique<CategorySlots>())
{
}

// Defined here because unique_ptr needs the complete CategorySlots to delete it.
LedgerSummary::Builder::~Builder() = default;

void LedgerSummary::Builder::add(
    Instant occurredAt, TransactionType type, qint64 amountMinor, const QString &currency, const QString &categoryId)
{
    // Checked before the currency, so the other-currency count also covers just this range.
    if (!m_range.contains(occurredAt))
        return;
    if (currency != m_currency) {
        ++m_summary.m_otherCurrencyCount;
        return;
    }
    ++m_summary.m_count;
    switch (type) {
    case TransactionType::income:
        m_summary.m_income += amountMinor;
        break;
    case TransactionType::expense:
        if (ledger::isInvestmentCategory(categoryId)) {
            m_summary.m_invested += amountMinor;
        } else {
            m_summary.m_expenses += amountMinor;
            m_categories->of(categoryId) += amountMinor;
        }
        break;
    case TransactionType::refund:
        if (ledger::isInvestmentCategory(categoryId)) {
            m_summary.m_invested -= amountMinor;
        } else {
            m_summary.m_refunds += amountMinor;
            // A refund seen before its expense opens a negative row that a later expense may lift
            // above 0, so rows are filtered only in finish.
            m_categories->of(categoryId) -= amountMinor;
        }
        break;
    }
}

LedgerSummary LedgerSummary::Builder::finish() &&
{
    // Moves the rows out while the index keeps its positions, so no add may follow.
    m_summary.m_byCategory = positiveLargestFirst(std::move(m_categories->totals), m_summary.m_cap);
    return std::move(m_summary);
}

LedgerSummary LedgerSummary::build(
    const QString &currency, const PeriodRange &range, std::span<const Transaction> transactions)
{
    Builder builder(currency, range);
    for (const Transaction &transaction : transactions)
        builder.add(transaction);
    return std::move(builder).finish();
}

std::span<const Transaction> transactionsIn(std::span<const Transaction> newestFirst, const PeriodRange &range)
{
    // Skips the entries at or after the exclusive end, which stand first in a newest-first list.
    const auto first = std::partition_point(newestFirst.begin(), newestFirst.end(),
        [&](const Transaction &t) { return t.occurredAt() >= range.endInstant(); });
    // Searches on from there to the first entry older than the start; if the end is not after the
    // start, both searches stop at the same place and the span is empty.
    const auto last = std::partition_point(
        first, newestFirst.end(), [&](const Transaction &t) { return t.occurredAt() >= range.startInstant(); });
    return {first, last};
}

QString otherCurrenciesNote(qsizetype otherCurrencyCount, QStringView noun)
{
    if (otherCurrencyCount <= 0)
        return {};
    return QString::number(otherCurrencyCount) + QLatin1Char(' ') + noun.toString()
        + QStringLiteral("(s) in other currencies are excluded until conversion is available.");
}

QList<MonthTotal> monthlyTrend(
    const QString &currency, const QDateTime &now, std::span<const Transaction> transactions, int count)
{
    QList<MonthTotal> trend;
    if (count <= 0)
        return trend;
    const QDate today = now.toLocalTime().date();
    trend.reserve(count);
    for (int i = count - 1; i >= 0; --i) {
        // The month number may fall to 0 or below and rolls back: in February, i = 3 gives -1,
        // November of the previous year.
        const PeriodRange month = PeriodRange::monthRange(today.year(), today.month() - i);
        const LedgerSummary summary = LedgerSummary::build(currency, month, transactions);
        trend.append(MonthTotal {month.start(), summary.income(), summary.netSpend()});
    }
    return trend;
}

} // namespace tallyn
