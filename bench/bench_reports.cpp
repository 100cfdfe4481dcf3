#include "analytics/breakdowns.h"
#include "analytics/ledger_summary.h"
#include "context/app_context.h"
#include "features/reports/insights.h"
#include "features/reports/investments_model.h"
#include "features/reports/report_card_models.h"
#include "features/reports/reports_controller.h"
#include "features/reports/scene3d.h"
#include "features/reports/spending_calendar_model.h"
#include "features/reports/spending_explorer_model.h"
#include "features/reports/stacked_spend.h"
#include "features/reports/stacked_spend_bars.h"
#include "features/reports/totals_breakdown_model.h"
#include "ledger/finance_store.h"
#include "support/fixed_clock.h"
#include "support/memory_preferences.h"
#include "support/synthetic_ledger.h"
#include "ui/charts/bar_chart.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>

// The reports over the active (INR) wallet of a synthetic ledger of N
// transactions: a rebuild of the page with every card of its four sections,
// the insights of the home screen, and the frames of the report charts, what
// has to fit in a frame while the user drags the three-dimensional view or
// scrolls the daily stacked chart. The data a chart draws is prepared once
// per change of data, outside the frame.
namespace {

using namespace tallyn;

const QDateTime &now()
{
    static const QDateTime at(QDate(2025, 6, 15), QTime(18, 0), Qt::LocalTime);
    return at;
}

const std::vector<Transaction> &ledger(int count)
{
    static std::map<int, std::vector<Transaction>> ledgers;
    auto it = ledgers.find(count);
    if (it == ledgers.end())
        it = ledgers.emplace(count, test::makeSyntheticLedger(count, Instant::fromDateTime(now())).transactions).first;
    return it->second;
}

QFont labelFont()
{
    QFont font(QStringLiteral("PlusJakartaSans"));
    font.setPixelSize(10);
    return font;
}

// The explorer's items (all time) and six monthly series, as the explorer
// prepares them.
struct ExplorerData {
    QList<ExplorerItem> items;
    QList<ExplorerSeries> series;
    QStringList months;
};

ExplorerData explorerData(int count)
{
    const auto &transactions = ledger(count);
    const QString currency = QStringLiteral("INR");
    ExplorerData data;
    const LedgerSummary all
        = LedgerSummary::build(currency, PeriodRange::forPeriod(ReportPeriod::allTime, now()), transactions);
    for (const auto &[id, amount] : all.byCategory())
        data.items.append({Categories::byId(id), amount});
    std::map<QString, std::array<qint64, 6>> monthly;
    for (int m = 0; m < 6; ++m) {
        const PeriodRange month = PeriodRange::monthRange(now().date().year(), now().date().month() - 5 + m);
        data.months.append(month.start().toString(QStringLiteral("MMM")));
        const LedgerSummary summary = LedgerSummary::build(currency, month, transactions);
        for (const auto &[id, amount] : summary.byCategory())
            monthly[id][m] = amount;
    }
    for (const auto &[id, values] : monthly)
        data.series.append({Categories::byId(id), values});
    return data;
}

// A series for every category that spending can be booked in (all but
// investments), the most ribbons the line view can show, with the ledger's
// own monthly values where it has them.
ExplorerData withEveryCategory(ExplorerData data)
{
    QList<ExplorerSeries> every;
    for (const Category &category : Categories::all()) {
        if (category.isInvestment)
            continue;
        ExplorerSeries entry {category, {}};
        for (const ExplorerSeries &series : data.series) {
            if (series.category.id == category.id)
                entry = series;
        }
        for (int m = 0; m < 6; ++m) {
            if (entry.values[m] == 0)
                entry.values[m] = 1000 * (every.size() + 1) + 700 * m;
        }
        every.append(entry);
    }
    data.series = every;
    return data;
}

// The processor time of every thread of the process so far.
double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One step of a drag over the finished view: the scene, kept from the frame
// before, turned, sorted, projected and painted with the selection dimming
// every other item or series. The time is the frame's wall time, the time
// the user waits; cpuMsPerFrame is what it costs over all threads.
void dragFrame3d(benchmark::State &state, ExplorerKind kind, const ExplorerData &data)
{
    const QSizeF size(700, 290);
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    const QFont font = labelFont();
    scene3d::FrameCache frames;
    frames.setScene(scene3d::sceneFor(
        kind, data.items, data.series, data.months, 1, QColor(15, 23, 42, 18), QColor(15, 23, 42), 1));
    const scene3d::Frame frame
        = scene3d::fit(scene3d::fullScene(kind, data.items, data.series, data.months), size, font);
    scene3d::LabelLayouts layouts;
    double yaw = scene3d::initialYaw;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        yaw -= 3 * scene3d::yawPerPixel;
        const scene3d::Rendered &rendered = frames.rendered(frame, yaw);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene3d::paint(painter, size, rendered, {1, std::nullopt}, QColor(255, 255, 255, 89), font, layouts);
    }
    state.counters["cpuMsPerFrame"] = (processCpuSeconds() - cpuBefore) * 1000 / double(state.iterations());
    state.counters["items"] = double(data.items.size());
    state.counters["series"] = double(data.series.size());
}

