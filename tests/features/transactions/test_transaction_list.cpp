/*
 * Checks the functions behind the transaction list: the texts of one row, search and filters, the
 * grouping into day cards, and the totals of a day and of a whole selection. The list tests share
 * one path: entries are sorted newest first and become a ListLedger, visible() narrows it to
 * indexes for a filter and a time, and layOutList() turns those into flat rows and groups. Helpers
 * flatten the results into string lists, so one comparison covers content and order together. The
 * present time is passed in as a fixed value, and two tests choose their expectations by the time
 * zone.
 */
#include "features/transactions/transaction_filter.h"
#include "features/transactions/transaction_list.h"
#include "features/transactions/transaction_row_texts.h"
#include "support/synthetic_ledger.h"
#include "transactions_fixture.h"

#include <QSet>
#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

// Runs in Europe/Berlin, where summer time began on 30 March 2025 at 02:00
// and ended on 27 October 2024 at 03:00, and again in Asia/Kolkata, five and
// a half hours ahead of UTC all year.
namespace {

// An unset TZ reads as an empty string and so counts as not Kolkata; the Berlin expectations apply
// then.
bool inKolkata()
{
    return qEnvironmentVariable("TZ") == QStringLiteral("Asia/Kolkata");
}

// The "now" handed to the filters: Friday 7 March 2025, noon local time. It is built at the first
// call and shared from then on, so "this month" means March 2025 on whatever day the tests run.
const QDateTime &friday()
{
    static const QDateTime now = local(2025, 3, 7, 12);
    return now;
}

// The list's order: newest first, as the store reads it.
QList<Transaction> newestFirst(QList<Transaction> list)
{
    // Entries of the same time keep the order they came in. The comparison has to stay a strict
    // ">": with ">=" two equal times would each come before the other, which std::stable_sort does
    // not allow.
    std::stable_sort(list.begin(), list.end(),
        [](const Transaction &a, const Transaction &b) { return a.occurredAt() > b.occurredAt(); });
    return list;
}

// Keeps a test's ledger from one prepare() to the next. It starts as an empty ledger, which then
// serves as the previous one of the first call.
struct Prepared {
    ListLedger ledger;
};

// Sorts the list, so that tests may name their entries in any order, and builds the new ledger
// over the one held so far. The new ledger is complete before the assignment replaces the old one,
// so the old one can still be read while the new one is built.
void prepare(Prepared &p, const QList<Transaction> &list)
{
    p.ledger = ListLedger(newestFirst(list), p.ledger);
}

// The visible numbers are positions in the ledger, given in the order shown. The payees come out
// in that same order, so comparing them checks the sorting as well as the filter.
QStringList payeesOf(const ListLedger &ledger, const std::vector<int> &visible)
{
    QStringList payees;
    for (const int i : visible)
        payees << ledger.at(i).merchant();
    return payees;
}

// The flat rows as "day 2025-03-07", "tx Cafe" and "total 2025-03-07".
QStringList rowsOf(const ListLedger &ledger, const ListLayout &layout)
{
    // A transaction row also gets " first" when it opens its day, so a comparison of these strings
    // covers that mark too. row.index is read for transaction rows only; headings and totals are
    // told apart by the day of their group.
    QStringList rows;
    for (const ListRow &row : layout.rows) {
        const QString day = layout.groups[size_t(row.group)].day.toString(Qt::ISODate);
        switch (row.kind) {
        case ListRowKind::day:
            rows << QStringLiteral("day ") + day;
            break;
        case ListRowKind::transaction:
            rows << QStringLiteral("tx ") + ledger.at(row.index).merchant()
                    + (row.firstOfDay ? QStringLiteral(" first") : QString());
            break;
        case ListRowKind::total:
            rows << QStringLiteral("total ") + day;
            break;
        }
    }
    return rows;
}

// One wallet's live transactions of a synthetic ledger, newest first.
QList<Transaction> syntheticWallet(int transactionCount)
{
    // The ledger is made for a fixed instant, 12:00 in Berlin and 16:30 in Kolkata on the day of
    // friday(), so it does not depend on the clock of the machine.
    const SyntheticLedger ledger = makeSyntheticLedger(transactionCount, *Instant::parseIso(u"2025-03-07T11:00:00Z"));
    const QString wallet = ledger.wallets.front().id();
    QList<Transaction> list;
    for (const Transaction &transaction : ledger.transactions) {
        // Other wallets and deleted records drop out, so the list can be much shorter than
        // transactionCount. A test that needs a certain length has to check it.
        if (transaction.walletId() == wallet && !transaction.deleted())
            list.append(transaction);
    }
    return newestFirst(list);
}

// What a ledger answers: per record its identifier and local day, and the
// records that a few searches and the search-free filter keep.
QStringList answersOf(const ListLedger &ledger)
{
    // Two ledgers with equal answers agree on order, local days and search results. Identifiers
    // are compared rather than payees, so two records with the same text cannot stand in for each
    // other.
    QStringList answers;
    for (int i = 0; i < ledger.size(); ++i)
        answers << ledger.at(i).id() + u' ' + ledger.dayOf(i).toString(Qt::ISODate);
    // "zebra" and "rent" pick out texts that the edits below put in, "a" is a single letter that
    // matches broadly, and "gift for" has a blank inside it. The empty query leaves the filter as
    // it is by default.
    for (const char *query : {"", "zebra", "rent", "a", "food", "gift for"}) {
        TransactionFilter filter;
        filter.query = QString::fromLatin1(query);
        QStringList shown;
        for (const int i : ledger.visible(filter, friday()))
            shown << ledger.at(i).id();
        answers << QString::fromLatin1(query) + u':' + shown.join(u',');
    }
    return answers;
}

} // namespace

