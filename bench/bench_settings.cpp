// The settings page after one commit of the store: its wallet rows and the
// texts of its cards told and read again over a synthetic ledger. Run by
// hand: build/bench/bench_settings.

#include "base/system_clock.h"
#include "context/app_context.h"
#include "features/settings/settings_controller.h"
#include "features/wallets/wallet_rows_model.h"
#include "ledger/finance_store.h"
#include "support/memory_preferences.h"
#include "support/synthetic_ledger.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace tallyn;

namespace {

// A store over a synthetic ledger of the given size, with the settings
// page's listeners on it as the page has them.
struct SettingsOverLedger {
    explicit SettingsOverLedger(int transactionCount)
    {
        test::storeSyntheticLedger(
            preferences, test::makeSyntheticLedger(transactionCount, *Instant::parseIso(u"2025-06-15T12:00:00Z")));
        store = FinanceStore::load(preferences, clock);
        AppContextParts parts;
        parts.store = store.get();
        context = std::make_unique<AppContext>(clock, parts);
        controller = std::make_unique<SettingsController>(context.get());
        controller->start();
        rows.setParent(context.get());
        rows.start();
    }

    // What the page reads again once the store has told it of a change.
    void read()
    {
        benchmark::DoNotOptimize(controller->themeMode());
        benchmark::DoNotOptimize(controller->syncDetail());
        for (int row = 0; row < rows.rowCount(); ++row) {
            for (int role = WalletRowsModel::WalletIdRole; role <= WalletRowsModel::ActiveRole; ++role)
                benchmark::DoNotOptimize(rows.data(rows.index(row), role));
        }
    }

    test::MemoryPreferences preferences;
    SystemClock clock;
    std::unique_ptr<FinanceStore> store;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<SettingsController> controller;
    WalletRowsModel rows;
};

// One edit of a transaction committed (the store notifies, hands its lists
// to the preferences, which encode them only when asked) and the settings
// rows and texts read again.
void settingsAfterOneCommit(benchmark::State &state)
{
    SettingsOverLedger settings(int(state.range(0)));
    const Transaction sample = settings.store->transactions().first();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        TransactionChanges changes;
        changes.amountMinor = sample.amountMinor() + (flip ? 1 : 0);
        settings.store->updateTransaction(sample.copyWith(Instant(), changes));
        settings.read();
    }
    state.counters["wallets"] = settings.rows.rowCount();
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(settingsAfterOneCommit)->Apply(sizes);
