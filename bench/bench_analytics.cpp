#include "analytics/breakdowns.h"
#include "analytics/ledger_summary.h"
#include "analytics/smart_capture.h"
#include "features/subscriptions/subscription_detection.h"
#include "support/synthetic_ledger.h"

#include <benchmark/benchmark.h>

#include <map>

// The analytics the screens run on every rebuild, over a synthetic ledger of
// N transactions in three wallets (all of them passed, so currency filtering
// counts in the cost). Run in a zone with daylight saving to include the
// local-day work, for instance TZ=Europe/Berlin build/bench/bench_analytics.
namespace {

using namespace tallyn;

const QDateTime &now()
{
    static const QDateTime at(QDate(2025, 6, 15), QTime(18, 0), Qt::LocalTime);
    return at;
}

const std::vector<Transaction> &ledger(int count)
{
    static std::map<int, std::vector<Transaction>> ledgers;
    auto it = ledgers.find(count);
    if (it == ledgers.end())
        it = ledgers.emplace(count, test::makeSyntheticLedger(count, Instant::fromDateTime(now())).transactions).first;
    return it->second;
}

void periodSummary(benchmark::State &state)
{
    const auto &transactions = ledger(int(state.range(0)));
    const PeriodRange range = PeriodRange::forPeriod(ReportPeriod::allTime, now());
    for (auto _ : state)
        benchmark::DoNotOptimize(LedgerSummary::build(QStringLiteral("INR"), range, transactions));
}

void breakdownByDay(benchmark::State &state)
{
    const auto &transactions = ledger(int(state.range(0)));
    const PeriodRange range = PeriodRange::forPeriod(ReportPeriod::allTime, now());
    for (auto _ : state) {
        // The whole history of the currency, one bucket per day.
        const auto visible = visibleRange(QStringLiteral("INR"), now(), range, transactions);
        benchmark::DoNotOptimize(bucketTotals(QStringLiteral("INR"), BreakdownBucket::day, *visible, transactions));
    }
}

void subscriptionDetection(benchmark::State &state)
{
    const auto &transactions = ledger(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(detectSubscriptions(transactions, now()));
}

void merchantMemory(benchmark::State &state)
{
    const auto &transactions = ledger(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(MerchantMemory::from(transactions));
}

} // namespace

BENCHMARK(periodSummary)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(breakdownByDay)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(subscriptionDetection)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(merchantMemory)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