class TestTransactionList : public QObject {
    Q_OBJECT

private slots:
    // Amounts are given in the currency's minor unit: 45000 in rupees is 450.00. Where a row names
    // no amount, payee, category or time, the entry() defaults show through: 10.00 rupees, "Cafe",
    // food, and 7 March at noon.
    void rowTexts_data()
    {
        QTest::addColumn<Transaction>("transaction");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("amount");

        QTest::newRow("expense in rupees")
            << entry({.amount = 45000, .when = at(2024, 10, 12, 15, 45), .payee = "Dosa Point"}) << "Dosa Point"
            << "Food & dining \u00B7 Oct 12 3:45 PM"
            << "\u2212\u20B9450.00";
        // Only the sign tells a refund from the expense it undoes: the category stays, and the
        // amount turns from minus to plus. The minus is U+2212, not a hyphen, so an expectation
        // typed with "-" would not match.
        QTest::newRow("refund of the same")
            << entry({.type = TransactionType::refund, .amount = 45000, .when = at(2024, 10, 12, 9, 5)}) << "Cafe"
            << "Food & dining \u00B7 Oct 12 9:05 AM"
            << "+\u20B9450.00";
        QTest::newRow("income") << entry(
            {.type = TransactionType::income, .amount = 120000, .category = "salary", .payee = "Acme"})
                                << "Acme"
                                << "Salary \u00B7 Mar 7 12:00 PM"
                                << "+\u20B91,200.00";
        // Yen have no minor unit, so 1500 stays 1,500 and is not divided by 100.
        QTest::newRow("yen without decimals") << entry({.amount = 1500, .currency = "JPY"}) << "Cafe"
                                              << "Food & dining \u00B7 Mar 7 12:00 PM"
                                              << "\u2212\u00A51,500";
        QTest::newRow("unknown category reads as other") << entry({.category = "no_such_category"}) << "Cafe"
                                                         << "Other \u00B7 Mar 7 12:00 PM"
                                                         << "\u2212\u20B910.00";
        QTest::newRow("empty payee") << entry({.payee = ""}) << ""
                                     << "Food & dining \u00B7 Mar 7 12:00 PM"
                                     << "\u2212\u20B910.00";
        // A code without a symbol of its own is written out with a space before the figure, and
        // the amount is split at two decimals: 123450 becomes 1,234.50.
        QTest::newRow("code outside the table") << entry({.amount = 123450, .currency = "XYZ"}) << "Cafe"
                                                << "Food & dining \u00B7 Mar 7 12:00 PM"
                                                << "\u2212XYZ 1,234.50";
        // 23:30 UTC on 6 March is 00:30 in Berlin and 05:00 in Kolkata, both on 7 March, so either
        // zone shows the later date.
        QTest::newRow("UTC evening is the next local day")
            << entry({.when = *Instant::parseIso(u"2025-03-06T23:30:00Z")}) << "Cafe"
            << (inKolkata() ? "Food & dining \u00B7 Mar 7 5:00 AM" : "Food & dining \u00B7 Mar 7 12:30 AM")
            << "\u2212\u20B910.00";
    }

