/*
 * Checks the helpers that read a payment message against the ledger: payee keys, reference
 * numbers, duplicates, the purchase behind a refund, and the category a payee usually gets. The
 * payee key is the common ground, since the duplicate, refund and memory checks all expect
 * spellings such as "Mega Store #22" and "mega store" to meet. Searches go through a
 * CaptureHistory made from the ledger, suggestions through a MerchantMemory learned from it.
 * Deleted records must never be found or learned, and several ledgers hold one as bait. The day
 * checks rely on the time zone named below.
 */
#include "analytics/smart_capture.h"
#include "support/analytics_fixture.h"
#include "support/synthetic_ledger.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// The product, 86,400,000,000, does not fit in 32 bits, so the first factor is widened before
// multiplying.
constexpr qint64 microsPerDay = qint64(86'400) * 1'000'000;

// Goes back by days of exactly 24 hours, not calendar days, so the local hour shifts when a clock
// change lies between. A negative count gives a later time; micros goes back a little further
// still, to step just over a limit.
Instant daysBefore(Instant time, qint64 days, qint64 micros = 0)
{
    return Instant::fromMicros(time.micros() - days * microsPerDay - micros);
}

} // namespace

// Runs in America/New_York.
class TestSmartCapture : public QObject {
    Q_OBJECT

private slots:
    // A key is in lower case, with each run of other characters turned into one space and none
    // left at the ends. Number groups at the end are dropped, as they tend to differ from one
    // payment to the next.
    void merchantKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("order number") << "Corner Cafe Order #12345"
                                      << "corner cafe order";
        // Both groups go, not only the last one.
        QTest::newRow("groups of digits") << "CITY CABS 3456 7890"
                                          << "city cabs";
        QTest::newRow("hyphen") << "7-Star Mart"
                                << "7 star mart";
        // The number is kept when dropping it would leave nothing to recognise the payee by.
        QTest::newRow("a number alone") << "1234"
                                        << "1234";
        QTest::newRow("symbols only") << "***"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("spaces") << "   "
                                << "";
        QTest::newRow("punctuation") << "#!"
                                     << "";
        QTest::newRow("line break") << "Book  Depot\n"
                                    << "book depot";
        // The é counts as a separator like any symbol, and together with the space after it
        // becomes one space. The 22 at the end is dropped as usual.
        QTest::newRow("accented letter") << "Café Lune 22"
                                         << "caf lune";
        QTest::newRow("no-break space and tab") << QStringLiteral("Metro\u00A0Rail\t42") << "metro rail";
        QTest::newRow("digits inside stay") << "Shop 24 Seven"
                                            << "shop 24 seven";
        QTest::newRow("digits glued to a word stay") << "Store42"
                                                     << "store42";
    }
    void merchantKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        // The test method has the same name and hides the function within the class, so the call
        // must name the namespace.
        QCOMPARE(tallyn::merchantKey(text), key);
    }

    void keysMatch()
    {
        // One key found inside the other is enough, whichever comes first. An empty key matches
        // any other, so a message without a payee is not ruled out.
        QVERIFY(merchantKeysMatch("book", "book depot"));
        QVERIFY(merchantKeysMatch("book depot", "book"));
        QVERIFY(merchantKeysMatch("", "anything"));
        QVERIFY(merchantKeysMatch("anything", ""));
        QVERIFY(!merchantKeysMatch("book depot", "cafe"));
    }

    // A reference needs a label before it, such as "Ref no.", "UTR" or "UPI/", and comes back in
    // upper case.
    void referenceOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reference"); // empty: none
        QTest::newRow("ref no.") << "Paid Rs 500. Ref no. 123456789012 thanks"
                                 << "123456789012";
        QTest::newRow("utr letters") << "UTR: abcd1234efgh credited"
                                     << "ABCD1234EFGH";
        QTest::newRow("upi slash") << "Debited via UPI/987654321 on 01-03"
                                   << "987654321";
        QTest::newRow("upi ref") << "UPI Ref: 4321abcd9 done"
                                 << "4321ABCD9";
        QTest::newRow("txn id") << "txn id #ZX81234567"
                                << "ZX81234567";
        QTest::newRow("transaction no") << "Transaction No-556677889"
                                        << "556677889";
        QTest::newRow("rrn after no-break space") << QStringLiteral("RRN\u00A012345678") << "12345678";
        // Seven characters are too few, while the eight of the row above are accepted.
        QTest::newRow("too short") << "Ref no. 1234567"
                                   << "";
        QTest::newRow("no label") << "Paid 12345678 to shop"
                                  << "";
    }
    void referenceOf()
    {
        QFETCH(QString, text);
        QFETCH(QString, reference);
        const std::optional<QString> found = tallyn::referenceOf(text);
        // No reference and an empty one look the same here, which lets an empty column stand for
        // "none".
        QCOMPARE(found.value_or(QString()), reference);
    }

    void duplicateByReferenceComesFirst()
    {
        const Instant now = at(2025, 3, 10, 14, 0);
        // The first record fits by amount, payee and time. The second has the reference but is
        // deleted. The third has the reference in another case, and differs in amount, payee and
        // date.
        const QList<Transaction> ledger {
            expense(500, "food", now, "Cafe"),
            make(TransactionType::expense, 500, "food", at(2025, 2, 1), "Cafe", "INR", "ref ABC12345678", true),
            make(TransactionType::expense, 900, "food", at(2025, 1, 1), "Other", "INR", "Ref abc12345678"),
        };
        // The reference outweighs everything else: the third record wins although the first would
        // also pass as a duplicate.
        const auto byReference
            = findDuplicate(500, CaptureHistory(ledger), "Cafe", QString("ABC12345678"), TransactionType::expense, now);
        QVERIFY(byReference);
        QCOMPARE(byReference->reason, DuplicateReason::reference);
        QCOMPARE(byReference->match.id(), ledger[2].id());

        // No note holds this reference, so the search falls back to amount, payee and time. "cafe
        // #1" has the key "cafe" and still meets "Cafe".
        const auto sameMoment = findDuplicate(
            500, CaptureHistory(ledger), "cafe #1", QString("ZZZ99999999"), TransactionType::expense, now);
        QVERIFY(sameMoment);
        QCOMPARE(sameMoment->reason, DuplicateReason::sameMoment);
        QCOMPARE(sameMoment->match.id(), ledger[0].id());
    }

    // Each row stores one record, then looks for a duplicate of a message from 23:30 on 9 March.
    // Stored types are plain numbers cast back to TransactionType, so they depend on the values of
    // its enumerators.
    void duplicateOnTheSameDay_data()
    {
        QTest::addColumn<Instant>("stored");
        QTest::addColumn<QString>("storedMerchant");
        QTest::addColumn<int>("storedType");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("merchant");
        QTest::addColumn<bool>("found");
        // More than 22 hours before the message, and on another UTC date, yet on the same local
        // day.
        const Instant morning = at(2025, 3, 9, 0, 10); // the night of the spring clock change
        QTest::newRow("same day, same payee") << morning << "Cafe" << 0 << false << "CAFE" << true;
        QTest::newRow("payee contained") << morning << "Book Depot" << 0 << false << "book" << true;
        QTest::newRow("no payee on the message") << morning << "Cafe" << 0 << false << "" << true;
        QTest::newRow("other payee") << morning << "Cafe" << 0 << false << "Cinema" << false;
        QTest::newRow("other type") << morning << "Cafe" << 2 << false << "Cafe" << false;
        QTest::newRow("deleted") << morning << "Cafe" << 0 << true << "Cafe" << false;
        // Only 40 minutes after the message, but past local midnight.
        QTest::newRow("the next local day") << at(2025, 3, 10, 0, 10) << "Cafe" << 0 << false << "Cafe" << false;
        // Exactly 23 hours before the message, as the clocks skip an hour in between. A limit of
        // 24 hours would accept it; the local date does not.
        QTest::newRow("the day before") << at(2025, 3, 8, 23, 30) << "Cafe" << 0 << false << "Cafe" << false;
    }
    void duplicateOnTheSameDay()
    {
        QFETCH(Instant, stored);
        QFETCH(QString, storedMerchant);
        QFETCH(int, storedType);
        QFETCH(bool, deleted);
        QFETCH(QString, merchant);
        QFETCH(bool, found);
        const QList<Transaction> ledger {
            make(TransactionType(storedType), 500, "food", stored, storedMerchant, "INR", {}, deleted),
        };
        const auto match = findDuplicate(
            500, CaptureHistory(ledger), merchant, std::nullopt, TransactionType::expense, at(2025, 3, 9, 23, 30));
        QCOMPARE(match.has_value(), found);
        // The amount must be equal in every row: one unit more finds nothing, whatever the payee.
        QVERIFY(!findDuplicate(
            501, CaptureHistory(ledger), merchant, std::nullopt, TransactionType::expense, at(2025, 3, 9, 23, 30)));
    }

    void refundOrigin()
    {
        const Instant refundAt = at(2025, 3, 20, 10, 0);
        // All six have the right amount, but only the first two qualify. The others fail in turn
        // by payee, by coming after the refund, by being a refund themselves and by being deleted.
        const QList<Transaction> ledger {
            expense(700, "shopping", daysBefore(refundAt, 10), "Mega Store"),
            expense(700, "shopping", daysBefore(refundAt, 3), "Mega Store #22"),
            expense(700, "shopping", daysBefore(refundAt, 2), "Cinema"),
            expense(700, "shopping", daysBefore(refundAt, -1), "Mega Store"), // after the refund
            refund(700, "shopping", daysBefore(refundAt, 1), "Mega Store"),
            make(TransactionType::expense, 700, "shopping", daysBefore(refundAt, 1), "Mega Store", "INR", {}, true),
        };
        const auto origin = findRefundOrigin(700, CaptureHistory(ledger), "mega store", refundAt);
        QVERIFY(origin);
        // The later of the two fitting purchases wins, 3 days before the refund and not 10.
        QCOMPARE(origin->id(), ledger[1].id());
        QVERIFY(!findRefundOrigin(701, CaptureHistory(ledger), "mega store", refundAt));
    }

    void refundOriginWindowIsThirtyDaysExactly()
    {
        const Instant refundAt = at(2025, 3, 20, 10, 0);
        // Exactly 30 times 24 hours earlier is still inside; one microsecond more, below, is not.
        const QList<Transaction> onTheEdge {expense(100, "food", daysBefore(refundAt, 30), "Cafe")};
        QVERIFY(findRefundOrigin(100, CaptureHistory(onTheEdge), "Cafe", refundAt));
        const QList<Transaction> justOutside {expense(100, "food", daysBefore(refundAt, 30, 1), "Cafe")};
        QVERIFY(!findRefundOrigin(100, CaptureHistory(justOutside), "Cafe", refundAt));
        // Equal times: the first in list order.
        const QList<Transaction> twins {expense(100, "food", daysBefore(refundAt, 2), "Cafe"),
            expense(100, "food", daysBefore(refundAt, 2), "Cafe")};
        // The empty payee matches both records, so only their place in the list decides.
        QCOMPARE(findRefundOrigin(100, CaptureHistory(twins), "", refundAt)->id(), twins[0].id());
    }

    // The last argument of findRefundOrigin sets how late a purchase may be, here the end of the
    // refund's day. The 30 days are still counted back from the refund's own time, midnight.
    void refundOriginUpToTheEndOfTheRefundsDay_data()
    {
        QTest::addColumn<Instant>("purchase");
        QTest::addColumn<bool>("found");
        const Instant midnight = at(2025, 3, 20, 0, 0);
        QTest::newRow("earlier the same day") << at(2025, 3, 20, 9, 15) << true;
        // Equal to the limit passed in, so the limit itself is included.
        QTest::newRow("last instant of the day") << Instant::fromMicros(at(2025, 3, 21, 0, 0).micros() - 1) << true;
        QTest::newRow("the next day") << at(2025, 3, 21, 0, 0) << false;
        // With the clock change of 9 March in between, this is 23:00 on 17 February. Counting back
        // 30 calendar days would start at midnight on the 18th and miss it.
        QTest::newRow("30 days before midnight") << daysBefore(midnight, 30) << true;
        QTest::newRow("just before that") << daysBefore(midnight, 30, 1) << false;
    }
    void refundOriginUpToTheEndOfTheRefundsDay()
    {
        QFETCH(Instant, purchase);
        QFETCH(bool, found);
        const Instant midnight = at(2025, 3, 20, 0, 0);
        const Instant endOfDay = Instant::fromMicros(at(2025, 3, 21, 0, 0).micros() - 1);
        const QList<Transaction> ledger {expense(100, "food", purchase, "Cafe")};
        QCOMPARE(findRefundOrigin(100, CaptureHistory(ledger), "Cafe", midnight, endOfDay).has_value(), found);
    }

    void duplicateReferenceReadsTheNotesUpperCased()
    {
        // Upper-casing may lengthen a note ("ß" becomes "SS"): the reference
        // is searched in the upper-cased note, as written by the review.
        const Instant now = at(2025, 3, 10, 14, 0);
        // In upper case the note reads "STRASSE REF X9Y8Z7W6", one character longer than stored,
        // so positions after the ß no longer agree between the two.
        const QList<Transaction> ledger {
            make(TransactionType::expense, 900, "food", at(2025, 1, 1), "Straße", "INR", "Straße ref x9y8z7w6"),
        };
        // The text asked for starts inside the converted ß and stops within the reference, so it
        // is found as a plain part of the note. Amount and type differ from the record, which
        // leaves the reference as the only way to match.
        const auto found
            = findDuplicate(1, CaptureHistory(ledger), "", QString("SSE REF X9Y8"), TransactionType::income, now);
        QVERIFY(found);
        QCOMPARE(found->reason, DuplicateReason::reference);
    }

    void duplicateReferenceSkipsDeletedNotesAndNeverSpansTwo()
    {
        const Instant now = at(2025, 3, 10, 14, 0);
        // Laid out so that joined notes would mislead: the second and third together read
        // "ABC12345678", and the first followed by the second would contain "ABC12345678ABC".
        const QList<Transaction> ledger {
            make(TransactionType::expense, 900, "food", at(2025, 1, 1), "A", "INR", "ref ABC12345678", true),
            make(TransactionType::expense, 900, "food", at(2025, 1, 2), "B", "INR", "ABC1234"),
            make(TransactionType::expense, 900, "food", at(2025, 1, 3), "C", "INR", "5678 ref abc12345678"),
        };
        const CaptureHistory history(ledger);
        const auto found = findDuplicate(1, history, "", QString("ABC12345678"), TransactionType::income, now);
        QVERIFY(found);
        // The third record holds the reference whole. Finding the second would mean that the match
        // ran over the end of its note.
        QCOMPARE(found->match.id(), ledger[2].id());
        // The end of one note and the start of the next are no reference.
        QVERIFY(!findDuplicate(1, history, "", QString("ABC12345678ABC"), TransactionType::income, now));
        // The deleted first note contains these digits too, so the search has to pass over it and
        // go on to the third.
        QVERIFY(!findDuplicate(1, history, "", QString("12345678"), TransactionType::income, now)->match.deleted());
    }

    void memorySuggestsTheUsualCategory()
    {
        // Daily Mart gets two food and two groceries records that count, plus a deleted one for
        // travel. Acme Corp appears once as income and once as an expense, to show that the two
        // directions are learned apart.
        const QList<Transaction> ledger {
            expense(1, "food", at(2025, 1, 1), "Daily Mart"),
            expense(1, "groceries", at(2025, 1, 2), "Daily Mart"),
            expense(1, "food", at(2025, 1, 3), "Daily Mart"),
            refund(1, "groceries", at(2025, 1, 4), "daily mart 22"), // refunds teach the expense side
            income(1, "salary", at(2025, 1, 5), "  Acme Corp  "),
            expense(1, "shopping", at(2024, 12, 1), "ACME CORP"),
            make(TransactionType::expense, 1, "travel", at(2025, 2, 1), "Daily Mart", "INR", {}, true),
            expense(1, "food", at(2025, 1, 6), "   "),
        };
        const MerchantMemory memory = MerchantMemory::from(ledger);

        // Two and two: groceries was used last.
        const auto mart = memory.suggest("DAILY MART", TransactionType::expense);
        QVERIFY(mart);
        QCOMPARE(mart->categoryId, "groceries");
        // The name is the spelling of the latest record, here the refund of 4 January, with its
        // number kept although the key drops it.
        QCOMPARE(mart->name, "daily mart 22");
        // Three expenses and the refund. The deleted record would have made it five.
        QCOMPARE(mart->seen, 4);
        // A refund is asked on the expense side as well and gets the same answer.
        QCOMPARE(memory.suggest("Daily Mart", TransactionType::refund)->categoryId, "groceries");
        QVERIFY(!memory.suggest("Daily Mart", TransactionType::income));

        const auto acmeIncome = memory.suggest("acme corp", TransactionType::income);
        QVERIFY(acmeIncome);
        QCOMPARE(acmeIncome->categoryId, "salary");
        // The spaces around the stored payee are trimmed from the name.
        QCOMPARE(acmeIncome->name, "Acme Corp");
        QCOMPARE(acmeIncome->seen, 1);
        QCOMPARE(memory.suggest("acme corp", TransactionType::expense)->categoryId, "shopping");

        QVERIFY(!memory.suggest("Unknown", TransactionType::expense));
        // The record with a blank payee taught nothing, so an empty question finds no "food".
        QVERIFY(!memory.suggest("", TransactionType::expense));
    }

    void memoryTieGoesToTheFirstLearned()
    {
        const Instant same = at(2025, 1, 1);
        // One use each at the same instant: neither count nor time decides, so the earlier place
        // in the list does.
        const QList<Transaction> ledger {expense(1, "books", same, "Depot"), expense(1, "toys", same, "Depot")};
        QCOMPARE(MerchantMemory::from(ledger).suggest("Depot", TransactionType::expense)->categoryId, "books");

        // A missing payee and "***" both give an empty key. Learning under it would offer "food"
        // for any message without a payee.
        const QList<Transaction> noPayees {expense(1, "food", same), expense(1, "food", same, "***")};
        QVERIFY(!MerchantMemory::from(noPayees).suggest("", TransactionType::expense));
    }

    // The store hands out its lists newest first, which is learned without a
    // sort; any order of the same records (equal times in the same order)
    // teaches the same.
    void memoryLearnsTheSameInAnyOrder()
    {
        // Five records share this instant, so the order among equals matters for Depot and for
        // Acme.
        const Instant same = at(2025, 1, 1);
        const QList<Transaction> ledger {
            expense(1, "books", same, "Depot"),
            expense(1, "toys", same, "Depot"),
            expense(1, "toys", at(2024, 12, 1), "Depot 7"),
            expense(1, "food", at(2025, 1, 3), "Daily Mart"),
            expense(1, "groceries", at(2025, 1, 2), "Daily Mart"),
            refund(1, "groceries", same, "daily mart 22"),
            income(1, "salary", same, "Acme"),
            income(1, "bonus", same, "ACME"),
        };
        // The sorts have to be stable. An unstable one could put "bonus" before "salary", and then
        // a different result would be right.
        QList<Transaction> newestFirst = ledger;
        std::stable_sort(newestFirst.begin(), newestFirst.end(),
            [](const Transaction &a, const Transaction &b) { return a.occurredAt() > b.occurredAt(); });
        QList<Transaction> oldestFirst = ledger;
        std::stable_sort(oldestFirst.begin(), oldestFirst.end(),
            [](const Transaction &a, const Transaction &b) { return a.occurredAt() < b.occurredAt(); });
        // Writes what was learned as text: expense, then income for each payee, with "-" for no
        // suggestion, so that whole memories can be compared at once.
        const auto learned = [](const QList<Transaction> &list) {
            const MerchantMemory memory = MerchantMemory::from(list);
            QStringList out;
            for (const char *payee : {"Depot", "Daily Mart", "Acme"}) {
                for (const TransactionType type : {TransactionType::expense, TransactionType::income}) {
                    const std::optional<MerchantSuggestion> suggestion = memory.suggest(payee, type);
                    out.append(suggestion ? suggestion->categoryId + u'/' + suggestion->name + u'/'
                                + QString::number(suggestion->seen)
                                          : QStringLiteral("-"));
                }
            }
            return out;
        };
        // Daily Mart suggests groceries, used twice against once, but takes its name from the
        // latest record, the food one. For Acme the two categories tie at the same instant: the
        // first learned, "salary", gives the category, while the last, "ACME", gives the name.
        const QStringList expected {"toys/Depot/3", "-", "groceries/Daily Mart/3", "-", "-", "salary/ACME/2"};
        QCOMPARE(learned(ledger), expected);
        QCOMPARE(learned(newestFirst), expected);
        QCOMPARE(learned(oldestFirst), expected);
    }

    // The one-pass orders teach what the sorted pass teaches, over a
    // synthetic ledger: asked for every payee in both directions.
    void memoryOfTheOrderedPassesEqualsTheSortedOne()
    {
        const std::vector<Transaction> oldestFirst = makeSyntheticLedger(4000, at(2025, 6, 15)).transactions;
        std::vector<Transaction> newestFirst = oldestFirst;
        std::stable_sort(newestFirst.begin(), newestFirst.end(),
            [](const Transaction &a, const Transaction &b) { return a.occurredAt() > b.occurredAt(); });
        // Neither order: every other record moved to the back, each part
        // still oldest first, so equal times keep their order.
        std::vector<Transaction> mixed;
        // Takes the records at even positions first, then those at odd ones.
        for (const size_t start : {size_t(0), size_t(1)}) {
            for (size_t i = start; i < oldestFirst.size(); i += 2)
                mixed.push_back(oldestFirst[i]);
        }
        // The front half now runs newest first and the back half the other way, so the list as a
        // whole follows neither order.
        std::stable_sort(mixed.begin(), mixed.begin() + qsizetype(mixed.size() / 2),
            [](const Transaction &a, const Transaction &b) { return a.occurredAt() > b.occurredAt(); });
        // Asks for each stored spelling once. Several spellings may lead to the same key, which
        // does no harm because all three lists are asked the same questions.
        QStringList payees;
        for (const Transaction &transaction : oldestFirst)
            payees.append(transaction.merchant());
        payees.removeDuplicates();
        const auto learned = [&](const std::vector<Transaction> &list) {
            const MerchantMemory memory = MerchantMemory::from(list);
            QStringList out;
            // The list is captured by reference and is not const; as_const keeps the loop from
            // detaching it.
            for (const QString &payee : std::as_const(payees)) {
                for (const TransactionType type : {TransactionType::expense, TransactionType::income}) {
                    const std::optional<MerchantSuggestion> suggestion = memory.suggest(payee, type);
                    out.append(suggestion ? suggestion->categoryId + u'/' + suggestion->name + u'/'
                                + QString::number(suggestion->seen)
                                          : QStringLiteral("-"));
                }
            }
            return out;
        };
        // The answers from the mixed list serve as the reference. They hold two entries per payee,
        // so with 10 payees at least 5 of the 20 must be real suggestions; otherwise three
        // memories that learned nothing would compare as equal and pass.
        const QStringList sorted = learned(mixed);
        // Most payees were learned in one direction at least.
        QVERIFY(sorted.size() - sorted.count(QStringLiteral("-")) >= payees.size() / 2);
        QCOMPARE(learned(oldestFirst), sorted);
        QCOMPARE(learned(newestFirst), sorted);
    }
};

QTEST_GUILESS_MAIN(TestSmartCapture)
#include "test_smart_capture.moc"
