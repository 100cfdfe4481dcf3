// Making the kit's controls that the forms are built of: each control of
// the table made ten times in an offscreen window, then laid out and drawn
// in one frame. Reported per instance: the milliseconds to make it
// ("make"), its share of that first frame ("frame"), and the objects and
// items it consists of. Every screen is built of these, so a control made
// lighter makes every screen open sooner. Run by hand: build/bench/bench_controls.

#include "main.h"
#include "object_count.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tallyn;

namespace {

constexpr int perRound = 10;

struct ControlCase {
    const char *name;
    const char *qml;
};

const ControlCase controlCases[] = {
    {"AppText", "AppText { text: 'Groceries' }"},
    {"AppIcon", "AppIcon { name: 'calendar_today_rounded' }"},
    {"AppButton", "AppButton { text: 'Save' }"},
    {"AppButton/icon", "AppButton { style: 'outlined'; icon: 'calendar_today_rounded'; text: '15 Jun 2025' }"},
    {"BusyButton", "BusyButton { text: 'Add transaction' }"},
    {"IconButton", "IconButton { icon: 'close_rounded'; tooltip: 'Remove receipt' }"},
    {"TransactionCalculatorKey", "TransactionCalculatorKey { text: '+'; tooltip: 'Add' }"},
    {"ChoiceChip", "ChoiceChip { text: 'Yesterday' }"},
    {"ChoiceChip/icon", "ChoiceChip { text: 'Swiggy'; icon: 'restaurant_rounded'; iconColor: 'orange' }"},
    {"SegmentedButtons",
        "SegmentedButtons { width: 592; value: 'expense'; segments: [{ value: 'expense', label: 'Expense' }, "
        "{ value: 'income', label: 'Income' }, { value: 'refund', label: 'Refund' }] }"},
    {"AppTextField", "AppTextField { width: 592; label: 'Merchant or payee' }"},
    {"AppTextField/amount",
        "AppTextField { width: 592; label: 'Amount (INR)'; prefix: '\u20b9 '; hint: '0.00'; "
        "helperText: 'Tip: type a sum like 250+120' }"},
    {"TextAreaField",
        "TextAreaField { width: 592; label: 'Note (optional)'; maxLength: 240; minLines: 1; maxLines: 2 }"},
    {"DropDownField",
        "DropDownField { width: 592; model: CategoriesModel {} valueRole: 'categoryId'; textRole: 'name'; value: "
        "'food' }"},
    {"BottomSheet", "BottomSheet { title: 'New transaction' }"},
};

// One window for every control, made once: the engine's style and fonts are
// set once per process.
struct ControlHost {
    ControlHost()
    {
        prepareEngine(engine);
        window.resize(960, 640);
        window.show();
    }

    QQmlEngine engine;
    QQuickWindow window;
};

// Kept to the end of the process: views destroyed after the application
// object is gone would crash on the way out.
ControlHost &controlHost()
{
    static auto *host = new ControlHost;
    return *host;
}

void controlMade(benchmark::State &state, const ControlCase &control)
{
    ControlHost &host = controlHost();
    QQmlComponent component(&host.engine);
    component.setData(QByteArray("import QtQuick\nimport Tallyn\n") + control.qml, QUrl());
    if (component.isError()) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    bench::ObjectCount count;
    QElapsedTimer clock;
    qint64 making = 0;
    qint64 drawing = 0;
    for (auto _ : state) {
        auto holder = std::make_unique<QQuickItem>();
        holder->setSize(host.window.size());
        holder->setParentItem(host.window.contentItem());
        clock.start();
        for (int i = 0; i < perRound; ++i) {
            QObject *object = component.beginCreate(host.engine.rootContext());
            qobject_cast<QQuickItem *>(object)->setParentItem(holder.get());
            component.completeCreate();
        }
        making += clock.nsecsElapsed();
        clock.start();
        host.window.contentItem()->polish();
        QCoreApplication::processEvents();
        drawing += clock.nsecsElapsed();
        state.PauseTiming();
        count = bench::countObjects(holder->childItems().constFirst());
        holder.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    const double instances = double(state.iterations()) * perRound;
    state.counters["make"] = double(making) / 1e6 / instances;
    state.counters["frame"] = double(drawing) / 1e6 / instances;
    state.counters["objects"] = count.objects;
    state.counters["items"] = count.items;
}

const bool registered = [] {
    for (const ControlCase &control : controlCases)
        benchmark::RegisterBenchmark(control.name, controlMade, control)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
