#include "analytics/period_selection_texts.h"
#include "features/export/csv_export.h"
#include "features/export/pdf_report.h"
#include "support/synthetic_ledger.h"

#include <benchmark/benchmark.h>

#include <map>

// The export of the active wallet's transactions of all time, over a
// synthetic ledger of N transactions: the spreadsheet's bytes, the report's
// bytes (both made in a worker), and the UI thread's share of a run (the
// period's transactions picked out, the file name, the report's assets
// read and its fonts registered).
namespace {

using namespace tallyn;

const QDateTime &now()
{
    static const QDateTime at(QDate(2025, 6, 15), QTime(18, 0), Qt::LocalTime);
    return at;
}

// The first wallet's live transactions, newest first, as the store hands them out.
const QList<Transaction> &walletTransactions(int count)
{
    static std::map<int, QList<Transaction>> ledgers;
    auto it = ledgers.find(count);
    if (it == ledgers.end()) {
        const test::SyntheticLedger ledger = test::makeSyntheticLedger(count, Instant::fromDateTime(now()));
        QList<Transaction> transactions;
        for (const Transaction &transaction : ledger.transactions) {
            if (transaction.walletId() == ledger.wallets.front().id() && !transaction.deleted())
                transactions.append(transaction);
        }
        std::stable_sort(transactions.begin(), transactions.end(),
            [](const Transaction &a, const Transaction &b) { return a.occurredAt() > b.occurredAt(); });
        it = ledgers.emplace(count, transactions).first;
    }
    return it->second;
}

const PeriodSelection allTime(ReportPeriod::allTime);

void csvBytes(benchmark::State &state)
{
    const QList<Transaction> &transactions = walletTransactions(int(state.range(0)));
    const QHash<QString, QString> names {{transactions.constFirst().walletId(), QStringLiteral("Personal")}};
    for (auto _ : state)
        benchmark::DoNotOptimize(buildTransactionsCsv(transactions, names).toUtf8());
    state.counters["rows"] = double(transactions.size());
}

void pdfBytes(benchmark::State &state)
{
    const QList<Transaction> &transactions = walletTransactions(int(state.range(0)));
    const PdfReportAssets assets = loadPdfReportAssets();
    registerPdfReportFonts(assets);
    const PeriodRange range = allTime.range(now());
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray bytes = buildPdfReport(assets, QStringLiteral("INR"), now(), periodTitle(allTime), range,
            transactions, QStringLiteral("Personal"));
        size = bytes.size();
    }
    state.counters["bytes"] = double(size);
}

void uiThreadShare(benchmark::State &state)
{
    const QList<Transaction> &transactions = walletTransactions(int(state.range(0)));
    for (auto _ : state) {
        const PeriodRange range = allTime.range(now());
        QList<Transaction> picked;
        for (const Transaction &transaction : transactions) {
            if (range.contains(transaction.occurredAt()))
                picked.append(transaction);
        }
        benchmark::DoNotOptimize(exportFileName(QStringLiteral("Personal"), allTime, now(), QStringLiteral("pdf")));
        const PdfReportAssets assets = loadPdfReportAssets();
        benchmark::DoNotOptimize(registerPdfReportFonts(assets));
        benchmark::DoNotOptimize(picked);
    }
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(csvBytes)->Apply(sizes);
BENCHMARK(pdfBytes)->Apply(sizes)->Iterations(3);
BENCHMARK(uiThreadShare)->Apply(sizes);
