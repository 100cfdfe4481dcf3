// The subscriptions page after one commit of the store: both detections
// (with the hidden payees and without them, for the hidden list), the
// totals and the rows worked out again over a synthetic ledger (active
// wallet INR, clock pinned, the most frequent subscription payee hidden).
// Run by hand: build/bench/bench_subscriptions.

#include "context/app_context.h"
#include "features/subscriptions/subscription_detection.h"
#include "features/subscriptions/subscriptions_page_model.h"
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

// A store over a synthetic ledger of the given size, with the page's model
// following it as the page has it.
struct PageOverLedger {
    explicit PageOverLedger(int transactionCount)
    {
        test::storeSyntheticLedger(preferences, test::makeSyntheticLedger(transactionCount, now));
        store = FinanceStore::load(preferences, clock);
        const QList<DetectedSubscription> found = detectSubscriptions(store->transactions(), now.toLocal());
        if (!found.isEmpty())
            dismissed.dismiss(found.first().key);
        AppContextParts parts;
        parts.store = store.get();
        parts.dismissedSubscriptions = &dismissed;
        context = std::make_unique<AppContext>(clock, parts);
        model = std::make_unique<SubscriptionsPageModel>(context.get());
        model->componentComplete();
    }

    test::MemoryPreferences preferences;
    test::FixedClock clock {now.micros()};
    DismissedSubscriptions dismissed;
    std::unique_ptr<FinanceStore> store;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<SubscriptionsPageModel> model;
};

// One commit of the store (the theme, which touches no record) and the
// page's rebuild on the next turn of the event loop.
void subscriptionsPageAfterOneCommit(benchmark::State &state)
{
    PageOverLedger page(int(state.range(0)));
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        page.store->setThemeMode(dark ? ThemeMode::dark : ThemeMode::light);
        QCoreApplication::processEvents();
    }
    state.counters["shown"] = page.model->rows()->rowCount();
    state.counters["hidden"] = page.model->hiddenRows()->rowCount();
}

// The page's rebuild alone, without the store's commit.
void subscriptionsPageRebuild(benchmark::State &state)
{
    PageOverLedger page(int(state.range(0)));
    for (auto _ : state)
        page.model->rebuild();
    state.counters["shown"] = page.model->rows()->rowCount();
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(subscriptionsPageAfterOneCommit)->Apply(sizes);
BENCHMARK(subscriptionsPageRebuild)->Apply(sizes);
