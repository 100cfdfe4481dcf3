#include "features/sms/sms_parser.h"
#include "features/sms/sms_review.h"
#include "ledger/finance_store.h"
#include "support/fixed_clock.h"
#include "support/memory_preferences.h"
#include "support/synthetic_ledger.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

// The review sheet's read of a 200-message paste against a synthetic ledger of
// N transactions in three wallets: parsing, the payee memory, and for every
// message its wallet's history, the duplicate search, the repeat test and the
// refund search. The messages mix new payments with bank references, repeats
// within the paste, copies of stored records and refunds of stored purchases.
// Run in a zone with daylight saving, for instance
// TZ=Europe/Berlin build/bench/bench_sms_import.
namespace {

using namespace tallyn;

constexpr int messageCount = 200;

const QDateTime &now()
{
    static const QDateTime at(QDate(2025, 6, 15), QTime(18, 0), Qt::LocalTime);
    return at;
}

QString rupees(qint64 minor)
{
    return QStringLiteral("Rs %1.%2").arg(minor / 100).arg(minor % 100, 2, 10, QLatin1Char('0'));
}

QString dayOf(Instant at)
{
    return at.toLocal().date().toString(QStringLiteral("dd-MM-yy"));
}

// 200 messages: a quarter copies of stored expenses, a quarter refunds of
// them, a quarter new payments with references, a quarter repeats.
QString messagesFor(const FinanceStore &store)
{
    QList<Transaction> expenses;
    for (const Transaction &t : store.transactions()) {
        if (t.type() == TransactionType::expense && !t.merchant().isEmpty())
            expenses.append(t);
        if (expenses.size() == messageCount / 2)
            break;
    }
    QStringList messages;
    for (int i = 0; i < messageCount / 4; ++i) {
        const Transaction &copied = expenses[i % expenses.size()];
        messages.append(rupees(copied.amountMinor()) + QStringLiteral(" debited from A/c XX1234 to ")
            + copied.merchant() + QStringLiteral(" on ") + dayOf(copied.occurredAt()));
        const Transaction &refunded = expenses[(i + messageCount / 4) % expenses.size()];
        messages.append(QStringLiteral("Refund of ") + rupees(refunded.amountMinor())
            + QStringLiteral(" credited from ") + refunded.merchant() + QStringLiteral(" on ")
            + dayOf(refunded.occurredAt()));
        const QString fresh = rupees(1000 + i * 37) + QStringLiteral(" spent on card ending 4321 at Corner Shop ")
            + QString::number(i) + QStringLiteral(". UTR: ") + QStringLiteral("AB%1").arg(70000000 + i);
        messages.append(fresh);
        messages.append(fresh);
    }
    return messages.join(QStringLiteral("\n\n"));
}

struct Fixture {
    explicit Fixture(int count)
    {
        test::storeSyntheticLedger(preferences, test::makeSyntheticLedger(count, Instant::fromDateTime(now())));
        store = FinanceStore::load(preferences, clock);
        text = messagesFor(*store);
    }

    test::FixedClock clock {now()};
    test::MemoryPreferences preferences;
    std::unique_ptr<FinanceStore> store;
    QString text;
};

Fixture &fixture(int count)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &slot = fixtures[count];
    if (!slot)
        slot = std::make_unique<Fixture>(count);
    return *slot;
}

// The first read of a sheet: the payee memory is built too.
void firstRead(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    size_t entries = 0;
    for (auto _ : state) {
        SmsReview review(*f.store);
        entries = size_t(review.prepare(SmsParser::parseAll(f.text), Instant::fromDateTime(now())).size());
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries);
}

// A later read of the same sheet, with the memory already built.
void reread(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    SmsReview review(*f.store);
    review.prepare(SmsParser::parseAll(f.text), Instant::fromDateTime(now()));
    for (auto _ : state)
        benchmark::DoNotOptimize(review.prepare(SmsParser::parseAll(f.text), Instant::fromDateTime(now())));
}

} // namespace

BENCHMARK(firstRead)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(reread)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
