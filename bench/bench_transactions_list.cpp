// The transactions list over a synthetic ledger of 1k, 30k and 100k
// transactions (the active wallet holds a share of them): building the rows,
// a search keystroke, the diff after one added transaction, a screenful of
// texts, the summary panel, the time from loading the ledger to a drawn
// Activity list, a search keystroke until the page is drawn again, and the
// longest frame gap while the list scrolls after a whole ledger arrived at
// once. Run by hand: build/bench/bench_transactions_list.

#include "base/system_clock.h"
#include "context/app_context.h"
#include "features/transactions/summary_panel_texts.h"
#include "features/transactions/transaction_list.h"
#include "features/transactions/transaction_row.h"
#include "features/transactions/transactions_list_controller.h"
#include "features/transactions/transactions_summary.h"
#include "ledger/finance_store.h"
#include "main.h"
#include "support/devserver_fixture.h"
#include "support/memory_preferences.h"
#include "support/program.h"
#include "support/synthetic_ledger.h"

#include <QElapsedTimer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace tallyn;

namespace {

Instant ledgerNow()
{
    return *Instant::parseIso(u"2025-06-15T12:00:00Z");
}

// A store loaded from a synthetic ledger of the given size, kept for the run.
struct LoadedLedger {
    explicit LoadedLedger(int transactionCount)
    {
        test::storeSyntheticLedger(preferences, test::makeSyntheticLedger(transactionCount, ledgerNow()));
        store = FinanceStore::load(preferences, clock);
        transactions = store->transactions();
        AppContextParts parts;
        parts.store = store.get();
        context = std::make_unique<AppContext>(clock, parts);
    }

    test::MemoryPreferences preferences;
    SystemClock clock;
    std::unique_ptr<FinanceStore> store;
    QList<Transaction> transactions;
    std::unique_ptr<AppContext> context;
};

LoadedLedger &ledgerOf(int transactionCount)
{
    static std::map<int, std::unique_ptr<LoadedLedger>> ledgers;
    std::unique_ptr<LoadedLedger> &ledger = ledgers[transactionCount];
    if (!ledger)
        ledger = std::make_unique<LoadedLedger>(transactionCount);
    return *ledger;
}

QDateTime now()
{
    return ledgerNow().toLocal();
}

// The page opening: the store read, the rows built and handed to a view.
void listBuild(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    for (auto _ : state) {
        TransactionListModel model;
        model.setTransactions(ledger.store->transactions(), ledger.store->baseCurrency(), now());
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["shown"] = double(ledger.transactions.size());
}

// The store's read alone, which every store notification costs the list.
void storeRead(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ledger.store->transactions());
}

// One keystroke of a search: the filter pass, the rows' diff and the totals
// line, as the controller does it. The queries narrow and widen in turn.
void searchKeystroke(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    TransactionsListController controller(ledger.context.get());
    controller.start();
    const QStringList queries {QStringLiteral("s"), QStringLiteral("sw"), QStringLiteral("swi"), QStringLiteral("swig"),
        QStringLiteral("swi"), QStringLiteral("sw")};
    int next = 0;
    for (auto _ : state) {
        controller.setQuery(queries[next++ % queries.size()]);
        benchmark::DoNotOptimize(controller.totalsLine());
    }
}

// A store change of one transaction as the list takes it: the new list
// prepared, laid out and told to the view as a diff; an add and a removal in
// turn.
void diffAfterOneAdd(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    TransactionListModel model;
    const QString currency = ledger.store->baseCurrency();
    model.setTransactions(ledger.transactions, currency, now());
    QList<Transaction> added = ledger.transactions;
    const Transaction &sample = ledger.transactions[ledger.transactions.size() / 2];
    added.insert(ledger.transactions.size() / 2,
        Transaction(QStringLiteral("added"), sample.walletId(), sample.type(), 1234, sample.currency(),
            sample.categoryId(), QStringLiteral("Added"), sample.occurredAt(), QString()));
    bool add = true;
    for (auto _ : state) {
        model.setTransactions(add ? added : ledger.transactions, currency, now());
        add = !add;
    }
}

// What one screen of rows costs to write: twelve transaction rows, three
// day headings and three day totals of four transactions each.
void screenfulOfTexts(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(30000);
    const QList<Transaction> &list = ledger.transactions;
    const QString currency = ledger.store->baseCurrency();
    for (auto _ : state) {
        for (int i = 0; i < 12; ++i)
            benchmark::DoNotOptimize(transactionRow(list[i], transactionRowTexts(list[i]), nullptr));
        for (int day = 0; day < 3; ++day) {
            benchmark::DoNotOptimize(dayLabel(QDate(2025, 6, 15 - day), QDate(2025, 6, 15)));
            benchmark::DoNotOptimize(dayTotalTexts(std::span(list).subspan(size_t(day) * 4, 4), currency, now()));
        }
    }
}

// The summary panel of every transaction of the wallet, figures and texts.
void summaryPanel(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    const QString currency = ledger.store->baseCurrency();
    for (auto _ : state)
        benchmark::DoNotOptimize(summaryPanelTexts(summarizeShown(ledger.transactions, currency, now()), currency));
}

// Loads the Activity page into `component`; false, with the run skipped,
// when it cannot be loaded.
bool loadActivityPage(QQmlComponent &component, benchmark::State &state)
{
    component.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Tallyn/TransactionsPage.qml")));
    if (!component.isError())
        return true;
    state.SkipWithError(qPrintable(component.errorString()));
    return false;
}

// The Activity page made inside `context`, as the shell makes it (so it
// finds the store when it is complete), and shown at 1600 × 1000 in `window`.
std::unique_ptr<QObject> showActivityPage(QQmlComponent &component, QObject *context, QQuickWindow &window)
{
    window.resize(1600, 1000);
    std::unique_ptr<QObject> page(component.beginCreate(component.engine()->rootContext()));
    page->setParent(context);
    component.completeCreate();
    auto *item = qobject_cast<QQuickItem *>(page.get());
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(1600, 1000));
    window.show();
    return page;
}