    void rowTexts()
    {
        QFETCH(Transaction, transaction);
        QFETCH(QString, payee);
        QFETCH(QString, detail);
        QFETCH(QString, amount);
        const TransactionRowTexts texts = transactionRowTexts(transaction);
        QCOMPARE(texts.payee, payee);
        QCOMPARE(texts.detail, detail);
        QCOMPARE(texts.amount, amount);
    }

    // The query looks in the payee, the note and the category's label, in
    // any case; blanks alone filter nothing and are no filter.
    void searchFindsPayeeNoteAndCategory()
    {
        Prepared p;
        prepare(p,
            {entry({.when = at(2025, 3, 6), .payee = "Flat RENT"}),
                entry({.when = at(2025, 3, 5), .payee = "Landlord", .note = "March rent, late"}),
                entry({.category = "housing", .when = at(2025, 3, 4), .payee = "Society"}),
                entry({.when = at(2025, 3, 3), .payee = "Parent"}), entry({.when = at(2025, 3, 2), .payee = "Cafe"})});
        TransactionFilter filter;
        // The blanks around the query must be dropped first, or "Flat RENT" with nothing after it
        // would not match. "Parent" is found as well, because the query may stand inside a word,
        // and "Society" is found through the label of its housing category alone.
        filter.query = QStringLiteral("  rent ");
        QVERIFY(filter.isOn());
        QCOMPARE(payeesOf(p.ledger, p.ledger.visible(filter, friday())),
            QStringList({"Flat RENT", "Landlord", "Society", "Parent"}));

        // The no-break space counts as a blank too, so this query trims to nothing. isOn() has to
        // agree with visible() here: the filter is off and all five entries show.
        filter.query = QStringLiteral(" \u00A0 ");
        QVERIFY(!filter.isOn());
        QCOMPARE(p.ledger.visible(filter, friday()).size(), size_t(5));
    }

    void filtersNarrowByTypeCategoryAndPeriod()
    {
        Prepared p;
        prepare(p,
            {entry({.when = at(2025, 3, 6), .payee = "A"}),
                entry({.type = TransactionType::refund, .when = at(2025, 3, 5), .payee = "B"}),
                entry({.type = TransactionType::income, .category = "salary", .when = at(2025, 3, 1), .payee = "C"}),
                entry({.category = "groceries", .when = at(2025, 2, 28, 23, 59), .payee = "D"}),
                entry({.category = "no_such_category", .when = at(2025, 3, 2), .payee = "E"})});
        // Each step below starts from a cleared filter or replaces the one field it set before, so
        // a result comes from a single criterion.
        TransactionFilter filter;
        filter.type = TransactionType::refund;
        QCOMPARE(payeesOf(p.ledger, p.ledger.visible(filter, friday())), QStringList({"B"}));

        filter = {};
        // Several categories widen the result, as an entry needs to be in only one of them. B is a
        // refund and stays in, since no type is set.
        filter.categoryIds = {QStringLiteral("food"), QStringLiteral("groceries")};
        QCOMPARE(payeesOf(p.ledger, p.ledger.visible(filter, friday())), QStringList({"A", "B", "D"}));
        // The filter holds identifiers: "other" does not take in unknown ones.
        filter.categoryIds = {QStringLiteral("other")};
        QVERIFY(p.ledger.visible(filter, friday()).empty());

        filter = {};
        // D, at 23:59 on 28 February, lies one minute before the month and stays out. E comes
        // before C although it was listed after it, because the result follows the time and not
        // the order of the input.
        filter.period = PeriodSelection(ReportPeriod::thisMonth);
        QCOMPARE(payeesOf(p.ledger, p.ledger.visible(filter, friday())), QStringList({"A", "B", "E", "C"}));
        // Both ends of a custom period are whole days that belong to it: with 28 February as start
        // and end, an entry at 23:59 is still inside.
        filter.period = PeriodSelection::custom(QDate(2025, 2, 28), QDate(2025, 2, 28));
        QCOMPARE(payeesOf(p.ledger, p.ledger.visible(filter, friday())), QStringList({"D"}));
    }

