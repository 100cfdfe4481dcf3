// The budgets page after one commit of the store: the month's figures and
// its 28 category cards worked out again over a synthetic ledger (active
// wallet INR, clock pinned). Run by hand: build/bench/bench_budgets.

#include "context/app_context.h"
#include "features/budgets/budgets_controller.h"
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

// A store over a synthetic ledger of the given size, with the budgets
// page's controller following it as the page has it.
struct BudgetsOverLedger {
    explicit BudgetsOverLedger(int transactionCount)
    {
        test::storeSyntheticLedger(preferences, test::makeSyntheticLedger(transactionCount, now));
        store = FinanceStore::load(preferences, clock);
        AppContextParts parts;
        parts.store = store.get();
        context = std::make_unique<AppContext>(clock, parts);
        controller = std::make_unique<BudgetsController>(context.get());
        controller->start();
    }

    test::MemoryPreferences preferences;
    test::FixedClock clock {now.micros()};
    std::unique_ptr<FinanceStore> store;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<BudgetsController> controller;
};

// One budget saved (the store notifies, hands its lists to the preferences)
// and the page's rebuild on the next turn of the event loop.
void budgetsAfterOneCommit(benchmark::State &state)
{
    BudgetsOverLedger budgets(int(state.range(0)));
    const QString walletId = budgets.store->activeWalletId();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        budgets.store->setBudget(
            Budget(walletId, QStringLiteral("food"), flip ? 500000 : 600000, budgets.store->baseCurrency()));
        QCoreApplication::processEvents();
    }
    state.counters["spent"] = double(budgets.controller->figures().spent);
    state.counters["cards"] = budgets.controller->cards()->rowCount();
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(budgetsAfterOneCommit)->Apply(sizes);
