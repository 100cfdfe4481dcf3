// The list models the screens share: the wallet rows over a synthetic ledger
// (the transaction counts of every wallet from one pass) and the category
// list of the pickers. Run by hand: build/bench/bench_models.

#include "base/system_clock.h"
#include "context/app_context.h"
#include "features/wallets/wallet_rows_model.h"
#include "ledger/finance_store.h"
#include "support/memory_preferences.h"
#include "support/synthetic_ledger.h"
#include "ui/pickers/categories_model.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace tallyn;

namespace {

// A store loaded from a synthetic ledger of the given size, and a run
// context around it, kept for the run.
struct LoadedLedger {
    explicit LoadedLedger(int transactionCount)
    {
        test::storeSyntheticLedger(
            preferences, test::makeSyntheticLedger(transactionCount, *Instant::parseIso(u"2025-06-15T12:00:00Z")));
        store = FinanceStore::load(preferences, clock);
        AppContextParts parts;
        parts.store = store.get();
        context = std::make_unique<AppContext>(clock, parts);
    }

    test::MemoryPreferences preferences;
    SystemClock clock;
    std::unique_ptr<FinanceStore> store;
    std::unique_ptr<AppContext> context;
};

AppContext &contextOf(int transactionCount)
{
    static std::map<int, std::unique_ptr<LoadedLedger>> ledgers;
    std::unique_ptr<LoadedLedger> &ledger = ledgers[transactionCount];
    if (!ledger)
        ledger = std::make_unique<LoadedLedger>(transactionCount);
    return *ledger->context;
}

// What a store notification costs the wallet rows: the wallets, their counts
// and the active one read again, and the changed rows told.
void walletRowsRefresh(benchmark::State &state)
{
    WalletRowsModel model(&contextOf(int(state.range(0))));
    model.start();
    for (auto _ : state)
        model.refresh();
    state.counters["wallets"] = model.rowCount();
}

// A picker or the settings page opening: the model made over the store and
// every row's roles read once.
void walletRowsOpenAndRead(benchmark::State &state)
{
    AppContext &context = contextOf(int(state.range(0)));
    for (auto _ : state) {
        WalletRowsModel model(&context);
        model.start();
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int role = WalletRowsModel::WalletIdRole; role <= WalletRowsModel::ActiveRole; ++role)
                benchmark::DoNotOptimize(model.data(model.index(row), role));
        }
    }
}

// A category picker opening: the model made and every row's roles read once.
void categoriesOpenAndRead(benchmark::State &state)
{
    for (auto _ : state) {
        CategoriesModel model;
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int role = CategoriesModel::CategoryIdRole; role <= CategoriesModel::ColorRole; ++role)
                benchmark::DoNotOptimize(model.data(model.index(row), role));
        }
    }
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(walletRowsRefresh)->Apply(sizes);
BENCHMARK(walletRowsOpenAndRead)->Apply(sizes);
BENCHMARK(categoriesOpenAndRead)->Unit(benchmark::kMicrosecond);
