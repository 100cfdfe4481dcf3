/*
 * Times the transaction list's way to JSON text and back at three ledger sizes. The benchmarks
 * share one cached list per size, and the two that read encode it before their timed loop starts.
 * Both read the same text, so full decoding less parsing roughly gives the cost of building
 * records.
 */
#include "base/json/json_reader.h"
#include "ledger/ledger_lists.h"
#include "support/synthetic_ledger.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace tallyn;

namespace {

const QList<Transaction> &transactions(int count)
{
    // The library may call a benchmark function repeatedly to settle its iteration count, so each
    // size is generated once. Map nodes stay put, so returned references survive later insertions.
    static std::map<int, QList<Transaction>> cache;
    auto found = cache.find(count);
    if (found == cache.end()) {
        const Instant now = *Instant::parseIso(u"2025-06-15T12:00:00Z");
        const std::vector<Transaction> generated = test::makeSyntheticLedger(count, now).transactions;
        found = cache.emplace(count, QList<Transaction>(generated.begin(), generated.end())).first;
    }
    return found->second;
}

// The transaction list as the store writes it: every record to JSON, then text.
void encodeTransactions(benchmark::State &state)
{
    const auto &list = transactions(int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray text = ledgerlists::encode(list);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Gives records per second: 10 iterations over 30000 records count as 300000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(bytes);
}

// Text to JSON values only: the share of decoding that the JSON reader takes.
void parseTransactionText(benchmark::State &state)
{
    const QByteArray text = ledgerlists::encode(transactions(int(state.range(0))));
    for (auto _ : state) {
        const JsonArray array = json::parseArray(text);
        benchmark::DoNotOptimize(array.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The transaction list as the store loads it: text, JSON values, records.
void decodeTransactions(benchmark::State &state)
{
    const QByteArray text = ledgerlists::encode(transactions(int(state.range(0))));
    for (auto _ : state) {
        // The list dies at the end of each pass, so freeing its records is timed too.
        const ChunkedList<Transaction> list = ledgerlists::decode<Transaction>(text);
        benchmark::DoNotOptimize(&list);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(encodeTransactions)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(parseTransactionText)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeTransactions)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
