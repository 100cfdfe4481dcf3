/*
 * Tests subscription detection from two sides: hand-built ledgers with known answers, and a large
 * synthetic ledger whose result must equal that of a slow reference version written out here. The
 * table-driven tests turn lists of day gaps or amounts into charges to one payee, pass them to
 * detectSubscriptions with a chosen "now", and compare the period, price and next date. That "now"
 * is always passed in, so no result depends on the day the tests run. The reference takes its
 * merchant key, period lengths and local date building from the application's own helpers, so a
 * mistake in those has to be caught by the tests with fixed values.
 */
#include "analytics/ledger_rules.h"
#include "analytics/smart_capture.h"
#include "base/calendar.h"
#include "features/subscriptions/subscription_detection.h"
#include "support/analytics_fixture.h"
#include "support/synthetic_ledger.h"

#include <QHash>
#include <QTest>

#include <algorithm>
#include <random>
#include <thread>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Charges to one payee on the given days after a first charge on 6 January
// 2025 at 09:15 local time.
QList<Transaction> chargesAfterGaps(
    const QList<int> &gaps, const QString &merchant = "Stream Box", const QList<qint64> &amounts = {})
{
    // The first charge falls on this day and each gap adds one more, so there are gaps.size() + 1
    // charges. A list of amounts, when given, needs that same length. Gaps {30, 30} give 6
    // January, 5 February and 7 March.
    QDate day(2025, 1, 6);
    QList<Transaction> ledger;
    for (int i = 0; i <= gaps.size(); ++i) {
        if (i > 0)
            day = day.addDays(gaps[i - 1]);
        // Without amounts, each charge costs 499, so the price check passes and only the rhythm
        // decides.
        const qint64 amount = amounts.isEmpty() ? 499 : amounts[i];
        // The time has seconds on purpose to note: the next date is built from hour and minute
        // alone, so the 42 seconds do not carry over into it.
        ledger.append(expense(
            amount, "entertainment", Instant::fromDateTime(QDateTime(day, QTime(9, 15, 42), Qt::LocalTime)), merchant));
    }
    return ledger;
}

