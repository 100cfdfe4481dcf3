// The ledger store on the preferences file: loading (in this process and in
// fresh ones), commits, the reads, and the analytics over what the store
// hands out. Run by hand: build/bench/bench_finance_store. At the end it sets
// the figures beside their goals and exits with 1 when one is missed, so an
// encode of the ledger on the UI thread, or a read that sorts the whole
// ledger again, fails the run.

#include "analytics/smart_capture.h"
#include "base/json/json_reader.h"
#include "base/system_clock.h"
#include "features/subscriptions/subscription_detection.h"
#include "ledger/finance_store.h"
#include "ledger/ledger_lists.h"
#include "platform/linux/linux_preferences.h"
#include "support/ledger_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace tallyn;
using test::LedgerFile;

namespace {

const char coldLoadFlag[] = "--cold-load";
std::string programPath;

const Instant &now()
{
    static const Instant at = *Instant::parseIso(u"2025-06-15T12:00:00Z");
    return at;
}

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

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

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
// the store loaded from them (text to records), again and again in one
// process.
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

double processCpuMilliseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

// In a fresh process: the one load of a start, with nothing allocated or
// touched before. Prints the milliseconds it took, and the processor time it
// took (which a busy machine inflates less), then the rows loaded.
int loadOnceCold(const char *path)
{
    const SystemClock clock;
    const double cpuBefore = processCpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    LinuxPreferences preferences(QString::fromLocal8Bit(path));
    const std::unique_ptr<FinanceStore> store = FinanceStore::load(preferences, clock);
    const double elapsed = millisecondsSince(start);
    const double cpu = processCpuMilliseconds() - cpuBefore;
    std::printf("%.3f %.3f %lld\n", elapsed, cpu, static_cast<long long>(store->allTransactions().size()));
    return 0;
}

// The load as a start sees it: each iteration a fresh process. The medians
// count (median_ms, and median_cpu_ms for the processor time); the mean is
// what the time column shows.
void loadStoreCold(benchmark::State &state)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    const std::string command
        = "'" + programPath + "' " + coldLoadFlag + " '" + QFile::encodeName(file.path()).toStdString() + "'";
    std::vector<double> runs;
    std::vector<double> cpuRuns;
    for (auto _ : state) {
        FILE *child = ::popen(command.c_str(), "r");
        double elapsed = 0;
        double cpu = 0;
        long long rows = 0;
        const bool read = child && std::fscanf(child, "%lf %lf %lld", &elapsed, &cpu, &rows) == 3;
        if (child)
            ::pclose(child);
        if (!read || rows == 0) {
            state.SkipWithError("the loading process failed");
            break;
        }
        runs.push_back(elapsed);
        cpuRuns.push_back(cpu);
        state.SetIterationTime(elapsed / 1000);
    }
    if (!runs.empty()) {
        std::sort(runs.begin(), runs.end());
        std::sort(cpuRuns.begin(), cpuRuns.end());
        state.counters["median_ms"] = runs[runs.size() / 2];
        state.counters["median_cpu_ms"] = cpuRuns[cpuRuns.size() / 2];
    }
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

// The second half's bulk: the stored transaction list to records.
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
// other while the writer still encodes an earlier ledger. The slowest add
// counts as max_ms.
void commitOneTransaction(benchmark::State &state, bool flushEach)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    LoadedStore loaded(file, LoadedStore::Use::write);
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        loaded.store().addTransaction(file.sample());
        const double elapsed = millisecondsSince(start);
        slowest = std::max(slowest, elapsed);
        state.SetIterationTime(elapsed / 1000);
        if (flushEach)
            loaded.preferences().flush();
    }
    loaded.preferences().flush();
    state.counters["max_ms"] = slowest;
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

// A screen's read of the active wallet's transactions after each change: a
// transaction newer than all others is added (it goes first), then read.
// With holdPrevious the screen still holds the list it read before while the
// change happens, and the time counts the change too.
void transactionsAfterEachChange(benchmark::State &state, bool holdPrevious)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    LoadedStore loaded(file, LoadedStore::Use::write);
    FinanceStore &store = loaded.store();
    QList<Transaction> held = store.transactions();
    for (auto _ : state) {
        if (!holdPrevious) {
            state.PauseTiming();
            held = {};
            store.addTransaction(file.newest());
            state.ResumeTiming();
        } else {
            store.addTransaction(file.newest());
        }
        held = store.transactions();
        benchmark::DoNotOptimize(held.constData());
    }
    state.counters["rows"] = double(held.size());
    loaded.preferences().flush();
}

