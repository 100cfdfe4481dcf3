// The home page after one commit of the store: every figure of the
// dashboard (hero, tiles, safe to spend, trend, budgets this month, recent
// rows) and the goals card's rows worked out again over a synthetic ledger
// (active wallet INR, clock pinned, a total and two category budgets).
// Run by hand: build/bench/bench_home.

#include "context/app_context.h"
#include "features/goals/goals_controller.h"
#include "features/home/dashboard_model.h"
#include "ledger/finance_store.h"
#include "support/fixed_clock.h"
#include "support/memory_preferences.h"
#include "support/synthetic_ledger.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tallyn;

namespace {

const Instant now = *Instant::parseIso(u"2025-06-15T12:00:00Z");

// A store over a synthetic ledger of the given size, with the home page's
// model and goals card following it as the page has them.
struct HomeOverLedger {
    explicit HomeOverLedger(int transactionCount)
    {
        test::storeSyntheticLedger(preferences, test::makeSyntheticLedger(transactionCount, now));
        store = FinanceStore::load(preferences, clock);
        const QString walletId = store->activeWalletId();
        const QString currency = store->baseCurrency();
        store->setBudget(Budget(walletId, QStringLiteral("total"), 9000000, currency));
        store->setBudget(Budget(walletId, QStringLiteral("groceries"), 1500000, currency));
        store->setBudget(Budget(walletId, QStringLiteral("travel"), 800000, currency));
        AppContextParts parts;
        parts.store = store.get();
        context = std::make_unique<AppContext>(clock, parts);
        dashboard = std::make_unique<DashboardModel>(context.get());
        dashboard->start();
        goals = std::make_unique<GoalsController>(context.get());
        goals->start();
        QCoreApplication::processEvents();
    }

    test::MemoryPreferences preferences;
    test::FixedClock clock {now.micros()};
    std::unique_ptr<FinanceStore> store;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<DashboardModel> dashboard;
    std::unique_ptr<GoalsController> goals;
};

// One budget saved (the store notifies and hands its lists to the
// preferences) and the home page's rebuild on the next turn of the loop.
void homeAfterOneCommit(benchmark::State &state)
{
    HomeOverLedger home(int(state.range(0)));
    const QString walletId = home.store->activeWalletId();
    bool flip = false;
    const int before = home.dashboard->rebuilds();
    for (auto _ : state) {
        flip = !flip;
        home.store->setBudget(
            Budget(walletId, QStringLiteral("food"), flip ? 500000 : 600000, home.store->baseCurrency()));
        QCoreApplication::processEvents();
    }
    state.counters["rebuilds"] = double(home.dashboard->rebuilds() - before) / double(state.iterations());
    state.counters["tiles"] = home.dashboard->tiles()->rowCount();
    state.counters["recent"] = home.dashboard->recent()->rowCount();
    state.counters["safePerDay"] = home.dashboard->safePerDay();
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(homeAfterOneCommit)->Apply(sizes);
