// The ledger store on the preferences file: loading, one commit, the reads.
// Run by hand: build/bench/bench_finance_store.

#include "core/json/json_reader.h"
#include "core/system_clock.h"
#include "features/finance/finance_store.h"
#include "features/finance/ledger_lists.h"
#include "platform/linux/linux_preferences.h"
#include "support/ledger_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <map>
#include <memory>

using namespace tallyn;
using test::LedgerFile;

namespace {

LedgerFile &ledgerFile(int transactionCount)
{
    static std::map<int, std::unique_ptr<LedgerFile>> files;
    std::unique_ptr<LedgerFile> &file = files[transactionCount];
    if (!file)
        file = std::make_unique<LedgerFile>(transactionCount);
    return *file;
}

// The store loaded from a ledger file; from a copy of its own when the
// benchmark writes, so the shared file stays as it was.
class LoadedStore {
public:
    enum class Use { read, write };

    LoadedStore(const LedgerFile &file, Use use)
        : m_preferences(preferencesPath(file, use)), m_store(FinanceStore::load(m_preferences, m_clock))
    {
    }

    LinuxPreferences &preferences() { return m_preferences; }
    FinanceStore &store() { return *m_store; }

private:
    QString preferencesPath(const LedgerFile &file, Use use)
    {
        if (use == Use::read)
            return file.path();
        const QString copy = m_dir.filePath(QStringLiteral("preferences"));
        QFile::copy(file.path(), copy);
        return copy;
    }

    QTemporaryDir m_dir;
    SystemClock m_clock;
    LinuxPreferences m_preferences;
    std::unique_ptr<FinanceStore> m_store;
};

// The floor of any load: the file read into memory and the four stored
// record lists scanned by simdjson, with no values converted.
void readFileAndParseJson(benchmark::State &state)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        QFile in(file.path());
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        for (const char *key :
            {"tallyn.wallets.v2", "tallyn.transactions.v2", "tallyn.budgets.v2", "tallyn.goals.v1"}) {
            // Each value follows its key directly and, being compact JSON,
            // holds no line feed.
            const qsizetype start = bytes.indexOf(QByteArray(key) + '[') + qsizetype(qstrlen(key));
            const qsizetype end = bytes.indexOf('\n', start);
            simdjson::dom::element root;
            const auto error = parser.parse(bytes.constData() + start, size_t(end - start), true).get(root);
            benchmark::DoNotOptimize(error);
            benchmark::DoNotOptimize(root);
        }
    }
    state.counters["file_MB"] = double(file.size()) / 1e6;
}

// What start-up waits for: the file read and decoded into preferences, and
// the store loaded from them (text to JSON to records).
void loadStore(benchmark::State &state)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    const SystemClock clock;
    for (auto _ : state) {
        auto preferences = std::make_unique<LinuxPreferences>(file.path());
        std::unique_ptr<FinanceStore> store = FinanceStore::load(*preferences, clock);
        benchmark::DoNotOptimize(store.get());
        state.PauseTiming();
        store.reset();
        preferences.reset();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(file.size()) / 1e6;
}

// The first half of loadStore: the file read and split into its values.
void openPreferences(benchmark::State &state)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    for (auto _ : state) {
        auto preferences = std::make_unique<LinuxPreferences>(file.path());
        benchmark::DoNotOptimize(preferences.get());
        state.PauseTiming();
        preferences.reset();
        state.ResumeTiming();
    }
}

// The second half's bulk: the stored transaction list to JSON values, and
// those to records.
void parseTransactionList(benchmark::State &state)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    const LinuxPreferences preferences(file.path());
    const QByteArray text = *preferences.textAsUtf8(QStringLiteral("tallyn.transactions.v2"));
    for (auto _ : state)
        benchmark::DoNotOptimize(json::parseArray(text));
}

void decodeTransactionList(benchmark::State &state)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    const LinuxPreferences preferences(file.path());
    const QByteArray text = *preferences.textAsUtf8(QStringLiteral("tallyn.transactions.v2"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ledgerlists::decode<Transaction>(text));
}

// The UI thread's share of adding one transaction: notify, hand the eight
// values to the preferences, return. With flushEach the writer has caught up
// before every add (a person adding by hand); without, adds follow each
// other while the writer still encodes the previous ledger, so each add also
// pays for copying the list that the writer still holds.
void commitOneTransaction(benchmark::State &state, bool flushEach)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    LoadedStore loaded(file, LoadedStore::Use::write);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        loaded.store().addTransaction(file.sample());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (flushEach)
            loaded.preferences().flush();
    }
    loaded.preferences().flush();
}

void commitOneTransactionWriterCaughtUp(benchmark::State &state)
{
    commitOneTransaction(state, true);
}

void commitOneTransactionBackToBack(benchmark::State &state)
{
    commitOneTransaction(state, false);
}

// Off the UI thread: from the commit until the file on disk holds it
// (encode the ledger, write the file, sync it, rename it).
void commitUntilOnDisk(benchmark::State &state)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    LoadedStore loaded(file, LoadedStore::Use::write);
    for (auto _ : state) {
        loaded.store().addTransaction(file.sample());
        loaded.preferences().flush();
    }
}

// One of the store's transaction reads, over and over.
void readList(benchmark::State &state, QList<Transaction> (FinanceStore::*read)() const)
{
    LoadedStore loaded(ledgerFile(int(state.range(0))), LoadedStore::Use::read);
    const FinanceStore &store = loaded.store();
    for (auto _ : state)
        benchmark::DoNotOptimize((store.*read)());
    state.counters["rows"] = double((store.*read)().size());
}

void readTransactions(benchmark::State &state)
{
    readList(state, &FinanceStore::transactions);
}

void readAllTransactions(benchmark::State &state)
{
    readList(state, &FinanceStore::allTransactions);
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(readFileAndParseJson)->Apply(sizes);
BENCHMARK(loadStore)->Apply(sizes);
BENCHMARK(openPreferences)->Apply(sizes);
BENCHMARK(parseTransactionList)->Apply(sizes);
BENCHMARK(decodeTransactionList)->Apply(sizes);
// Each add waits for the writer outside the timing: a fixed count keeps the run short.
BENCHMARK(commitOneTransactionWriterCaughtUp)
    ->Apply(sizes)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(30);
BENCHMARK(commitOneTransactionBackToBack)->Apply(sizes)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(commitUntilOnDisk)->Apply(sizes)->Iterations(10);
BENCHMARK(readTransactions)->Apply(sizes);
BENCHMARK(readAllTransactions)->Apply(sizes);

BENCHMARK_MAIN();