void transactionsAfterEachChange(benchmark::State &state)
{
    transactionsAfterEachChange(state, false);
}

void changeAndTransactionsWhileHeld(benchmark::State &state)
{
    transactionsAfterEachChange(state, true);
}

// The merchant memory that the transaction form and the message review take
// from the store, after each change: a new transaction of the newest one's
// payee added a minute later than the one before (as the form adds one), then
// the memory read. Only the read is timed.
void merchantMemory(benchmark::State &state)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    LoadedStore loaded(file, LoadedStore::Use::write);
    FinanceStore &store = loaded.store();
    benchmark::DoNotOptimize(store.merchantMemory());
    const Transaction &newest = file.newest();
    qint64 added = 0;
    for (auto _ : state) {
        ++added;
        store.addTransaction(Transaction(QStringLiteral("added-%1").arg(added), newest.walletId(), newest.type(),
            newest.amountMinor(), newest.currency(), newest.categoryId(), newest.merchant(),
            Instant::fromMicros(newest.occurredAt().micros() + added * 60'000'000)));
        const auto start = std::chrono::steady_clock::now();
        const MerchantMemory memory = store.merchantMemory();
        state.SetIterationTime(millisecondsSince(start) / 1000);
        benchmark::DoNotOptimize(memory);
    }
    loaded.preferences().flush();
}

// The store's first read of the memory in a run, which learns every record.
void merchantMemoryFirstRead(benchmark::State &state)
{
    const LedgerFile &file = ledgerFile(int(state.range(0)));
    for (auto _ : state) {
        LoadedStore loaded(file, LoadedStore::Use::read);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(loaded.store().merchantMemory());
        state.SetIterationTime(millisecondsSince(start) / 1000);
    }
}

// A memory learned afresh from the store's list of all wallets, as every
// form learned one before the store kept it.
void merchantMemoryLearnedAfresh(benchmark::State &state)
{
    LoadedStore loaded(ledgerFile(int(state.range(0))), LoadedStore::Use::read);
    const QList<Transaction> transactions = loaded.store().allTransactions();
    for (auto _ : state)
        benchmark::DoNotOptimize(MerchantMemory::from(transactions));
}

void subscriptionDetection(benchmark::State &state)
{
    LoadedStore loaded(ledgerFile(int(state.range(0))), LoadedStore::Use::read);
    const QList<Transaction> transactions = loaded.store().allTransactions();
    for (auto _ : state)
        benchmark::DoNotOptimize(detectSubscriptions(transactions, now().toLocal()));
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

// Passes every result on to the console and keeps it for the goals.
class GoalReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_runs.insert_or_assign(run.run_name.function_name + '/' + run.run_name.args, run);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The mean time of a run in milliseconds, or a counter of it; runs are
    // named by function and argument ("loadStore/30000").
    std::optional<double> milliseconds(const std::string &name, const char *counter = nullptr) const
    {
        const auto found = m_runs.find(name);
        if (found == m_runs.end())
            return std::nullopt;
        const Run &run = found->second;
        if (counter) {
            const auto value = run.counters.find(counter);
            return value == run.counters.end() ? std::nullopt : std::optional<double>(value->second.value);
        }
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000;
    }

private:
    std::map<std::string, Run> m_runs;
};

