// Dates and times as the lists write them, with the formatters that
// date_patterns keeps per thread against a generator and a formatter built
// for every text (what each call cost before they were kept).
// Run by hand: build/bench/bench_date_patterns.

#include "base/date_patterns.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace tallyn;

namespace {

// A different day on every call, over about three years.
QDate dayOf(qint64 iteration)
{
    return QDate(2023, 1, 1).addDays(iteration % 1000);
}

void dateText(benchmark::State &state)
{
    qint64 i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(date_patterns::format(dayOf(++i), u"d MMM y"));
}

void dateSkeletonText(benchmark::State &state)
{
    qint64 i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(date_patterns::formatSkeleton(dayOf(++i), u"yMMMd"));
}

void timeText(benchmark::State &state)
{
    qint64 i = 0;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(date_patterns::formatSkeleton(QTime(int(i % 24), int(i % 60)), u"jm"));
    }
}

// A thousand local moments, made before the timing: making a local
// QDateTime costs more than writing it.
const std::vector<QDateTime> &moments()
{
    static const std::vector<QDateTime> made = [] {
        std::vector<QDateTime> list;
        for (int i = 0; i < 1000; ++i)
            list.emplace_back(dayOf(i), QTime(i % 24, i % 60));
        return list;
    }();
    return made;
}

void dateAndTimeText(benchmark::State &state)
{
    const std::vector<QDateTime> &list = moments();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(date_patterns::formatSkeleton(list[++i % list.size()], u"yMMMdjm"));
}

// The day and time written with a generator and a formatter made for the
// call.
void dateAndTimeTextUncached(benchmark::State &state)
{
    const icu::Locale locale("en_US");
    qint64 i = 0;
    for (auto _ : state) {
        ++i;
        const QDateTime moment(dayOf(i), QTime(int(i % 24), int(i % 60)), Qt::UTC);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        icu::SimpleDateFormat formatter(
            generator->getBestPattern(icu::UnicodeString(u"yMMMdjm"), status), locale, status);
        formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
        icu::UnicodeString out;
        formatter.format(UDate(moment.toMSecsSinceEpoch()), out);
        benchmark::DoNotOptimize(QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length()));
    }
}

// The day written with a pattern and a formatter made for the call.
void dateTextUncached(benchmark::State &state)
{
    const icu::Locale locale("en_US");
    qint64 i = 0;
    for (auto _ : state) {
        const QDateTime noon(dayOf(++i), QTime(12, 0), Qt::UTC);
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat formatter(icu::UnicodeString(u"d MMM y"), locale, status);
        formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
        icu::UnicodeString out;
        formatter.format(UDate(noon.toMSecsSinceEpoch()), out);
        benchmark::DoNotOptimize(QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length()));
    }
}

} // namespace

BENCHMARK(dateText)->Unit(benchmark::kMicrosecond);
BENCHMARK(dateSkeletonText)->Unit(benchmark::kMicrosecond);
BENCHMARK(timeText)->Unit(benchmark::kMicrosecond);
BENCHMARK(dateAndTimeText)->Unit(benchmark::kMicrosecond);
BENCHMARK(dateTextUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(dateAndTimeTextUncached)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