void dragFrame3dPie(benchmark::State &state)
{
    dragFrame3d(state, ExplorerKind::pie, explorerData(int(state.range(0))));
}

void dragFrame3dBar(benchmark::State &state)
{
    dragFrame3d(state, ExplorerKind::bar, explorerData(int(state.range(0))));
}

void dragFrame3dLine(benchmark::State &state)
{
    dragFrame3d(state, ExplorerKind::line, explorerData(int(state.range(0))));
}

void dragFrame3dLineEveryCategory(benchmark::State &state)
{
    dragFrame3d(state, ExplorerKind::line, withEveryCategory(explorerData(int(state.range(0)))));
}

// The daily stacked chart of the totals card at 5000 day buckets (about
// 13.7 years, the most bucketTotals gives), 45,046 pixels wide, scrolled
// through a 700 × 220 view.
struct DailyChart {
    charts::BarChartData settled;
    charts::BarChartData selected;
};

DailyChart dailyChart(int count)
{
    const auto &transactions = ledger(count);
    const QDate last = now().date();
    const QList<BucketTotal> buckets = bucketTotals(
        QStringLiteral("INR"), BreakdownBucket::day, PeriodRange::days(last.addDays(-4999), last), transactions);
    const StackedSpend spend = StackedSpend::build(buckets, 5);
    const QStringList labels = StackedSpend::axisLabels(buckets, BreakdownBucket::day,
        [](const QDateTime &start, QStringView) { return QString::number(start.date().day()); });
    DailyChart chart;
    charts::BarChartData data;
    data.leftReserved = 46;
    data.bottomReserved = 24;
    data.labelGap = 6;
    data.hitMargins = QMarginsF(4, 20, 4, 20);
    data.maxY = StackedSpendBars::maxYFor(spend);
    data.tickLabels = {QStringLiteral("₹0"), QStringLiteral("₹5K"), QStringLiteral("₹10K"), QStringLiteral("₹15K")};
    const QColor other(100, 116, 139, 115);
    data.groups = StackedSpendBars::groupsFor(spend, labels, -1, other, QColor(241, 245, 249), data.maxY);
    chart.settled = data;
    data.groups
        = StackedSpendBars::groupsFor(spend, labels, int(buckets.size()) - 3, other, QColor(241, 245, 249), data.maxY);
    chart.selected = data;
    return chart;
}

void stackedDailyFrame(benchmark::State &state, bool morphing)
{
    const DailyChart chart = dailyChart(int(state.range(0)));
    const double width = 46 + 9.0 * 5000;
    const QSizeF viewport(700, 220);
    QImage image(viewport.toSize(), QImage::Format_ARGB32_Premultiplied);
    QFont strong = labelFont();
    strong.setWeight(QFont::ExtraBold);
    const charts::ChartStyle style {
        labelFont(), strong, QColor(100, 116, 139), QColor(15, 23, 42), QColor(226, 232, 240)};
    double viewportX = width - viewport.width();
    for (auto _ : state) {
        // One scroll step; while morphing, the frame half-way into a new selection.
        viewportX = viewportX > 300 ? viewportX - 300 : width - viewport.width();
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        BarChart::paintFrame(painter, viewport, chart.selected, morphing ? 0.5 : 1,
            morphing ? chart.settled : charts::BarChartData {}, style, viewportX, width);
    }
}

// A store loaded from a synthetic ledger of the given size, with a clock
// standing at the ledger's "now" and a run context around both, kept for the
// run.
struct LoadedLedger {
    explicit LoadedLedger(int transactionCount) : clock(now())
    {
        test::storeSyntheticLedger(
            preferences, test::makeSyntheticLedger(transactionCount, Instant::fromDateTime(now())));
        store = FinanceStore::load(preferences, clock);
        AppContextParts parts;
        parts.store = store.get();
        context = std::make_unique<AppContext>(clock, parts);
    }