// Prints each figure beside its goal; false when a measured figure misses
// its goal. Figures without a goal are shown for what they tell.
bool checkGoals(const GoalReporter &results)
{
    struct Figure {
        std::string name;
        std::optional<double> measured;
        std::optional<double> goal;
        const char *unit;
    };
    const auto ratio = [&](const std::string &size) -> std::optional<double> {
        const auto load = results.milliseconds("loadStore/" + size);
        const auto floor = results.milliseconds("readFileAndParseJson/" + size);
        if (!load || !floor)
            return std::nullopt;
        return *load / *floor;
    };
    std::vector<Figure> figures;
    for (const auto &[size, goal] : {std::pair<std::string, double> {"30000", 60}, {"100000", 200}}) {
        figures.push_back(
            {"load, cold start, " + size, results.milliseconds("loadStoreCold/" + size, "median_ms"), goal, "ms"});
        figures.push_back({"  processor time of it, " + size,
            results.milliseconds("loadStoreCold/" + size, "median_cpu_ms"), std::nullopt, "ms"});
    }
    for (const std::string size : {"30000", "100000"}) {
        figures.push_back({"load / (read + simdjson scan), " + size, ratio(size), 4, "x"});
        figures.push_back(
            {"commits back to back, " + size, results.milliseconds("commitOneTransactionBackToBack/" + size), 2, "ms"});
        figures.push_back({"slowest of them, " + size,
            results.milliseconds("commitOneTransactionBackToBack/" + size, "max_ms"), std::nullopt, "ms"});
        figures.push_back({"transactions() after each change, " + size,
            results.milliseconds("transactionsAfterEachChange/" + size), 1, "ms"});
        figures.push_back({"change + transactions(), old list held, " + size,
            results.milliseconds("changeAndTransactionsWhileHeld/" + size), std::nullopt, "ms"});
        figures.push_back(
            {"merchant memory after a change, " + size, results.milliseconds("merchantMemory/" + size), 10, "ms"});
        figures.push_back({"  its first read in a run, " + size,
            results.milliseconds("merchantMemoryFirstRead/" + size), std::nullopt, "ms"});
        figures.push_back({"  learned afresh, " + size, results.milliseconds("merchantMemoryLearnedAfresh/" + size),
            std::nullopt, "ms"});
        figures.push_back({"subscription detection, " + size, results.milliseconds("subscriptionDetection/" + size),
            size == "30000" ? std::optional<double>(10) : std::nullopt, "ms"});
    }

    bool met = true;
    std::printf("\n%-46s %12s %12s\n", "figure", "goal", "measured");
    for (const Figure &figure : figures) {
        const bool missed = figure.measured && figure.goal && *figure.measured >= *figure.goal;
        met = met && !missed;
        char goal[32] = "-";
        if (figure.goal)
            std::snprintf(goal, sizeof goal, "< %.1f %s", *figure.goal, figure.unit);
        char measured[32] = "not run";
        if (figure.measured)
            std::snprintf(measured, sizeof measured, "%.3f %s", *figure.measured, figure.unit);
        std::printf("%-46s %12s %12s%s\n", figure.name.c_str(), goal, measured, missed ? "  MISSED" : "");
    }
    return met;
}

} // namespace

BENCHMARK(readFileAndParseJson)->Apply(sizes);
BENCHMARK(loadStore)->Apply(sizes);
BENCHMARK(loadStoreCold)->Apply(sizes)->Iterations(7)->UseManualTime();
BENCHMARK(openPreferences)->Apply(sizes);
BENCHMARK(decodeTransactionList)->Apply(sizes);
// Each add waits for the writer outside the timing: a fixed count keeps the run short.
BENCHMARK(commitOneTransactionWriterCaughtUp)
    ->Apply(sizes)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(30);
BENCHMARK(commitOneTransactionBackToBack)->Apply(sizes)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(commitUntilOnDisk)->Apply(sizes)->Iterations(10);
BENCHMARK(transactionsAfterEachChange)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(changeAndTransactionsWhileHeld)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(merchantMemory)->Apply(sizes)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(merchantMemoryFirstRead)->Apply(sizes)->Iterations(5)->UseManualTime();
BENCHMARK(merchantMemoryLearnedAfresh)->Apply(sizes);
BENCHMARK(subscriptionDetection)->Apply(sizes);

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], coldLoadFlag) == 0)
        return loadOnceCold(argv[2]);
    programPath = std::filesystem::read_symlink("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GoalReporter results;
    benchmark::RunSpecifiedBenchmarks(&results);
    benchmark::Shutdown();
    return checkGoals(results) ? 0 : 1;
}