    // A night transaction and one late the day before fall into two cards;
    // each card ends with its total.
    void groupsByLocalDay()
    {
        Prepared p;
        prepare(p,
            {entry({.when = at(2025, 3, 7, 0, 30), .payee = "Night"}),
                entry({.when = at(2025, 3, 6, 23, 30), .payee = "Late"}),
                entry({.when = at(2025, 3, 6, 8, 0), .payee = "Early"}),
                entry({.when = at(2025, 3, 2), .payee = "Sunday"})});
        // An empty filter keeps everything, so the layout alone decides the rows.
        const ListLayout layout = layOutList(p.ledger, p.ledger.visible({}, friday()));
        QCOMPARE(rowsOf(p.ledger, layout),
            QStringList({"day 2025-03-07", "tx Night first", "total 2025-03-07", "day 2025-03-06", "tx Late first",
                "tx Early", "total 2025-03-06", "day 2025-03-02", "tx Sunday first", "total 2025-03-02"}));
        QCOMPARE(layout.groups.size(), size_t(3));
        // The group's range counts transactions, not flat rows: "Night" is 0, so the card of 6
        // March starts at 1 and holds "Late" and "Early". Its heading is the fourth flat row all
        // the same.
        QCOMPARE(layout.groups[1].first, 1);
        QCOMPARE(layout.groups[1].count, 2);
    }

    // Days are local: a UTC evening of 6 March is 7 March in Kolkata, still
    // 6 March in Berlin.
    void utcDateCanBeTheNextLocalDay()
    {
        Prepared p;
        prepare(p,
            {entry({.when = *Instant::parseIso(u"2025-03-06T20:00:00Z"), .payee = "Evening"}),
                entry({.when = *Instant::parseIso(u"2025-03-06T10:00:00Z"), .payee = "Morning"})});
        const ListLayout layout = layOutList(p.ledger, p.ledger.visible({}, friday()));
        // 20:00 UTC is 01:30 on 7 March in Kolkata but 21:00 on 6 March in Berlin, while 10:00 UTC
        // falls on 6 March in both. The same two entries therefore make two cards in one zone and
        // one card in the other.
        if (inKolkata()) {
            QCOMPARE(rowsOf(p.ledger, layout),
                QStringList({"day 2025-03-07", "tx Evening first", "total 2025-03-07", "day 2025-03-06",
                    "tx Morning first", "total 2025-03-06"}));
        } else {
            QCOMPARE(rowsOf(p.ledger, layout),
                QStringList({"day 2025-03-06", "tx Evening first", "tx Morning", "total 2025-03-06"}));
        }
    }