// From the ledger in the preferences to the first drawn frame of the
// Activity list: the store loaded, the page made in a window and drawn.
void activityListFirstFrame(benchmark::State &state)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    test::MemoryPreferences preferences;
    test::storeSyntheticLedger(preferences, test::makeSyntheticLedger(int(state.range(0)), ledgerNow()));
    SystemClock clock;
    QQmlEngine engine;
    prepareEngine(engine);
    QQmlComponent component(&engine);
    if (!loadActivityPage(component, state))
        return;
    for (auto _ : state) {
        std::unique_ptr<FinanceStore> store = FinanceStore::load(preferences, clock);
        AppContextParts parts;
        parts.store = store.get();
        AppContext context(clock, parts);
        QQuickWindow window;
        std::unique_ptr<QObject> page = showActivityPage(component, &context, window);
        benchmark::DoNotOptimize(window.grabWindow());
        page.reset();
    }
}

// A search keystroke on the drawn Activity list until the page is drawn
// again: the filter, the rows told to the view, the view's delegates and a
// frame. The queries narrow and widen in turn, as typing and taking back.
void searchKeystrokeDrawn(benchmark::State &state)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    QQmlEngine engine;
    prepareEngine(engine);
    QQmlComponent component(&engine);
    if (!loadActivityPage(component, state))
        return;
    QQuickWindow window;
    std::unique_ptr<QObject> page = showActivityPage(component, ledger.context.get(), window);
    benchmark::DoNotOptimize(window.grabWindow());
    auto *controller = page->property("controller").value<TransactionsListController *>();
    const QStringList queries {QStringLiteral("m"), QStringLiteral("ma"), QStringLiteral("mar"), QStringLiteral("ma"),
        QStringLiteral("m"), QString()};
    int next = 0;
    for (auto _ : state) {
        controller->setQuery(queries[next++ % queries.size()]);
        benchmark::DoNotOptimize(window.grabWindow());
    }
    page.reset();
}

// The list scrolled steadily, 40 pixels every 16 ms for `steps` steps, each
// frame's time taken as the window draws it. The longest time between two
// frames, and when it ended, since the first step (milliseconds).
struct FrameGap {
    double longest = 0;
    double endedAt = 0;
};