    test::MemoryPreferences preferences;
    test::FixedClock clock;
    std::unique_ptr<FinanceStore> store;
    std::unique_ptr<AppContext> context;
};

LoadedLedger &loadedLedger(int transactionCount)
{
    static std::map<int, std::unique_ptr<LoadedLedger>> ledgers;
    std::unique_ptr<LoadedLedger> &ledger = ledgers[transactionCount];
    if (!ledger)
        ledger = std::make_unique<LoadedLedger>(transactionCount);
    return *ledger;
}

// One rebuild of the reports page after a store notification, at all time:
// the page's own figures and every card of the four sections computed once
// from the one read of the store that the page makes.
void allSectionsRebuild(benchmark::State &state)
{
    LoadedLedger &ledger = loadedLedger(int(state.range(0)));
    const PeriodValue allTime(PeriodSelection(ReportPeriod::allTime));
    ReportsController page(ledger.context.get());
    page.start();
    page.setPeriod(allTime);
    TotalsBreakdownModel overviewTotals;
    overviewTotals.setPeriod(allTime);
    SpendingCalendarModel calendar;
    SpendingExplorerModel explorer;
    CategoryCompareModel compare;
    compare.setPeriod(allTime);
    TotalsBreakdownModel categoryTotals;
    categoryTotals.setPeriod(allTime);
    categoryTotals.setInitialView(int(TotalsView::category));
    MonthlyStackedModel monthly;
    WeekdayModel weekday;
    weekday.setPeriod(allTime);
    InvestmentsModel investments;
    const int readsBefore = page.reads();
    for (auto _ : state) {
        emit ledger.store->changed();
        QCoreApplication::processEvents();
        const LedgerSnapshot &snapshot = page.snapshot();
        benchmark::DoNotOptimize(page.spent());
        benchmark::DoNotOptimize(page.yearIncomes());

        overviewTotals.setSnapshot(snapshot);
        benchmark::DoNotOptimize(overviewTotals.content()->figures());
        calendar.setSnapshot(snapshot);
        calendar.setAnchor(page.calendarAnchor());
        benchmark::DoNotOptimize(calendar.days());

        explorer.setSnapshot(snapshot);
        explorer.setTotals(page.explorerTotals());
        explorer.setTitle(page.periodTitle());
        benchmark::DoNotOptimize(explorer.chips());
        benchmark::DoNotOptimize(explorer.pieSections());
        compare.setSnapshot(snapshot);
        benchmark::DoNotOptimize(compare.rows());
        categoryTotals.setSnapshot(snapshot);
        benchmark::DoNotOptimize(categoryTotals.content()->figures());

        monthly.setSnapshot(snapshot);
        benchmark::DoNotOptimize(monthly.input());
        weekday.setSnapshot(snapshot);
        benchmark::DoNotOptimize(weekday.groups());

        investments.setSnapshot(snapshot);
        benchmark::DoNotOptimize(investments.places());
        benchmark::DoNotOptimize(investments.monthlyGroups());
    }
    state.counters["transactions"] = double(page.snapshot().transactions().size());
    state.counters["readsPerRebuild"] = double(page.reads() - readsBefore) / double(state.iterations());
}

// The home screen's insights: three summaries, a day-by-day breakdown of
// the month so far and a pass over the payees.
void insightsBuild(benchmark::State &state)
{
    const auto &transactions = ledger(int(state.range(0)));
    qsizetype count = 0;
    for (auto _ : state) {
        const QList<Insight> insights = buildInsights(QStringLiteral("INR"), now(), transactions);
        count = insights.size();
        benchmark::DoNotOptimize(insights);
    }
    state.counters["insights"] = double(count);
}

void stackedDailyFrameSettled(benchmark::State &state)
{
    stackedDailyFrame(state, false);
}

void stackedDailyFrameMorphing(benchmark::State &state)
{
    stackedDailyFrame(state, true);
}

} // namespace

BENCHMARK(allSectionsRebuild)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(insightsBuild)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(dragFrame3dPie)->Arg(1000)->Arg(30000)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(dragFrame3dBar)->Arg(1000)->Arg(30000)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(dragFrame3dLine)->Arg(1000)->Arg(30000)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(dragFrame3dLineEveryCategory)
    ->Arg(1000)
    ->Arg(30000)
    ->Arg(100000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stackedDailyFrameSettled)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(stackedDailyFrameMorphing)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
