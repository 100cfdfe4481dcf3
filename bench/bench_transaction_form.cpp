// Opening the transaction form over a synthetic ledger: the form's state (the
// frequent payees, which the store keeps), an edit named by its identifier as
// the list opens it, the first payee keystroke (the payee memory,
// one pass over every wallet) and the whole sheet made in a navigator. Run by
// hand: build/bench/bench_transaction_form.

#include "features/transactions/transaction_form_controller.h"
#include "features/transactions/transaction_sheet.h"
#include "features/transactions/transaction_writes.h"
#include "ledger/finance_store.h"
#include "main.h"
#include "object_count.h"
#include "support/fixed_clock.h"
#include "support/memory_preferences.h"
#include "support/synthetic_ledger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace tallyn;

namespace {

// The ledger ends at the clock's now, so the frequent payees' 90 days are
// full of transactions.
const Instant ledgerNow = *Instant::parseIso(u"2025-06-15T12:00:00Z");

struct LoadedLedger {
    explicit LoadedLedger(int transactionCount)
    {
        test::storeSyntheticLedger(preferences, test::makeSyntheticLedger(transactionCount, ledgerNow));
        store = FinanceStore::load(preferences, clock);
    }

    test::MemoryPreferences preferences;
    test::FixedClock clock {ledgerNow.micros()};
    std::unique_ptr<FinanceStore> store;
};

LoadedLedger &ledgerOf(int transactionCount)
{
    static std::map<int, std::unique_ptr<LoadedLedger>> ledgers;
    std::unique_ptr<LoadedLedger> &ledger = ledgers[transactionCount];
    if (!ledger)
        ledger = std::make_unique<LoadedLedger>(transactionCount);
    return *ledger;
}

TransactionFormServices servicesOf(LoadedLedger &ledger)
{
    return {ledger.store.get(), nullptr, &ledger.clock};
}

// A new expense form: its start values and the frequent payees, the store's
// index of them built at the first form and kept from then on.
void newFormState(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    for (auto _ : state) {
        TransactionFormController form(servicesOf(ledger), {});
        benchmark::DoNotOptimize(form.frequent());
    }
}

// A row of the list opened: the transaction found by its identifier, then
// the edit form's state.
void editFormState(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    const QString id = ledger.store->transactions().at(ledger.store->transactions().size() / 2).id();
    for (auto _ : state) {
        TransactionFormController form(servicesOf(ledger), {.existing = ledger.store->liveTransaction(id)});
        benchmark::DoNotOptimize(form.amountText());
    }
}

// The first payee character of a new form builds the payee memory.
void firstPayeeKeystroke(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TransactionFormController form(servicesOf(ledger), {});
        state.ResumeTiming();
        form.merchantEdited(QStringLiteral("S"));
        benchmark::DoNotOptimize(form.categoryId());
    }
}

// A navigator in an offscreen window, made once: the engine's style and
// fonts are set once per process.
struct SheetHost {
    SheetHost()
    {
        prepareEngine(engine);
        window.resize(960, 640);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tallyn\nAppNavigator { width: 960; height: 640 }\n", QUrl());
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        root->setParentItem(window.contentItem());
        window.show();
        navigator = root->property("navigator").value<Navigator *>();
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    Navigator *navigator = nullptr;
};

// Kept to the end of the process: views destroyed after the application
// object is gone would crash on the way out.
SheetHost &sheetHost()
{
    static auto *host = new SheetHost;
    return *host;
}

// Where an open's time goes, in milliseconds per open: making the sheet
// ("create"), the posted events before its first frame ("wait"), that
// frame's polish and layout ("polish"), scene graph update ("sync"),
// drawing ("render") and hand-over ("flush"), and what is left of the
// processEvents call ("rest"). The window's signals mark the frame's phases.
struct OpenPhases {
    explicit OpenPhases(QQuickWindow &window)
    {
        const auto mark = [this](qint64 &total) {
            return [this, &total] {
                if (!timing)
                    return;
                total += clock.nsecsElapsed() - last;
                last = clock.nsecsElapsed();
            };
        };
        QObject::connect(&window, &QQuickWindow::beforeFrameBegin, &context, mark(waiting), Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::afterAnimating, &context, mark(polish), Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::afterSynchronizing, &context, mark(sync), Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::afterRendering, &context, mark(render), Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::afterFrameEnd, &context, mark(flush), Qt::DirectConnection);
        clock.start();
    }

    void start()
    {
        timing = true;
        last = clock.nsecsElapsed();
    }
    void created()
    {
        create += clock.nsecsElapsed() - last;
        last = clock.nsecsElapsed();
    }
    void finished()
    {
        rest += clock.nsecsElapsed() - last;
        timing = false;
    }

    void report(benchmark::State &state) const
    {
        const auto milliseconds
            = [&state](qint64 total) { return benchmark::Counter(double(total) / 1e6 / double(state.iterations())); };
        state.counters["create"] = milliseconds(create);
        state.counters["wait"] = milliseconds(waiting);
        state.counters["polish"] = milliseconds(polish);
        state.counters["sync"] = milliseconds(sync);
        state.counters["render"] = milliseconds(render);
        state.counters["flush"] = milliseconds(flush);
        state.counters["rest"] = milliseconds(rest);
    }

    QObject context;
    QElapsedTimer clock;
    bool timing = false;
    qint64 last = 0;
    qint64 create = 0, waiting = 0, polish = 0, sync = 0, render = 0, flush = 0, rest = 0;
};

// The whole sheet: the form and its view made in the navigator, laid out
// and drawn in its first frame, then closed again (not timed).
void sheetOpened(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    SheetHost &host = sheetHost();
    OpenPhases phases(host.window);
    for (auto _ : state) {
        phases.start();
        NavigationHandle *handle = openTransactionSheet(*host.navigator, host.engine, servicesOf(ledger), {});
        phases.created();
        host.window.contentItem()->polish();
        QCoreApplication::processEvents();
        phases.finished();
        state.PauseTiming();
        handle->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    phases.report(state);
}

// The sheet's objects alone: made, not laid out or drawn.
void sheetCreated(benchmark::State &state)
{
    LoadedLedger &ledger = ledgerOf(int(state.range(0)));
    SheetHost &host = sheetHost();
    bench::ObjectCount count;
    for (auto _ : state) {
        NavigationHandle *handle = openTransactionSheet(*host.navigator, host.engine, servicesOf(ledger), {});
        state.PauseTiming();
        count = bench::countObjects(handle->item());
        handle->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["objects"] = count.objects;
    state.counters["items"] = count.items;
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(newFormState)->Apply(sizes);
BENCHMARK(editFormState)->Apply(sizes);
BENCHMARK(firstPayeeKeystroke)->Apply(sizes);
BENCHMARK(sheetCreated)->Apply(sizes);
BENCHMARK(sheetOpened)->Apply(sizes);