    // A ledger prepared over the previous one, which takes over what the
    // change left alone, answers as one prepared afresh; records it held keep
    // their serials and new ones get serials of their own.
    void preparedOverThePreviousAnswersAsAFreshOne_data()
    {
        QTest::addColumn<QString>("change");
        // The row's name is also the value the test branches on, so a new change needs both an
        // entry here and a branch there. A name without a branch, such as "nothing", compares an
        // unchanged list.
        for (const char *change :
            {"nothing", "one added", "one edited", "one removed", "one moved", "first and last edited", "another list"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }

    void preparedOverThePreviousAnswersAsAFreshOne()
    {
        QFETCH(QString, change);
        const QList<Transaction> before = syntheticWallet(1500);
        // The changes below reach for index 10 and the middle of the list, so the synthetic wallet
        // must be long enough for these to be different places well inside it.
        QVERIFY(before.size() > 500);
        const ListLedger previous(before);
        const qsizetype middle = before.size() / 2;
        const Instant edited = *Instant::parseIso(u"2025-03-07T12:00:00Z");
        QList<Transaction> after = before;
        if (change == "one added") {
            // The new entry has the same time as its neighbour, and its identifier is the
            // neighbour's with a "0" added, which sorts after it. It is inserted before the
            // neighbour, so identifier order has to be restored among the two.
            after.insert(middle,
                entry({.when = before.at(middle).occurredAt(),
                    .payee = "Zebra Crossing Cafe",
                    .id = before.at(middle).id() + u'0',
                    .wallet = before.at(middle).walletId()}));
        } else if (change == "one edited") {
            after[middle] = before.at(middle).copyWith(
                edited, {.merchant = QStringLiteral("ZEBRA Stores"), .note = QStringLiteral("Rent")});
        } else if (change == "one removed") {
            after.removeAt(middle);
        } else if (change == "one moved") {
            // The record leaves the middle and comes back with the time of record 10. Appended
            // last, it goes behind the others of that time in the stable sort.
            after.removeAt(middle);
            after
                = newestFirst(after << before.at(middle).copyWith(edited, {.occurredAt = before.at(10).occurredAt()}));
        } else if (change == "first and last edited") {
            // Changes at both ends leave the whole stretch between them untouched.
            after.first() = before.first().copyWith(edited, {.merchant = QStringLiteral("zebra")});
            after.last() = before.last().copyWith(edited, {.categoryId = QStringLiteral("rent")});
        } else if (change == "another list") {
            after = syntheticWallet(900);
        }

        const ListLedger next(after, previous);
        // The ledger built without a previous one is the yardstick: whatever is taken over may
        // save work but must not show in an answer.
        QCOMPARE(answersOf(next), answersOf(ListLedger(after)));

        QHash<QString, quint32> previousSerials;
        for (int i = 0; i < previous.size(); ++i)
            previousSerials.insert(previous.at(i).id(), previous.serialOf(i));
        // These are the serials of all previous records, including those that the change removed.
        // A new record must not get one of those either, or it would pass for the record that is
        // gone.
        const QList<quint32> taken = previousSerials.values();
        QSet<quint32> serials;
        for (int i = 0; i < next.size(); ++i) {
            const quint32 serial = next.serialOf(i);
            const auto known = previousSerials.constFind(next.at(i).id());
            if (known != previousSerials.cend())
                QCOMPARE(serial, *known);
            else
                QVERIFY(!taken.contains(serial));
            serials.insert(serial);
        }
        // A serial used twice would leave the set smaller than the ledger.
        QCOMPARE(int(serials.size()), next.size());
    }

    // Transactions of the same time keep one order from read to read.
    void equalTimesGoInIdentifierOrder()
    {
        Prepared p;
        const Instant same = at(2025, 3, 6, 9);
        // The entries go in as b, c, a without newestFirst(), so the order a, b, c can only come
        // from the ledger itself.
        p.ledger = ListLedger({entry({.when = same, .payee = "b", .id = "b"}),
            entry({.when = same, .payee = "c", .id = "c"}), entry({.when = same, .payee = "a", .id = "a"})});
        QCOMPARE(payeesOf(p.ledger, p.ledger.visible({}, friday())), QStringList({"a", "b", "c"}));
        const quint32 serialOfB = p.ledger.serialOf(1);
        // Without "a", and with the input turned round, "b" moves from position 1 to 0. Its serial
        // has to follow the identifier and not the position.
        p.ledger = ListLedger(
            {entry({.when = same, .payee = "c", .id = "c"}), entry({.when = same, .payee = "b", .id = "b"})}, p.ledger);
        QCOMPARE(p.ledger.serialOf(0), serialOfB);
    }

    // Labels go by calendar date and not by elapsed hours: in Berlin 30 March 2025 lasts 23 hours
    // and 27 October 2024 lasts 25, and each is still "Yesterday" on the next day. A date after
    // today gets the full form, like one two days back.
    void dayLabels_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("label");
        QTest::newRow("today") << QDate(2025, 3, 7) << QDate(2025, 3, 7) << "Today";
        QTest::newRow("yesterday") << QDate(2025, 3, 6) << QDate(2025, 3, 7) << "Yesterday";
        QTest::newRow("day after summer time began") << QDate(2025, 3, 30) << QDate(2025, 3, 31) << "Yesterday";
        QTest::newRow("day after winter time began") << QDate(2024, 10, 27) << QDate(2024, 10, 28) << "Yesterday";
        QTest::newRow("across the year") << QDate(2024, 12, 31) << QDate(2025, 1, 1) << "Yesterday";
        QTest::newRow("two days back") << QDate(2025, 3, 5) << QDate(2025, 3, 7) << "Wednesday, March 5, 2025";
        QTest::newRow("a day after today") << QDate(2026, 12, 15) << QDate(2025, 3, 7) << "Tuesday, December 15, 2026";
    }

    void dayLabels()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, today);
        QFETCH(QString, label);
        QCOMPARE(dayLabel(day, today), label);
    }

    // The first local day after a change of the clocks is still one card:
    // 00:30 on 31 March and 23:30 on 30 March are a day apart.
    void daysAcrossSummerTime()
    {
        Prepared p;
        prepare(p,
            {entry({.when = at(2025, 3, 31, 0, 30), .payee = "Monday"}),
                entry({.when = at(2025, 3, 30, 23, 30), .payee = "Sunday night"}),
                entry({.when = at(2025, 3, 30, 1, 30), .payee = "Sunday before the change"}),
                entry({.when = at(2025, 3, 30, 3, 30), .payee = "Sunday after the change"})});
        // In Berlin the clock jumps from 02:00 to 03:00, so 01:30 and 03:30 are one hour apart,
        // and both belong to the card of 30 March together with 23:30. The time passed in is the
        // Monday morning after.
        const ListLayout layout = layOutList(p.ledger, p.ledger.visible({}, local(2025, 3, 31, 9)));
        QCOMPARE(layout.groups.size(), size_t(2));
        QCOMPARE(layout.groups[0].day, QDate(2025, 3, 31));
        QCOMPARE(layout.groups[1].day, QDate(2025, 3, 30));
        QCOMPARE(layout.groups[1].count, 3);
        QCOMPARE(dayLabel(layout.groups[1].day, QDate(2025, 3, 31)), QStringLiteral("Yesterday"));
    }

    // The net figure takes in expenses and refunds of the wallet's currency. Income and
    // investments stay out of it and are named in the detail instead, and the flag is true only
    // where the net is below zero in these rows.
    void dayTotals_data()
    {
        QTest::addColumn<QList<Transaction>>("day");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("net");
        QTest::addColumn<bool>("spending");
        QTest::newRow("refund only") << QList<Transaction> {entry({.type = TransactionType::refund, .amount = 20000})}
                                     << "1 transaction"
                                     << "+\u20B9200.00" << false;
        QTest::newRow("expense") << QList<Transaction> {entry({.amount = 50000})} << "1 transaction"
                                 << "\u2212\u20B9500.00" << true;
        QTest::newRow("income only") << QList<Transaction> {entry(
            {.type = TransactionType::income, .amount = 100000, .category = "salary"})}
                                     << "1 transaction \u00B7 +\u20B91,000.00 in"
                                     << "\u20B90.00" << false;
        // The dollar entry counts among the 3 transactions, but its 9.99 enters no sum. The 300.00
        // invested is not spending either, which leaves a net of minus 200.00.
        QTest::newRow("invested and a dollar")
            << QList<Transaction> {entry({.amount = 30000, .category = "investments"}), entry({.amount = 20000}),
                   entry({.amount = 999, .currency = "USD"})}
            << "3 transactions \u00B7 \u20B9300.00 invested"
            << "\u2212\u20B9200.00" << true;
        QTest::newRow("taken out of savings")
            << QList<Transaction> {entry({.type = TransactionType::refund, .amount = 30000, .category = "investments"})}
            << "1 transaction \u00B7 \u2212\u20B9300.00 invested"
            << "\u20B90.00" << false;
    }

    void dayTotals()
    {
        QFETCH(QList<Transaction>, day);
        QFETCH(QString, detail);
        QFETCH(QString, net);
        QFETCH(bool, spending);
        const DayTotalTexts texts = dayTotalTexts(day, QStringLiteral("INR"), friday());
        QCOMPARE(texts.detail, detail);
        QCOMPARE(texts.net, net);
        QCOMPARE(texts.spending, spending);
    }

    // A part appears in the line only if it has something to tell: income alone brings no "Spent",
    // and dollars alone leave just the count. A refund without an expense still makes a "Spent"
    // part, with a minus.
    void totalsLines_data()
    {
        QTest::addColumn<QList<Transaction>>("shown");
        QTest::addColumn<QString>("line");
        const Transaction food = entry({.amount = 50000});
        const Transaction back = entry({.type = TransactionType::refund, .amount = 20000});
        const Transaction saved = entry({.amount = 100000, .category = "investments"});
        const Transaction pay = entry({.type = TransactionType::income, .amount = 100000, .category = "salary"});
        QTest::newRow("spent net of the refund")
            << QList<Transaction> {food, back} << "2 transactions \u00B7 Spent \u20B9300.00";
        QTest::newRow("and saved") << QList<Transaction> {food, back, saved}
                                   << "3 transactions \u00B7 Spent \u20B9300.00 \u00B7 Saved \u20B91,000.00";
        QTest::newRow("income alone") << QList<Transaction> {pay} << "1 transaction \u00B7 Income \u20B91,000.00";
        QTest::newRow("a refund alone is negative spending")
            << QList<Transaction> {back} << "1 transaction \u00B7 Spent \u2212\u20B9200.00";
        QTest::newRow("other currencies are counted, not summed")
            << QList<Transaction> {entry({.amount = 5000, .currency = "USD"})} << "1 transaction";
    }

    void totalsLines()
    {
        QFETCH(QList<Transaction>, shown);
        QFETCH(QString, line);
        // The summary spans all time, so the dates of the entries do not matter and the line
        // depends on amounts, types and categories only.
        const LedgerSummary summary = LedgerSummary::build(
            QStringLiteral("INR"), PeriodSelection(ReportPeriod::allTime).range(friday()), shown);
        QCOMPARE(totalsLine(int(shown.size()), summary, QStringLiteral("INR")), line);
    }

    void scopeAndChipTexts()
    {
        // One filter is changed step by step, so each expected text builds on the fields set
        // before it. The parts keep the order period, type, categories, query, and a part that is
        // not set drops out together with its separator.
        TransactionFilter filter;
        QCOMPARE(filterScopeText(filter), QStringLiteral("All time"));
        QCOMPARE(categoryFilterLabel(filter.categoryIds), QStringLiteral("All categories"));
        filter.period = PeriodSelection(ReportPeriod::thisMonth);
        filter.type = TransactionType::expense;
        filter.categoryIds = {QStringLiteral("food")};
        QCOMPARE(filterScopeText(filter), QStringLiteral("This month \u00B7 Expense \u00B7 Food & dining"));
        // A single category is named and several are only counted. The query is shown trimmed and
        // in quotes.
        filter.categoryIds.insert(QStringLiteral("groceries"));
        filter.query = QStringLiteral("  chai ");
        QCOMPARE(categoryFilterLabel(filter.categoryIds), QStringLiteral("2 categories"));
        QCOMPARE(
            filterScopeText(filter), QStringLiteral("This month \u00B7 Expense \u00B7 2 categories \u00B7 \"chai\""));
        filter.categoryIds.remove(QStringLiteral("food"));
        QCOMPARE(categoryFilterLabel(filter.categoryIds), QStringLiteral("Groceries"));
        filter.period = PeriodSelection::custom(QDate(2025, 3, 3), QDate(2025, 3, 9));
        filter.type = std::nullopt;
        filter.categoryIds.clear();
        filter.query.clear();
        // Days of the same month share one month and year: 3 to 9 March is written with "Mar 2025"
        // once.
        QCOMPARE(filterScopeText(filter), QStringLiteral("3 \u2013 9 Mar 2025"));
    }
};

QTEST_GUILESS_MAIN(TestTransactionList)

#include "test_transaction_list.moc"