// Detection worked out plainly, step by step as the rules read: the key of
// every record from its payee text, groups in a hash, a stable sort of each
// group, local days through a full conversion. What detectSubscriptions
// gives must equal this on any ledger.
QList<DetectedSubscription> detectPlainly(
    const QList<Transaction> &transactions, const QDateTime &now, const QStringList &dismissed = {})
{
    // A QHash iterates in no dependable order, so the groups' first-seen order is kept separately.
    // It decides the order of subscriptions that share a next date.
    QStringList order;
    QHash<QString, QList<Transaction>> groups;
    for (const Transaction &transaction : transactions) {
        if (transaction.deleted() || transaction.type() != TransactionType::expense
            || ledger::isInvestmentCategory(transaction.categoryId()))
            continue;
        const QString key = merchantKey(transaction.merchant());
        // The hidden keys are checked before the currency joins the group name, so one hidden key
        // removes the payee in every currency.
        if (key.isEmpty() || dismissed.contains(key))
            continue;
        const QString group = key + u'|' + transaction.currency();
        if (!groups.contains(group))
            order.append(group);
        groups[group].append(transaction);
    }
    QList<DetectedSubscription> found;
    for (const QString &name : std::as_const(order)) {
        QList<Transaction> group = groups.value(name);
        // The sort has to be stable: of two charges at the same instant, the one given first stays
        // first and is then the one kept for that day.
        std::stable_sort(group.begin(), group.end(),
            [](const Transaction &a, const Transaction &b) { return a.occurredAt() < b.occurredAt(); });
        QList<Transaction> charges;
        for (const Transaction &transaction : std::as_const(group)) {
            // Keeps the first charge of each local day. Comparing with the last kept charge is
            // enough, because the group is sorted and charges of one day lie next to each other.
            if (charges.isEmpty()
                || charges.last().occurredAt().toLocal().date() != transaction.occurredAt().toLocal().date())
                charges.append(transaction);
        }
        // One charge has no gap to measure. This also keeps the division by the number of gaps and
        // the look at the last but one charge valid.
        if (charges.size() < 2)
            continue;
        QList<qint64> gaps;
        for (qsizetype i = 1; i < charges.size(); ++i)
            gaps.append(charges[i - 1].occurredAt().toLocal().date().daysTo(charges[i].occurredAt().toLocal().date()));
        std::optional<BillingPeriod> period;
        // The bounds are whole days, both ends included. The windows do not overlap and a match
        // needs 70 % of the gaps, so at most one period can fit and the order of the list does not
        // affect the result.
        const QList<std::tuple<BillingPeriod, int, int>> windows {{BillingPeriod::weekly, 6, 8},
            {BillingPeriod::monthly, 26, 35}, {BillingPeriod::quarterly, 84, 98}, {BillingPeriod::yearly, 355, 376}};
        for (const auto &[candidate, low, high] : windows) {
            const auto inWindow = std::count_if(
                gaps.begin(), gaps.end(), [low, high](qint64 gap) { return gap >= low && gap <= high; });
            // Three of four gaps in a window give 0.75 and pass; one of two gives 0.5 and fails.
            if (inWindow > 0 && double(inWindow) / double(gaps.size()) >= 0.7) {
                period = candidate;
                break;
            }
        }
        if (!period)
            continue;
        const bool marked = std::any_of(charges.begin(), charges.end(),
            [](const Transaction &charge) { return charge.categoryId() == "subscriptions"; });
        // Two charges are enough for a yearly rhythm, or when at least one kept charge is in the
        // "subscriptions" category; otherwise three are needed. Same-day repeats are already gone
        // and do not count towards this.
        if (charges.size() < ((*period == BillingPeriod::yearly || marked) ? 2 : 3))
            continue;
        QList<qint64> amounts;
        for (const Transaction &charge : std::as_const(charges))
            amounts.append(charge.amountMinor());
        std::sort(amounts.begin(), amounts.end());
        // With an even count this takes the upper of the two middle amounts: index 2 of four.
        const qint64 median = amounts[amounts.size() / 2];
        // Allows 35 % either side of the median in whole numbers, avoiding rounding at the edge.
        // For a median of 100, an amount of 135 gives 700 against 700 and stays, while 140 gives
        // 800 and drops the whole group.
        if (std::any_of(amounts.begin(), amounts.end(),
                [median](qint64 amount) { return std::abs(amount - median) * 20 > median * 7; }))
            continue;
        const Transaction &latest = charges.last();
        const qint64 before = charges[charges.size() - 2].amountMinor();
        const QDateTime latestLocal = latest.occurredAt().toLocal();
        // Adds the period to the day of the month and leaves the carry into the next month to
        // makeLocal: 5 March plus 30 is day 35, which is 4 April. Building from the local hour and
        // minute keeps the wall-clock time across a clock change, which adding seconds would not.
        const QDateTime nextDate = calendar::makeLocal(latestLocal.date().year(), latestLocal.date().month(),
            latestLocal.date().day() + billingPeriodDays(*period), latestLocal.time().hour(),
            latestLocal.time().minute());
        // A third of the period, rounded up, held between 5 and 60 days: weekly 3 becomes 5,
        // monthly is 10, quarterly 31, and yearly 122 becomes 60.
        const int grace = std::clamp((billingPeriodDays(*period) + 2) / 3, 5, 60);
        if (nextDate.addSecs(qint64(grace) * 86'400) < now)
            continue;
        DetectedSubscription subscription;
        subscription.key = merchantKey(latest.merchant());
        subscription.name = latest.merchant().trimmed();
        subscription.currency = latest.currency();
        subscription.amountMinor = latest.amountMinor();
        // The former price is recorded only if the change is above 2 % of it. From 1000 to 1015
        // gives 750 against 1000, so no change; from 1000 to 900 gives 5000, so 1000 is kept.
        if (std::abs(latest.amountMinor() - before) * 50 > before)
            subscription.previousMinor = before;
        subscription.period = *period;
        subscription.nextDate = nextDate;
        found.append(subscription);
    }
    std::stable_sort(found.begin(), found.end(),
        [](const DetectedSubscription &a, const DetectedSubscription &b) { return a.nextDate < b.nextDate; });
    return found;
}

// Every field of every subscription, the next date with its offset.
QStringList described(const QList<DetectedSubscription> &subscriptions)
{
    // One text line per subscription lets a whole result be compared at once, with "-" for no
    // former price. The key comes first, followed by a bar, which the comparison test relies on to
    // count a payee's lines.
    QStringList lines;
    for (const DetectedSubscription &each : subscriptions) {
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(each.key, each.name, each.currency, QString::number(each.amountMinor),
                         each.previousMinor ? QString::number(*each.previousMinor) : QStringLiteral("-"),
                         billingPeriodLabel(each.period), each.nextDate.toString(Qt::ISODate));
    }
    return lines;
}

// A copy of the record made on another thread, whose payee key is a text of
// its own (as records read in slices on several threads have them).
QList<Transaction> withKeysOfTheirOwn(const QList<Transaction> &transactions)
{
    // The full constructor is called instead of copying the record, since a copy could share the
    // key already held. The join comes before the return, so the list is complete and no longer
    // written to when the caller gets it.
    QList<Transaction> copies;
    std::thread([&] {
        for (const Transaction &t : transactions)
            copies.append(Transaction(t.id(), t.walletId(), t.type(), t.amountMinor(), t.currency(), t.categoryId(),
                t.merchant(), t.occurredAt(), t.note(), t.createdAt(), t.updatedAt(), t.deleted()));
    }).join();
    return copies;
}

} // namespace

// Runs in Europe/Berlin: clocks go forward on 30 March 2025 and back on
// 26 October 2025.
class TestSubscriptionDetection : public QObject {
    Q_OBJECT

private slots:
    void monthlyChargesGiveTheNextDate()
    {
        // The three spellings differ in case, outer spaces and a trailing number, yet must fall
        // under one key. The gaps are 31 and 28 days, both inside the monthly window.
        const QList<Transaction> ledger {
            expense(499, "entertainment", at(2025, 1, 5, 20, 30), "Stream Box"),
            expense(499, "entertainment", at(2025, 2, 5, 20, 31), "STREAM BOX 2231"),
            expense(499, "entertainment", at(2025, 3, 5, 20, 45), " Stream Box "),
        };
        const auto found = detectSubscriptions(ledger, local(2025, 3, 20));
        QCOMPARE(found.size(), 1);
        const DetectedSubscription &subscription = found.first();
        QCOMPARE(subscription.key, "stream box");
        QCOMPARE(subscription.name, "Stream Box");
        QCOMPARE(subscription.currency, "INR");
        QCOMPARE(subscription.amountMinor, 499);
        QVERIFY(!subscription.previousMinor);
        QCOMPARE(subscription.period, BillingPeriod::monthly);
        // 30 days after 5 March, at the same wall-clock time after the clock change.
        QCOMPARE(subscription.nextDate, local(2025, 4, 4, 20, 45));
        // Days are counted by calendar date, not by elapsed time: from late on 20 March to 4 April
        // is 15, though less than 15 full days remain.
        QCOMPARE(subscription.daysUntil(local(2025, 3, 20, 23, 59)), 15);
        QCOMPARE(subscription.monthlyMinor(), 499);

        // Two charges are not enough for a monthly payee...
        const QList<Transaction> two = ledger.mid(1);
        QVERIFY(detectSubscriptions(two, local(2025, 3, 20)).isEmpty());
        // ...unless one of them is marked as a subscription.
        QList<Transaction> marked {
            two[0], make(TransactionType::expense, 499, "subscriptions", two[1].occurredAt(), "Stream Box")};
        QCOMPARE(detectSubscriptions(marked, local(2025, 3, 20)).size(), 1);
    }

    // Rows with a false "detected" still fill the period column, but the test does not read it for
    // them.
    void rhythms_data()
    {
        QTest::addColumn<QList<int>>("gaps");
        QTest::addColumn<bool>("detected");
        QTest::addColumn<BillingPeriod>("period");
        QTest::newRow("weekly") << QList<int> {7, 7, 8, 6} << true << BillingPeriod::weekly;
        QTest::newRow("three of four monthly") << QList<int> {30, 30, 30, 12} << true << BillingPeriod::monthly;
        QTest::newRow("half monthly") << QList<int> {30, 12, 30, 12} << false << BillingPeriod::monthly;
        QTest::newRow("weekly and monthly") << QList<int> {7, 30} << false << BillingPeriod::monthly;
        QTest::newRow("quarterly") << QList<int> {91, 90} << true << BillingPeriod::quarterly;
        QTest::newRow("yearly with two charges") << QList<int> {365} << true << BillingPeriod::yearly;
        // 376 days is the last gap that still counts as yearly.
        QTest::newRow("yearly window edge") << QList<int> {376} << true << BillingPeriod::yearly;
        QTest::newRow("between windows") << QList<int> {45, 45} << false << BillingPeriod::monthly;
        // The five charges fall on three different days. Only the gaps of 31 and 28 days remain,
        // and three charges are just enough for monthly.
        QTest::newRow("same-day charges count once") << QList<int> {0, 31, 0, 28} << true << BillingPeriod::monthly;
    }
    void rhythms()
    {
        QFETCH(QList<int>, gaps);
        QFETCH(bool, detected);
        QFETCH(BillingPeriod, period);
        const QList<Transaction> ledger = chargesAfterGaps(gaps);
        // Just after the last charge, so that none has lapsed.
        const QDateTime now = ledger.last().occurredAt().toLocal().addSecs(60);
        const auto found = detectSubscriptions(ledger, now);
        QCOMPARE(found.size(), detected ? 1 : 0);
        if (detected)
            QCOMPARE(found.first().period, period);
    }

    void steadyPrice_data()
    {
        QTest::addColumn<QList<qint64>>("amounts");
        QTest::addColumn<bool>("detected");
        QTest::addColumn<qint64>("previous"); // 0: none
        QTest::newRow("40 % above the median") << QList<qint64> {100, 100, 140} << false << qint64(0);
        // The median is 100, so 130 is within the 35 %, and 30 % is well over the 2 % that counts
        // as a price change.
        QTest::newRow("30 % above, a price rise") << QList<qint64> {100, 100, 130} << true << qint64(100);
        QTest::newRow("35 % exactly") << QList<qint64> {100, 100, 135} << true << qint64(100);
        QTest::newRow("1.5 % is no change") << QList<qint64> {1000, 1000, 1015} << true << qint64(0);
        QTest::newRow("a price drop") << QList<qint64> {1000, 1000, 900} << true << qint64(1000);
        QTest::newRow("upper median of four") << QList<qint64> {70, 100, 100, 100} << true << qint64(0);
        // The upper median is 100 and 60 is 40 % below it, so the oldest charge alone is enough to
        // reject the payee.
        QTest::newRow("upper median of four, too far") << QList<qint64> {60, 100, 100, 100} << false << qint64(0);
    }
    void steadyPrice()
    {
        QFETCH(QList<qint64>, amounts);
        QFETCH(bool, detected);
        QFETCH(qint64, previous);
        // One gap fewer than amounts, all of 30 days, so the rhythm is monthly in each row and
        // only the price can decide.
        QList<int> gaps(amounts.size() - 1, 30);
        const QList<Transaction> ledger = chargesAfterGaps(gaps, "Gym", amounts);
        const auto found = detectSubscriptions(ledger, ledger.last().occurredAt().toLocal());
        QCOMPARE(found.size(), detected ? 1 : 0);
        if (!detected)
            return;
        QCOMPARE(found.first().amountMinor, amounts.last());
        QCOMPARE(found.first().previousMinor.value_or(0), previous);
        // A price rise needs both a recorded former price and a higher latest one: true for 100 to
        // 130, false for 1000 to 900 and for a change too small to record.
        QCOMPARE(found.first().priceUp(), previous != 0 && previous < amounts.last());
    }

    void lapsedAfterTheGrace()
    {
        // The last charge is on 7 March, so the next is due on 6 April.
        const QList<Transaction> ledger = chargesAfterGaps({30, 30});
        const QDateTime last = ledger.last().occurredAt().toLocal();
        // Next date 11 days ago with a grace of 10: lapsed.
        QVERIFY(detectSubscriptions(ledger, last.addDays(41)).isEmpty());
        // At 39 days the due date is 9 days past, still within the grace. The subscription stays
        // listed and its day count goes negative.
        const auto found = detectSubscriptions(ledger, last.addDays(39));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().daysUntil(last.addDays(39)), -9);
    }

    void groupsByPayeeAndCurrency()
    {
        QList<Transaction> ledger;
        for (const Transaction &charge : chargesAfterGaps({30, 31}, "Cloud Drive"))
            ledger.append(charge);
        // Days 29 and 36 of February run over into 1 and 8 March, giving charges a week apart. The
        // next USD charge is then due on 15 March, ahead of the INR one on 7 April.
        for (const int day : {22, 29, 36})
            ledger.append(
                make(TransactionType::expense, 5, "entertainment", at(2025, 2, day, 9, 0), "cloud drive", "USD"));
        const QDateTime now = local(2025, 3, 8, 12, 0);
        const auto found = detectSubscriptions(ledger, now);
        QCOMPARE(found.size(), 2);
        // Soonest next charge first: the weekly one.
        QCOMPARE(found[0].currency, "USD");
        QCOMPARE(found[0].period, BillingPeriod::weekly);
        QCOMPARE(found[1].currency, "INR");
        QCOMPARE(monthlyTotal({found[1]}), 499);

        // Hiding the key hides the payee in every currency.
        QVERIFY(detectSubscriptions(ledger, now, {"cloud drive"}).isEmpty());
    }

    void onlyLiveExpensesOfNamedPayees()
    {
        // Changes the middle one of three monthly charges. If that one is ignored, two charges 60
        // days apart remain, which fit no window, so a count of 0 shows that the changed record
        // was left out.
        const auto withEach = [](auto change) {
            QList<Transaction> ledger = chargesAfterGaps({30, 30});
            ledger[1] = change(ledger[1]);
            return detectSubscriptions(ledger, ledger.last().occurredAt().toLocal()).size();
        };
        QCOMPARE(withEach([](const Transaction &t) { return t; }), 1);
        QCOMPARE(withEach([](const Transaction &t) { return t.copyWith(t.occurredAt(), {.deleted = true}); }), 0);
        QCOMPARE(withEach([](const Transaction &t) {
            return t.copyWith(t.occurredAt(), {.type = TransactionType::refund});
        }),
            0);
        QCOMPARE(withEach([](const Transaction &t) {
            return t.copyWith(t.occurredAt(), {.categoryId = QString("investments")});
        }),
            0);

        // A payee text of symbols alone yields an empty key and is never grouped. One made only of
        // digits keeps them as its key, unlike the number after "STREAM BOX", which is dropped.
        QVERIFY(detectSubscriptions(chargesAfterGaps({30, 30}, "***"), local(2025, 3, 7)).isEmpty());
        const auto digits = detectSubscriptions(chargesAfterGaps({30, 30}, "12345"), local(2025, 3, 7));
        QCOMPARE(digits.size(), 1);
        QCOMPARE(digits.first().key, "12345");
    }

    // Synced amounts may reach the 64-bit limit: the steady-price test is
    // exact, and the figures show within the money cap.
    void amountsPastTheMoneyCap()
    {
        // The median is 499, and the distance to the last amount times 20 does not fit in 64 bits.
        // A product that wrapped round could pass as a steady price, so the payee must be rejected
        // here.
        const QList<Transaction> spike = chargesAfterGaps({30, 30}, "Stream Box", {499, 499, int64Limit});
        QVERIFY(detectSubscriptions(spike, local(2025, 3, 7)).isEmpty());

        // Equal amounts are steady at any size, so this payee is found. Its charges on 6, 13 and
        // 20 January make the next one due on 27 January, which puts it before "Stream Box".
        QList<Transaction> ledger = chargesAfterGaps({7, 7}, "Big Box", {int64Limit, int64Limit, int64Limit});
        ledger.append(chargesAfterGaps({30, 30}));
        const auto found = detectSubscriptions(ledger, local(2025, 1, 21));
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[0].key, "big box");
        QCOMPARE(found[0].amountMinor, rupeeCap);
        QVERIFY(!found[0].previousMinor);
        // The monthly figure of a weekly charge is larger than the charge itself, and the total
        // adds another 499; both must stop at the cap.
        QCOMPARE(found[0].monthlyMinor(), rupeeCap);
        QCOMPARE(monthlyTotal(found), rupeeCap);
    }

    // The grouping by the records' payee keys and the sort of each group
    // give what the plain computation gives: on a synthetic ledger of three
    // wallets in three currencies, in the order it was made, newest first
    // as the store hands it out, and shuffled; with hidden payees; with a
    // payee charged in two currencies; with charges at the same instant (the
    // first in the given order counts); and with records whose keys are
    // texts of their own.
    void sameAsThePlainComputation_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("hiding");
        QTest::addColumn<bool>("ownKeys");
        // Three orders, with and without hiding, with and without separate keys: twelve rows, each
        // named after its combination.
        for (const char *order : {"oldest first", "newest first", "shuffled"}) {
            for (const bool hiding : {false, true}) {
                for (const bool ownKeys : {false, true}) {
                    QTest::addRow("%s%s%s", order, hiding ? ", some hidden" : "", ownKeys ? ", keys of their own" : "")
                        << QString::fromLatin1(order) << hiding << ownKeys;
                }
            }
        }
    }
    void sameAsThePlainComputation()
    {
        QFETCH(QString, order);
        QFETCH(bool, hiding);
        QFETCH(bool, ownKeys);
        const Instant madeAt = *Instant::parseIso(u"2025-06-15T12:00:00Z");
        const QDateTime now = madeAt.toLocal();
        const SyntheticLedger synthetic = makeSyntheticLedger(6000, madeAt);
        QList<Transaction> ledger(synthetic.transactions.begin(), synthetic.transactions.end());

        // Worked out before the extra records are added, to pick a payee that is known to be
        // detected. At least six are needed so that enough remain when every other one is hidden.
        const QList<DetectedSubscription> found = detectPlainly(ledger, now);
        QVERIFY(found.size() >= 6);
        // The first payee found is charged in a second currency too, and
        // its latest charge has a twin at the same instant for another
        // amount.
        const DetectedSubscription &first = found.first();
        std::optional<Transaction> latest;
        // Loops over a copy of the list, because the body appends to the ledger and that would
        // invalidate iterators into it.
        for (const Transaction &t : QList<Transaction>(ledger)) {
            if (t.type() != TransactionType::expense || t.deleted() || merchantKey(t.merchant()) != first.key
                || t.currency() != first.currency)
                continue;
            // Each charge gets a partner on the same date in another currency. Dividing all
            // amounts by the same 80 keeps the price about as steady, so the second group should
            // be detected as well.
            ledger.append(Transaction(t.id() + "-other", t.walletId(), t.type(), t.amountMinor() / 80,
                first.currency == "USD" ? "EUR" : "USD", t.categoryId(), t.merchant(), t.occurredAt()));
            if (!latest || latest->occurredAt() < t.occurredAt())
                latest = t;
        }
        QVERIFY(latest);
        // The twin costs 10 % more: close enough to the median to be accepted, but different
        // enough to show in the amount. Choosing the wrong one of the two would therefore change
        // the compared line.
        ledger.append(
            Transaction(latest->id() + "-twin", latest->walletId(), latest->type(), latest->amountMinor() * 11 / 10,
                latest->currency(), latest->categoryId(), latest->merchant(), latest->occurredAt()));

        if (order == "newest first")
            std::stable_sort(ledger.begin(), ledger.end(),
                [](const Transaction &a, const Transaction &b) { return a.occurredAt() > b.occurredAt(); });
        else if (order == "shuffled")
            std::shuffle(ledger.begin(), ledger.end(), std::mt19937(7));
        // Only the first half is rebuilt, so a payee can have records of both kinds. Grouping must
        // go by the text of the key and not by whether the records share one. The order of the
        // ledger stays as it was.
        if (ownKeys)
            ledger = withKeysOfTheirOwn(ledger.mid(0, ledger.size() / 2)) + ledger.mid(ledger.size() / 2);

        QStringList dismissed;
        if (hiding) {
            // Starts at index 0, so the payee charged in two currencies is always among the hidden
            // ones.
            for (qsizetype i = 0; i < found.size(); i += 2)
                dismissed.append(found[i].key);
        }
        const QStringList expected = described(detectPlainly(ledger, now, dismissed));
        QCOMPARE(described(detectSubscriptions(ledger, now, dismissed)), expected);
        // The cases above are all there.
        QVERIFY(expected.size() >= 3);
        // Guards against a comparison that passes without testing anything: the chosen payee must
        // appear once per currency, or not at all when hidden. The bar keeps longer keys with the
        // same beginning from matching.
        QCOMPARE(std::count_if(expected.begin(), expected.end(),
                     [&first](const QString &line) { return line.startsWith(first.key + u'|'); }),
            hiding ? 0 : 2);
    }

    void billingPeriods_data()
    {
        QTest::addColumn<BillingPeriod>("period");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("monthly");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("label");
        // Weekly amounts count 52 weeks over 12 months: 100 × 52 / 12 is 433.3, shown as 433.
        QTest::newRow("weekly") << BillingPeriod::weekly << qint64(100) << qint64(433) << 7 << "week"
                                << "Weekly";
        QTest::newRow("monthly") << BillingPeriod::monthly << qint64(499) << qint64(499) << 30 << "month"
                                 << "Monthly";
        QTest::newRow("quarterly") << BillingPeriod::quarterly << qint64(1000) << qint64(333) << 91 << "quarter"
                                   << "Quarterly";
        QTest::newRow("yearly") << BillingPeriod::yearly << qint64(1000) << qint64(83) << 365 << "year"
                                << "Yearly";
        // 6 / 12 is exactly one half and must give 1, where plain integer division would give 0.
        QTest::newRow("yearly half rounds up") << BillingPeriod::yearly << qint64(6) << qint64(1) << 365 << "year"
                                               << "Yearly";
        QTest::newRow("weekly past the money cap") << BillingPeriod::weekly << int64Limit << rupeeCap << 7 << "week"
                                                   << "Weekly";
        // Even a twelfth of the 64-bit limit is above the cap, so dividing does not bring it back
        // into range.
        QTest::newRow("yearly past the money cap") << BillingPeriod::yearly << int64Limit << rupeeCap << 365 << "year"
                                                   << "Yearly";
    }
    void billingPeriods()
    {
        QFETCH(BillingPeriod, period);
        QFETCH(qint64, amount);
        QFETCH(qint64, monthly);
        QFETCH(int, days);
        QFETCH(QString, unit);
        QFETCH(QString, label);
        QCOMPARE(monthlyOf(period, amount), monthly);
        QCOMPARE(billingPeriodDays(period), days);
        QCOMPARE(billingPeriodUnit(period), unit);
        QCOMPARE(billingPeriodLabel(period), label);
    }
};

// Runs the test with a core application only, so no display is needed. The include of the moc
// output after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSubscriptionDetection)
#include "test_subscription_detection.moc"