FrameGap scrollAndWatchFrames(QQuickWindow &window, QQuickItem &list, int steps)
{
    QElapsedTimer clock;
    clock.start();
    FrameGap gap;
    qint64 previous = 0;
    bool scrolling = true;
    const QMetaObject::Connection frames = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (scrolling && now - previous > qint64(gap.longest * 1e6)) {
            gap.longest = double(now - previous) / 1e6;
            gap.endedAt = double(now) / 1e6;
        }
        previous = now;
    });
    int made = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, &window, [&] {
        list.setProperty("contentY", list.property("contentY").toDouble() + 40);
        if (++made == steps)
            ticker.stop();
    });
    ticker.start(16);
    while (ticker.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The frame that shows the last step ends the scrolling.
    const qint64 lastStep = clock.nsecsElapsed();
    while (previous < lastStep && clock.nsecsElapsed() - lastStep < 2000000000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    scrolling = false;
    QObject::disconnect(frames);
    return gap;
}

// A whole ledger reaching the store at once while the Activity list shows:
// 30,000 transactions in one commit (as an import or a wallet's conversion
// changes them all), and the list scrolled for five seconds right away. All
// of them wait to be pushed, so 2 s after the change (the debounce) the sync
// that it asked for pushes them to the local account server and pulls them
// back page by page. The figure is the longest time between two drawn frames
// while scrolling (longest_gap_ms, the worst of the runs; gap_at_ms: when it
// ended, since scrolling began): the frame a user sees stall, not the mean.
void bulkChangeThenScroll(benchmark::State &state)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    test::DevServerFixture server;
    if (!server.start()) {
        state.SkipWithError(qPrintable(server.errorString()));
        return;
    }
    QQmlEngine engine;
    prepareEngine(engine);
    QQmlComponent component(&engine);
    if (!loadActivityPage(component, state))
        return;
    const test::SyntheticLedger synthetic = test::makeSyntheticLedger(int(state.range(0)), ledgerNow());
    FrameGap worst;
    int run = 0;
    for (auto _ : state) {
        SystemClock clock;
        test::Program program(server.baseUrl(), clock);
        program.signIn(QStringLiteral("bulk%1@example.com").arg(++run), true);
        const Wallet wallet = *program.store->activeWallet();
        QList<Transaction> arriving;
        arriving.reserve(qsizetype(synthetic.transactions.size()));
        for (const Transaction &t : synthetic.transactions) {
            if (!t.deleted())
                arriving.append(Transaction(t.id(), wallet.id(), t.type(), t.amountMinor(), wallet.currency(),
                    t.categoryId(), t.merchant(), t.occurredAt(), t.note()));
        }
        AppContextParts parts;
        parts.store = program.store.get();
        AppContext context(clock, parts);
        QQuickWindow window;
        std::unique_ptr<QObject> page = showActivityPage(component, &context, window);
        benchmark::DoNotOptimize(window.grabWindow());
        auto *list = page->findChild<QQuickItem *>(QStringLiteral("transactionsList"));
        if (!list) {
            state.SkipWithError("the Activity list does not show");
            return;
        }

        program.store->addTransactions(arriving);
        QTimer::singleShot(2000, &program.sync, [&program] { program.sync.syncNow(); });
        const FrameGap gap = scrollAndWatchFrames(window, *list, 5000 / 16);
        if (gap.longest > worst.longest)
            worst = gap;
        state.PauseTiming();
        if (!QTest::qWaitFor([&] { return program.sync.state() != SyncState::syncing; }, 60000))
            state.SkipWithError("the sync did not end");
        page.reset();
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = worst.longest;
    state.counters["gap_at_ms"] = worst.endedAt;
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(listBuild)->Apply(sizes);
BENCHMARK(storeRead)->Apply(sizes);
BENCHMARK(searchKeystroke)->Apply(sizes);
BENCHMARK(diffAfterOneAdd)->Apply(sizes);
BENCHMARK(screenfulOfTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(summaryPanel)->Apply(sizes);
BENCHMARK(searchKeystrokeDrawn)->Apply(sizes);
BENCHMARK(activityListFirstFrame)->Arg(30000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(bulkChangeThenScroll)->Arg(30000)->Iterations(3)->Unit(benchmark::kMillisecond);
