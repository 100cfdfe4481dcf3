/*
 * Generates ledgers with makeSyntheticLedger and checks them three ways: the seed decides the
 * content, the records agree with one another and survive JSON, and payees, budgets and goals come
 * in the expected mix. Ledgers are compared through their written JSON, so one byte comparison
 * covers wallets, transactions, budgets and goals together. All dates hang on one fixed instant,
 * which keeps the expected ranges the same on whatever day the tests run.
 */
#include "base/json/json_writer.h"
#include "ledger/category.h"
#include "support/synthetic_ledger.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace tallyn;

namespace {

const Instant now = *Instant::parseIso(u"2025-06-15T12:00:00Z");

template <typename Record> QByteArray written(const std::vector<Record> &records)
{
    JsonArray array;
    for (const Record &record : records)
        array.push_back(record.toJson());
    return json::write(JsonValue(std::move(array)));
}

// Joins the four lists in a fixed order, so a change in one record, or in the order of records,
// makes the bytes differ.
QByteArray written(const test::SyntheticLedger &ledger)
{
    return written(ledger.wallets) + written(ledger.transactions) + written(ledger.budgets) + written(ledger.goals);
}

} // namespace

// The generated ledger feeds benchmarks and store tests; these checks keep it
// shaped like a real one.
class TestSyntheticLedger : public QObject {
    Q_OBJECT

private slots:
    void sameSeedSameLedger()
    {
        const QByteArray first = written(test::makeSyntheticLedger(2000, now, 7));
        QCOMPARE(written(test::makeSyntheticLedger(2000, now, 7)), first);
        // Nothing but the seed changes here. A generator that ignored its seed would pass the
        // comparison above and fail this one.
        QVERIFY(written(test::makeSyntheticLedger(2000, now, 8)) != first);
    }

    void recordsAreConsistentAndRoundTrip_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("1k") << 1000;
        QTest::newRow("30k") << 30000;
    }
    void recordsAreConsistentAndRoundTrip()
    {
        QFETCH(int, count);
        const test::SyntheticLedger ledger = test::makeSyntheticLedger(count, now);
        QCOMPARE(int(ledger.transactions.size()), count);

        QHash<QString, QString> currencyOf;
        for (const Wallet &wallet : ledger.wallets) {
            currencyOf.insert(wallet.id(), wallet.currency());
            QCOMPARE(Wallet::fromJson(wallet.toJson()), wallet);
        }
        // The set drops duplicates: several wallets may share a currency, but each of the three
        // must occur and no fourth may.
        QCOMPARE(QSet<QString>(currencyOf.cbegin(), currencyOf.cend()), (QSet<QString> {"INR", "USD", "EUR"}));

        // Midnight, while `now` is noon, so the earliest date allowed is five years and twelve
        // hours back.
        const Instant fiveYearsAgo = *Instant::parseIso(u"2020-06-15T00:00:00Z");
        QSet<TransactionType> types;
        int deleted = 0;
        for (const Transaction &t : ledger.transactions) {
            // An unknown wallet id yields a null string here, so a transaction that points to no
            // generated wallet fails unless its own currency is empty too.
            QCOMPARE(currencyOf.value(t.walletId()), t.currency());
            QVERIFY(t.amountMinor() > 0);
            QVERIFY(t.occurredAt() >= fiveYearsAgo && t.occurredAt() <= now);
            QCOMPARE(Categories::byId(t.categoryId()).id, t.categoryId());
            QVERIFY(!t.updatedAt() || *t.updatedAt() <= now);
            // Compared as written: a missing update time reads back as the occurrence time.
            QCOMPARE(Transaction::fromJson(t.toJson()).toJson(), t.toJson());
            types.insert(t.type());
            deleted += t.deleted() ? 1 : 0;
        }
        QCOMPARE(types.size(), 3);
        // Integer division sets the upper bound: with 1000 records 1 to 49 may be deleted, with
        // 30000 records 1 to 1499.
        QVERIFY(deleted > 0 && deleted < count / 20);
        QVERIFY(std::is_sorted(ledger.transactions.begin(), ledger.transactions.end(),
            [](const Transaction &a, const Transaction &b) { return a.occurredAt() < b.occurredAt(); }));

        for (const Budget &budget : ledger.budgets)
            QCOMPARE(Budget::fromJson(budget.toJson()), budget);
        for (const Goal &goal : ledger.goals)
            QCOMPARE(Goal::fromJson(goal.toJson()), goal);
    }

    void payeesRepeatLikeARealHistory()
    {
        const test::SyntheticLedger ledger = test::makeSyntheticLedger(30000, now);
        QHash<QString, int> uses;
        // Days of the month on which each salary payee paid. They are taken in UTC, so the time
        // zone of the machine cannot shift a day.
        QHash<QString, QSet<int>> salaryDays;
        for (const Transaction &t : ledger.transactions) {
            ++uses[t.merchant()];
            if (t.categoryId() == u"salary")
                salaryDays[t.merchant()].insert(t.occurredAt().toUtc().date().day());
        }
        QVERIFY2(uses.size() > 800 && uses.size() < 1100, qPrintable(QString::number(uses.size())));
        // One count for each payee, sorted from the largest down: index 2 is the third most used
        // payee and the middle index is the median, 450 for 900 payees. The size check above
        // returns on failure, so both indexes exist.
        QList<int> counts = uses.values();
        std::sort(counts.begin(), counts.end(), std::greater<>());
        // A handful of payees are used about daily (1,826 days), most only a few times.
        QVERIFY2(counts[2] > 900, qPrintable(QString::number(counts[2])));
        QVERIFY(counts[counts.size() / 2] < 15);
        // The salary arrives on one fixed day of every month.
        QCOMPARE(salaryDays.size(), 1);
        QCOMPARE(salaryDays.cbegin()->size(), 1);
    }

    void budgetsAndGoalsCoverTheirForms()
    {
        const test::SyntheticLedger ledger = test::makeSyntheticLedger(1000, now);
        QSet<QString> budgetKinds;
        for (const Budget &budget : ledger.budgets) {
            // The three traits form one label, so a match below needs a single budget with all
            // three, not traits spread over several.
            budgetKinds.insert(QStringLiteral("%1 %2 %3")
                                   .arg(budget.isTotal() ? "total" : "category")
                                   .arg(budget.month() ? "one month" : "every month")
                                   .arg(budget.deleted() ? "deleted" : "live"));
        }
        QVERIFY(budgetKinds.contains("total every month live"));
        QVERIFY(budgetKinds.contains("total one month live"));
        QVERIFY(budgetKinds.contains("category every month live"));
        QVERIFY(budgetKinds.contains("category one month live"));
        QVERIFY(budgetKinds.contains("category every month deleted"));
        // June 2025 is the month of `now`, so the current month has a budget of its own.
        QVERIFY(std::any_of(ledger.budgets.begin(), ledger.budgets.end(),
            [](const Budget &b) { return b.month() == Budget::monthKey(QDate(2025, 6, 1)); }));

        QVERIFY(std::any_of(
            ledger.goals.begin(), ledger.goals.end(), [](const Goal &g) { return g.targetDate().has_value(); }));
        QVERIFY(std::any_of(
            ledger.goals.begin(), ledger.goals.end(), [](const Goal &g) { return !g.targetDate().has_value(); }));
        QVERIFY(std::any_of(ledger.goals.begin(), ledger.goals.end(), [](const Goal &g) { return g.deleted(); }));
    }
};

QTEST_GUILESS_MAIN(TestSyntheticLedger)
#include "test_synthetic_ledger.moc"
