/*
 * Takes parsed messages through SmsReview: prepare turns them into entries with suggestions drawn
 * from the store, calls such as setType and merchantTyped edit an entry, and add records the
 * ticked ones. A test that needs a store fills a StoreFixture, loads it and builds the review on
 * the store it gets, in that order. The current time is passed in as an argument, so expected
 * dates stay fixed. The last tests cover takeOutsideText, which shortens a long text to whole
 * messages, and leftOutNotice, which words what was left out.
 */
#include "base/calendar.h"
#include "features/sms/sms_parser.h"
#include "features/sms/sms_review.h"
#include "features/sms/sms_text_limit.h"
#include "ledger/finance_store.h"

#include "support/local_time.h"
#include "support/store_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Amounts are in minor units, so 45000 is Rs 450. Only the merchant is read as UTF-8; the other
// texts are taken as Latin-1 and should stay plain ASCII. Each record gets the same final time
// stamp, so tests cannot tell records apart by it.
Transaction stored(const char *id, const char *walletId, TransactionType type, qint64 amount, const char *category,
    const char *merchant, Instant when, const char *note = "", const char *currency = "INR")
{
    return Transaction(QString::fromLatin1(id), QString::fromLatin1(walletId), type, amount,
        QString::fromLatin1(currency), QString::fromLatin1(category), QString::fromUtf8(merchant), when,
        QString::fromLatin1(note), std::nullopt, at("2025-01-01T00:00:00Z"));
}

QStringList idsOf(const QList<Transaction> &list)
{
    QStringList ids;
    for (const Transaction &t : list)
        ids.append(t.id());
    return ids;
}

// Parsing and preparing go together here as they do for a pasted text, so these tests also depend
// on what SmsParser reads out of their messages.
QList<SmsEntry> prepareText(SmsReview &review, const QString &text, Instant now)
{
    return review.prepare(SmsParser::parseAll(text), now);
}

} // namespace

// Runs in Europe/Berlin: summer time starts on 30 March 2025 at 02:00.
class TestSmsReview : public QObject {
    Q_OBJECT

private slots:
    // The accepted samples have four or five digits; two and seven are refused. A refused number
    // gives no tail at all, not a shortened one.
    void accountTail_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tail");
        QTest::newRow("a/c with masked digits") << "Rs.450.00 debited from A/c XX1234 to Swiggy"
                                                << "1234";
        QTest::newRow("card ending in") << "Spent USD 12 on card ending in 9876 at Cafe"
                                        << "9876";
        // The digits count after a label such as "Acct no." too, without any masking, and the
        // later amount 500 is not mistaken for them.
        QTest::newRow("account number label") << "Acct no. 55123 credited with INR 500"
                                              << "55123";
        QTest::newRow("masked only") << "INR 200 debited from XX4321 for bill"
                                     << "4321";
        QTest::newRow("too few digits") << "A/c XX12 debited by Rs 5"
                                        << "";
        QTest::newRow("too many digits") << "A/c 1234567 debited by Rs 5"
                                         << "";
        QTest::newRow("none") << "Rs 500 paid to Cafe"
                              << "";
    }
    void accountTail()
    {
        QFETCH(QString, message);
        QFETCH(QString, tail);
        // An empty string in the table means no tail, and value_or maps the missing value to the
        // same thing.
        QCOMPARE(accountTailOf(message).value_or(QString()), tail);
    }

    void memorySuggestsTheCategoryAndTheName()
    {
        StoreFixture fixture;
        // The expense teaches that this payee belongs to groceries. The income record is there as
        // well to show that a store with mixed types does not disturb the match.
        fixture.store({wallet("w1")},
            {stored("t1", "w1", TransactionType::expense, 9900, "groceries", "SWIGGY INSTAMART", at(2025, 3, 1)),
                stored("t2", "w1", TransactionType::income, 500, "salary", "Acme", at(2025, 3, 2))});
        SmsReview review(fixture.load());
        const QList<SmsEntry> entries = prepareText(review,
            "Rs.450.00 debited from A/c XX1234 to Swiggy Instamart on 12-03-25\n\n"
            "Rs 20 debited to Tea Stall on 12-03-25",
            at(2025, 3, 14));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].categoryId, QStringLiteral("groceries"));
        // The lookup ignores case, and the entry then takes the stored spelling in capitals in
        // place of the parser's "Swiggy Instamart". That keeps one payee under one name.
        QCOMPARE(entries[0].merchant, QStringLiteral("SWIGGY INSTAMART"));
        QVERIFY(entries[0].learned);
        QCOMPARE(entries[0].accountTail.value_or(QString()), QStringLiteral("1234"));
        QCOMPARE(entries[1].merchant, QStringLiteral("Tea Stall"));
        // No record has this payee, so the name stays as the parser gave it and learned stays
        // false.
        QVERIFY(!entries[1].learned);
    }

    void walletForPrefersTheActiveWallet_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("wallet");
        // w2 also holds USD and comes earlier in the list, so w3 can only be the answer because it
        // is active.
        QTest::newRow("active has the currency") << "w3"
                                                 << "USD"
                                                 << "w3";
        // The active wallet holds INR and does not qualify. The search then follows the order of
        // the wallets, and w2 is the first with USD.
        QTest::newRow("else the first") << "w1"
                                        << "USD"
                                        << "w2";
        QTest::newRow("none of the currency") << "w1"
                                              << "EUR"
                                              << "";
    }
    void walletForPrefersTheActiveWallet()
    {
        QFETCH(QString, active);
        QFETCH(QString, currency);
        QFETCH(QString, wallet);
        StoreFixture fixture;
        // The test:: is needed because QFETCH above declares a local variable called wallet, which
        // hides the helper function of the same name.
        fixture.store({test::wallet("w1", "Cash", "INR", 0), test::wallet("w2", "Travel", "USD", 1),
            test::wallet("w3", "Card", "USD", 2)});
        FinanceStore &store = fixture.load();
        store.setActiveWallet(active);
        const SmsReview review(store);
        const std::optional<Wallet> found = review.walletFor(currency);
        // A missing wallet is compared as an empty id, which is how the table writes it.
        QCOMPARE(found ? found->id() : QString(), wallet);
    }

    void duplicates_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("reason"); // -1: none
        QTest::addColumn<QString>("match");
        // Amount, payee and day all differ from t1, so only the reference can link the two. It is
        // stored in capitals and sent in small letters, so the comparison must ignore case. The
        // number in the reason column is the enum's value.
        QTest::newRow("reference in a note") << "Rs 75 debited to Bus Depot. UTR: abcd12345678" << 0 << "t1";
        // The message has no clock time and t2 was made at 20:00. They match because the calendar
        // day is compared, not the moment.
        QTest::newRow("same amount, payee and day") << "Rs 450 debited to Swiggy on 12-03-25" << 1 << "t2";
        QTest::newRow("another day") << "Rs 450 debited to Swiggy on 13-03-25" << -1 << "";
        // USD 450 is also 45000 minor units with the same payee and day as t2, but t2 is in the
        // INR wallet. The message goes to the USD wallet, where the only record has 999.
        QTest::newRow("another wallet's record") << "USD 450 debited to Swiggy on 12-03-25" << -1 << "";
    }
    void duplicates()
    {
        QFETCH(QString, message);
        QFETCH(int, reason);
        QFETCH(QString, match);
        StoreFixture fixture;
        fixture.store({wallet("w1"), wallet("w2", "Travel", "USD", 1)},
            {stored("t1", "w1", TransactionType::expense, 9, "transport", "Other", at(2025, 1, 5), "ref ABCD12345678"),
                stored("t2", "w1", TransactionType::expense, 45000, "food", "Swiggy", at(2025, 3, 12, 20, 0)),
                stored("t3", "w2", TransactionType::expense, 999, "food", "Swiggy", at(2025, 3, 12, 9, 0), "", "USD")});
        SmsReview review(fixture.load());
        const QList<SmsEntry> entries = prepareText(review, message, at(2025, 3, 14));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].duplicate.has_value(), reason >= 0);
        // A likely duplicate is still shown but starts unticked, so it is recorded only when the
        // user ticks it.
        QCOMPARE(entries[0].ticked, reason < 0);
        if (entries[0].duplicate) {
            QCOMPARE(int(entries[0].duplicate->reason), reason);
            QCOMPARE(entries[0].duplicate->match.id(), match);
        }
    }

    void repeatedMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entries");
        // The store holds no transactions here, so the second message is dropped because of the
        // first one in the same text.
        QTest::newRow("identical twice")
            << "Rs 450 debited to Swiggy on 12-03-25\n\nRs 450 debited to Swiggy on 12-03-25" << 1;
        // Two different references prove two payments, even if amount, payee and day are equal.
        // The reference has to be weighed before the other fields.
        QTest::newRow("other references")
            << "Rs 450 debited to Swiggy on 12-03-25 UTR 111122223333\n\nRs 450 debited to Swiggy on 12-03-25 UTR "
               "444455556666"
            << 2;
        // Same amount, payee and day: a refund is no repeat of the purchase.
        QTest::newRow("the purchase and its refund")
            << "Rs 450 debited to Swiggy on 12-03-25\n\nRefund of Rs 450 credited from Swiggy on 12-03-25" << 2;
        // Both are 45000 in minor units, so the currency must be part of the comparison.
        QTest::newRow("the same in another currency")
            << "Rs 450 debited to Swiggy on 12-03-25\n\nUSD 450 debited to Swiggy on 12-03-25" << 2;
    }
    void repeatedMessages()
    {
        QFETCH(QString, text);
        QFETCH(int, entries);
        StoreFixture fixture;
        fixture.store({wallet("w1")});
        SmsReview review(fixture.load());
        QCOMPARE(prepareText(review, text, at(2025, 3, 14)).size(), entries);
    }

    void refundOriginAcrossTheDay_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<Instant>("purchase");
        QTest::addColumn<bool>("found");
        const QString dated = "Refund of Rs 450 credited from Swiggy on 12-03-25";
        // The purchase at 15:00 is later than the 12:00 of now's clock. For a dated refund the
        // whole of its day counts, up to the 23:59 in the next row.
        QTest::newRow("dated, earlier that day") << dated << at(2025, 3, 12, 15, 0) << true;
        QTest::newRow("dated, late that evening") << dated << at(2025, 3, 12, 23, 59) << true;
        QTest::newRow("dated, the next day") << dated << at(2025, 3, 13, 0, 1) << false;
        // 30 days before 12 March 2025 is 10 February, as that February has 28 days. Its very
        // first minute still counts; the day before it does not, whatever the hour.
        QTest::newRow("dated, 30 days before") << dated << at(2025, 2, 10, 0, 0) << true;
        QTest::newRow("dated, 31 days before") << dated << at(2025, 2, 9, 12, 0) << false;
        const QString undated = "Refund of Rs 450 credited from Swiggy";
        // Without a date the refund is placed at now, 14 March 12:00. A purchase at 11:00 can be
        // its origin and one at 13:00 cannot.
        QTest::newRow("undated, before now") << undated << at(2025, 3, 14, 11, 0) << true;
        QTest::newRow("undated, after now") << undated << at(2025, 3, 14, 13, 0) << false;
    }
    void refundOriginAcrossTheDay()
    {
        QFETCH(QString, message);
        QFETCH(Instant, purchase);
        QFETCH(bool, found);
        StoreFixture fixture;
        fixture.store(
            {wallet("w1")}, {stored("t1", "w1", TransactionType::expense, 45000, "food", "Swiggy", purchase)});
        SmsReview review(fixture.load());
        const QList<SmsEntry> entries = prepareText(review, message, at(2025, 3, 14, 12, 0));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].type, TransactionType::refund);
        QCOMPARE(entries[0].refundOrigin.has_value(), found);
    }

    void refundTakesThePayeeAndCategoryOfItsOrigin()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1")},
            {stored("t1", "w1", TransactionType::expense, 45000, "shopping", "Mega Store", at(2025, 3, 10, 18, 30))});
        SmsReview review(fixture.load());
        // The message names no payee, so the origin is found by amount and time alone. Payee and
        // category are then copied from it.
        const QList<SmsEntry> entries
            = prepareText(review, "Refund of Rs 450 credited to your a/c", at(2025, 3, 14, 12, 0));
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries[0].refundOrigin);
        QCOMPARE(entries[0].merchant, QStringLiteral("Mega Store"));
        QCOMPARE(entries[0].categoryId, QStringLiteral("shopping"));
        // The note names the origin with its day, 10 March, and not the day of the refund.
        QCOMPARE(SmsReview::noteFor(entries[0]), QStringLiteral("From message · refund of Mega Store on Mar 10"));
    }

    void amountWithoutCurrencyWordTakesTheWalletsDecimals_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("amount"); // -1: dropped
        QTest::newRow("rupees stay") << "INR"
                                     << "Account debited by 1,250.75" << qint64(125075);
        // The parser counts 1,250.50 as 125050 with two decimals. For a yen wallet that is divided
        // by 100, and 1250.5 rounds up to 1251; 1250.49 in the next row rounds down.
        QTest::newRow("yen, half up") << "JPY"
                                      << "Account debited by 1,250.50" << qint64(1251);
        QTest::newRow("yen, down") << "JPY"
                                   << "Account debited by 1,250.49" << qint64(1250);
        // 0.40 becomes 0 yen, and an entry without an amount is left out altogether, which the
        // table writes as -1.
        QTest::newRow("yen, rounds to 0") << "JPY"
                                          << "Account debited by 0.40" << qint64(-1);
        // "Rs" fixes the currency, so the amount keeps its two decimals although the only wallet
        // is in yen.
        QTest::newRow("a currency word keeps its amount") << "JPY"
                                                          << "Account debited by Rs 12.50" << qint64(1250);
    }
    void amountWithoutCurrencyWordTakesTheWalletsDecimals()
    {
        QFETCH(QString, currency);
        QFETCH(QString, message);
        QFETCH(qint64, amount);
        StoreFixture fixture;
        // The byte array made by toLatin1() lives until the end of this statement, so its pointer
        // must not be kept beyond it.
        fixture.store({wallet("w1", "Main", currency.toLatin1().constData())},
            {stored("t1", "w1", TransactionType::expense, 1251, "food", "", at(2025, 3, 14, 9, 0), "", "JPY")});
        SmsReview review(fixture.load());
        const QList<SmsEntry> entries = prepareText(review, message, at(2025, 3, 20));
        // The size is checked first, so entries[0] is read only in rows where an entry exists.
        QCOMPARE(entries.size(), amount < 0 ? 0 : 1);
        if (amount >= 0)
            QCOMPARE(entries[0].amountMinor, amount);
    }

    void rescaledAmountIsSearchedAndRecorded()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1", "Yen", "JPY")},
            {stored("t1", "w1", TransactionType::expense, 1251, "food", "", at(2025, 3, 14, 9, 0), "", "JPY")});
        FinanceStore &store = fixture.load();
        SmsReview review(store);
        // Only the rescaled 1251 equals the stored amount. Searching for duplicates with the
        // parser's 125050 would find nothing, so the rescaling has to come first.
        QList<SmsEntry> entries = prepareText(review, "Account debited by 1,250.50", at(2025, 3, 14, 12, 0));
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries[0].duplicate);
        // The entry was found to be a duplicate and so came unticked; without this line add would
        // skip it.
        entries[0].ticked = true;
        QCOMPARE(review.add(entries, local(2025, 3, 14, 12, 0)), 1);
        QCOMPARE(store.transactions().first().amountMinor(), 1251);
        QCOMPARE(store.transactions().first().currency(), QStringLiteral("JPY"));
    }

    void whenOf_data()
    {
        QTest::addColumn<QDate>("messageDate");
        QTest::addColumn<QDateTime>("chosen");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("when");
        // The 17 seconds show the difference between the cases: an undated entry keeps them, a
        // dated one takes only hour and minute and gets 14:45:00.
        const QDateTime now = local(2025, 3, 14, 14, 45).addSecs(17);
        QTest::newRow("undated: now") << QDate() << QDateTime() << now << now;
        QTest::newRow("dated: that day at now's hour and minute")
            << QDate(2025, 3, 12) << QDateTime() << now << local(2025, 3, 12, 14, 45);
        QTest::newRow("chosen wins") << QDate(2025, 3, 12) << local(2025, 3, 1, 8, 5) << now << local(2025, 3, 1, 8, 5);
        // On that day the clock jumps from 02:00 to 03:00, so 02:30 does not exist. The result is
        // 03:00, the end of the gap, and not 03:30.
        QTest::newRow("a daylight-saving gap moves forward")
            << QDate(2025, 3, 30) << QDateTime() << local(2025, 3, 14, 2, 30) << local(2025, 3, 30, 3, 0);
    }
    void whenOf()
    {
        QFETCH(QDate, messageDate);
        QFETCH(QDateTime, chosen);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, when);
        SmsEntry entry;
        // The entry is built by hand, with the date as the start of its day, which is how the
        // parser gives it. whenOf is static and needs no store.
        if (messageDate.isValid())
            entry.sms.date = Instant::fromDateTime(calendar::startOfDay(messageDate));
        if (chosen.isValid())
            entry.chosenDate = chosen;
        QCOMPARE(SmsReview::whenOf(entry, now), when);
    }

    void typeRule_data()
    {
        // The types are numbers here: 0 is expense, 1 income and 2 refund. Each entry begins as
        // income with learned set, so a row shows what the change of type does to both category
        // and flag.
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("newType");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("learnedAfter");
        // Salary does not suit an expense, so the category falls back to "other". The suggestion
        // is gone with it, and learned must be cleared.
        QTest::newRow("salary to expense") << "salary" << false << 0 << "other" << false;
        QTest::newRow("investments suit every type") << "investments" << false << 0 << "investments" << true;
        // Refunds share the categories of spending, so "food" stays, and so does the learned flag.
        QTest::newRow("food to refund stays") << "food" << false << 2 << "food" << true;
        QTest::newRow("food to income") << "food" << false << 1 << "other" << false;
        // A category the user picked is never replaced, even where the rule would refuse it.
        QTest::newRow("chosen by the user") << "salary" << true << 0 << "salary" << true;
    }
    void typeRule()
    {
        QFETCH(QString, category);
        QFETCH(bool, chosen);
        QFETCH(int, newType);
        QFETCH(QString, after);
        QFETCH(bool, learnedAfter);
        SmsEntry entry;
        entry.type = TransactionType::income;
        entry.categoryId = category;
        entry.learned = true;
        entry.categoryChosen = chosen;
        SmsReview::setType(entry, TransactionType(newType));
        QCOMPARE(int(entry.type), newType);
        QCOMPARE(entry.categoryId, after);
        QCOMPARE(entry.learned, learnedAfter);
    }

    void merchantTypedFollowsTheMemory()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1")},
            {stored("t1", "w1", TransactionType::expense, 100, "books", "Book Depot", at(2025, 3, 1)),
                stored("t2", "w1", TransactionType::income, 100, "salary", "Acme Corp", at(2025, 3, 1))});
        SmsReview review(fixture.load());
        QList<SmsEntry> entries = prepareText(review, "Rs 120 debited to Metro Cafe", at(2025, 3, 14));
        QCOMPARE(entries.size(), 1);
        // The reference points into the list and holds only as long as entries is not resized or
        // copied over.
        SmsEntry &entry = entries[0];
        QCOMPARE(entry.categoryId, QStringLiteral("food"));

        review.merchantTyped(entry, "  book depot ");
        // The typed name is trimmed but keeps the user's small letters, unlike in prepare, where
        // the stored spelling takes over. The lookup still finds "Book Depot".
        QCOMPARE(entry.merchant, QStringLiteral("book depot"));
        QVERIFY(entry.merchantEdited);
        QCOMPARE(entry.categoryId, QStringLiteral("books"));
        QVERIFY(entry.learned);

        // Acme Corp is known for income only.
        review.merchantTyped(entry, "Acme Corp");
        // The entry is an expense, so the income record does not apply. The category goes back to
        // the "food" that came from the message, not to the "books" of the previous name.
        QCOMPARE(entry.categoryId, QStringLiteral("food"));
        QVERIFY(!entry.learned);

        SmsReview::chooseCategory(entry, "travel");
        review.merchantTyped(entry, "Book Depot");
        // Once a category is chosen, typing a known payee changes only the name. Without that rule
        // this call would bring back "books".
        QCOMPARE(entry.categoryId, QStringLiteral("travel"));
        QVERIFY(!entry.learned);
    }

    void addMakesOneCommitWithOneStamp()
    {
        StoreFixture fixture("2025-03-14T11:00:00Z");
        fixture.store({wallet("w1"), wallet("w2", "Travel", "USD", 1)});
        FinanceStore &store = fixture.load();
        SmsReview review(store);
        QList<SmsEntry> entries = prepareText(review,
            "Rs 450 debited to Swiggy on 12-03-25 UTR abcd12345678\n\n"
            "Rs 10,000 credited. Salary for March\n\n"
            "USD 12.50 spent at Cafe Nero\n\n"
            "Rs 99 debited to Zomato",
            at(2025, 3, 14, 12, 0));
        QCOMPARE(entries.size(), 4);
        entries[3].ticked = false;
        // A spending category on an income the user did not choose is recorded as "other".
        entries[1].categoryId = QStringLiteral("food");
        // Four entries, one of them unticked, give 3. The time passed here is 12:07, not the 12:00
        // given to prepare, which lets the checks below show which of the two is used.
        QCOMPARE(review.add(entries, local(2025, 3, 14, 12, 7)), 3);
        // All three records must be written in a single commit, so they are stored together or not
        // at all, and the hook runs once.
        QCOMPARE(fixture.commitsSinceLastAsked(), 1);
        QCOMPARE(fixture.hookCalls, 1);

        const QList<Transaction> all = store.allTransactions();
        QCOMPARE(all.size(), 3);
        for (const Transaction &t : all) {
            QCOMPARE(t.updatedAt(), all.first().updatedAt());
            QVERIFY(!t.createdAt());
        }
        // Returns a copy, so the result does not depend on the list. qFatal ends the program,
        // which is why no value follows it.
        const auto byMerchant = [&all](const QString &merchant) {
            for (const Transaction &t : all) {
                if (t.merchant() == merchant)
                    return t;
            }
            qFatal("no such transaction");
        };
        const Transaction swiggy = byMerchant("Swiggy");
        QCOMPARE(swiggy.walletId(), QStringLiteral("w1"));
        // The reference goes into the note in capitals, the form in which a later message is
        // compared with it.
        QCOMPARE(swiggy.note(), QStringLiteral("From message · ref ABCD12345678"));
        // The day comes from the message and the clock time from the call to add.
        QCOMPARE(swiggy.occurredAt(), at(2025, 3, 12, 12, 7));
        QCOMPARE(swiggy.categoryId(), QStringLiteral("food"));
        // This message names no payee, so it is the one record with an empty merchant.
        const Transaction salary = byMerchant("");
        QCOMPARE(salary.type(), TransactionType::income);
        QCOMPARE(salary.categoryId(), QStringLiteral("other"));
        QCOMPARE(salary.note(), QStringLiteral("From message"));
        QCOMPARE(salary.occurredAt(), at(2025, 3, 14, 12, 7));
        const Transaction cafe = byMerchant("Cafe Nero");
        QCOMPARE(cafe.walletId(), QStringLiteral("w2"));
        QCOMPARE(cafe.currency(), QStringLiteral("USD"));
        QCOMPARE(cafe.amountMinor(), 1250);
    }

    void categoryRule_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("recorded");
        // Numbers stand for types as in the typeRule table. The rule is applied once more when
        // recording, so an entry whose fields do not fit together cannot reach the store that way.
        QTest::newRow("expense keeps no income category") << 0 << "salary" << false << "other";
        QTest::newRow("income keeps investments") << 1 << "investments" << false << "investments";
        QTest::newRow("income keeps salary") << 1 << "salary" << false << "salary";
        QTest::newRow("refund keeps food") << 2 << "food" << false << "food";
        QTest::newRow("a chosen category stays") << 0 << "salary" << true << "salary";
    }
    void categoryRule()
    {
        QFETCH(int, type);
        QFETCH(QString, category);
        QFETCH(bool, chosen);
        QFETCH(QString, recorded);
        StoreFixture fixture;
        fixture.store({wallet("w1")});
        FinanceStore &store = fixture.load();
        SmsReview review(store);
        QList<SmsEntry> entries = prepareText(review, "Rs 450 debited to Swiggy", at(2025, 3, 14));
        // The fields are set directly, because setType would already correct the category and add
        // would have nothing left to do.
        entries[0].type = TransactionType(type);
        entries[0].categoryId = category;
        entries[0].categoryChosen = chosen;
        review.add(entries, local(2025, 3, 14));
        QCOMPARE(store.transactions().first().categoryId(), recorded);
    }

    void walletsPerCurrencyAndTheActiveWalletRestored()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1"), wallet("w2", "Travel", "USD", 1)});
        FinanceStore &store = fixture.load();
        store.setActiveWallet("w1");
        fixture.commitsSinceLastAsked();
        SmsReview review(store);
        // No wallet holds EUR, so the first EUR entry makes one and the second must use the same
        // wallet instead of making another.
        QList<SmsEntry> entries = prepareText(review,
            "EUR 5 spent at Bakery\n\nEUR 7 spent at Florist\n\nUSD 3 spent at Kiosk\n\nUSD 4 spent at Stand\n\n"
            "Rs 20 debited to Tea Stall",
            at(2025, 3, 14));
        QCOMPARE(entries.size(), 5);
        // The first USD entry asks for a new wallet, the second goes to the existing one.
        entries[2].walletChoice = newWalletChoice.toString();
        review.add(entries, local(2025, 3, 14));

        // Making wallets along the way must not leave the user in a different one afterwards.
        QCOMPARE(store.activeWalletId(), QStringLiteral("w1"));
        const QList<Wallet> wallets = store.wallets();
        QCOMPARE(wallets.size(), 4);
        QStringList names;
        for (const Wallet &w : wallets)
            names.append(w.name() + ":" + w.currency());
        // New wallets are named after their currency and come after the existing ones, in the
        // order in which the entries asked for them.
        QCOMPARE(names, (QStringList {"Cash:INR", "Travel:USD", "EUR:EUR", "USD:USD"}));
        const QString eur = wallets[2].id();
        const QString newUsd = wallets[3].id();
        QCOMPARE(store.transactionsOf(eur).size(), 2);
        QCOMPARE(store.transactionsOf(newUsd).size(), 1);
        QCOMPARE(store.transactionsOf(newUsd).first().merchant(), QStringLiteral("Kiosk"));
        QCOMPARE(store.transactionsOf("w2").first().merchant(), QStringLiteral("Stand"));
        QCOMPARE(store.transactionsOf("w1").first().merchant(), QStringLiteral("Tea Stall"));
    }

    void chosenWalletGoneFallsBackToTheCurrencysWallet()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1"), wallet("w2", "Savings", "INR", 1)});
        FinanceStore &store = fixture.load();
        SmsReview review(store);
        QList<SmsEntry> entries = prepareText(review, "Rs 20 debited to Tea Stall", at(2025, 3, 14));
        entries[0].walletChoice = QStringLiteral("w2");
        QCOMPARE(review.chosenWallet(entries[0])->id(), QStringLiteral("w2"));
        // The wallet disappears between the choice and add. The id stays in walletChoice but no
        // longer leads to a wallet, so add goes by the currency and uses w1.
        store.deleteWallet("w2");
        QVERIFY(!review.chosenWallet(entries[0]));
        review.add(entries, local(2025, 3, 14));
        QCOMPARE(idsOf(store.transactionsOf("w1")).size(), 1);
    }

    void unsupportedCurrencyIsSkipped()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1", "Odd", "XYZ")});
        FinanceStore &store = fixture.load();
        SmsReview review(store);
        QList<SmsEntry> entries
            = prepareText(review, "Account debited by 12.50\n\nRs 20 debited to Tea Stall", at(2025, 3, 14));
        QCOMPARE(entries.size(), 2);
        // The amount has no currency word, so it takes the wallet's XYZ and keeps two decimals.
        // The entry is prepared all the same and is only refused by add.
        QCOMPARE(entries[0].currency, QStringLiteral("XYZ"));
        QCOMPARE(entries[0].amountMinor, 1250);
        QCOMPARE(review.add(entries, local(2025, 3, 14)), 1);
        QCOMPARE(store.allTransactions().size(), 1);
        QCOMPARE(store.allTransactions().first().currency(), QStringLiteral("INR"));
        // The rupee entry cannot go into w1, whose currency is XYZ, yet w1 must still be the
        // active wallet at the end.
        QCOMPARE(store.activeWalletId(), QStringLiteral("w1"));
    }

    void nothingTickedAddsNothing()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1")});
        FinanceStore &store = fixture.load();
        SmsReview review(store);
        QList<SmsEntry> entries = prepareText(review, "Rs 20 debited to Tea Stall", at(2025, 3, 14));
        entries[0].ticked = false;
        QCOMPARE(review.add(entries, local(2025, 3, 14)), 0);
        // With nothing to record there must be no commit at all, not an empty one.
        QCOMPARE(fixture.commitsSinceLastAsked(), 0);
    }

    void outsideTextIsCutBetweenMessages()
    {
        const QString message = QStringLiteral("Rs 20 debited to Tea Stall ") + QString(1000, u'x');
        QString text;
        // The loop measures UTF-8 bytes, as the limit does. The extra 5000 make sure that several
        // messages of about 1,000 bytes lie past it.
        while (text.toUtf8().size() < outsideTextLimit + 5000)
            text += message + QStringLiteral("\n \n");
        const QString cut = takeOutsideText(text).kept;
        QVERIFY(cut.toUtf8().size() <= outsideTextLimit);
        // The kept text ends with the last letter of a message: neither half a message nor a
        // trailing separator is left.
        QVERIFY(cut.endsWith(u'x'));
        QVERIFY(text.startsWith(cut));
        // Guards against cutting too early. What is lost below the limit is less than two messages
        // long.
        QVERIFY(cut.size() > outsideTextLimit - 2 * message.size());

        QCOMPARE(takeOutsideText(QStringLiteral("short\n\ntext")).kept, QStringLiteral("short\n\ntext"));
        // One message longer than the limit leaves nothing to read.
        QCOMPARE(takeOutsideText(QString(outsideTextLimit + 1, u'y')).kept, QString());
        // Four bytes in UTF-8 for each pair: the limit counts bytes.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QString wide = QStringLiteral("Rs 1 paid\n\n");
        // A pair is two code units but four bytes, so this many units make more bytes than the
        // limit while their count stays well under it. A check of size() alone would let the text
        // through.
        while (wide.size() < outsideTextLimit / 2 + 100)
            wide += emoji;
        QCOMPARE(takeOutsideText(wide).kept, QStringLiteral("Rs 1 paid"));
    }

    // What was left out is told in messages: those read and those not.
    void leftOutTextIsCounted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<qsizetype>("kept");
        QTest::addColumn<qsizetype>("all");
        QTest::addColumn<QString>("notice");
        // 40 messages of 2,000 bytes fit; 60 do not.
        const QString message = QStringLiteral("Rs 20 debited to Tea Stall ") + QString(1971, u'x');
        // With its blank line each message takes 27 + 1971 + 2 = 2000 bytes. The text up to the
        // end of message 32 is 63,998 bytes and up to message 33 it is 65,998, so the limit lies
        // between them. Changing outsideTextLimit changes the 32 and the 28 below.
        QStringList sixty;
        for (int i = 0; i < 60; ++i)
            sixty.append(message);
        // A text within the limit is not counted, so both numbers stay 0, although it holds 30
        // messages.
        QTest::newRow("fits") << QStringList(sixty.mid(0, 30)).join(u"\n\n") << false << qsizetype(0) << qsizetype(0)
                              << QString();
        QTest::newRow("messages left out")
            << sixty.join(u"\n\n") << true << qsizetype(32) << qsizetype(60)
            << "This text is too long to read whole: Tallyn read its first 32 messages and left out the other 28. "
               "Paste those separately to add them.";
        // Several blank lines in a row divide messages only once. Counting the empty paragraphs
        // would give more than 60.
        QTest::newRow("blank paragraphs between")
            << sixty.join(u"\n \n\n\t\n") << true << qsizetype(32) << qsizetype(60)
            << "This text is too long to read whole: Tallyn read its first 32 messages and left out the other 28. "
               "Paste those separately to add them.";
        // The second message alone fills the limit, so only the first fits. The notice must change
        // its wording for one message.
        QTest::newRow("one read") << message + QStringLiteral("\n\n") + QString(outsideTextLimit, u'y') << true
                                  << qsizetype(1) << qsizetype(2)
                                  << "This text is too long to read whole: Tallyn read its first message and left "
                                     "out the other 1. Paste those separately to add them.";
        // The short second message would fit, but reading stops at the first one that does not.
        // Nothing is kept, and a different notice says so.
        QTest::newRow("first too long") << QString(outsideTextLimit + 1, u'y') + QStringLiteral("\n\nRs 5 paid") << true
                                        << qsizetype(0) << qsizetype(2)
                                        << "This text is too long to read: its first message alone is longer than "
                                           "Tallyn reads at once, so nothing was read.";
        // Past the limit only blank lines: no message is left out.
        QTest::newRow("blank tail") << message + QString(outsideTextLimit, u'\n') << false << qsizetype(1)
                                    << qsizetype(1) << QString();
    }

    void leftOutTextIsCounted()
    {
        QFETCH(QString, text);
        const OutsideText taken = takeOutsideText(text);
        // QTEST looks up the expected value in the named column itself, so these columns need no
        // QFETCH.
        QTEST(taken.cut, "cut");
        QTEST(taken.keptMessages, "kept");
        QTEST(taken.allMessages, "all");
        QTEST(leftOutNotice(taken), "notice");
        // Text is only ever cut from the end, so what is kept must be the unchanged beginning of
        // the input.
        QVERIFY(text.startsWith(taken.kept));
    }

    // A thousand and more are written with a separator.
    void largeCountsAreGrouped()
    {
        QString text;
        // Messages of about 15 bytes, up to twice the limit, make sure that well over a thousand
        // are kept and some are left out.
        for (int i = 0; text.size() < 2 * outsideTextLimit; ++i)
            text += QStringLiteral("Rs %1 paid\n\n").arg(i);
        const OutsideText taken = takeOutsideText(text);
        QVERIFY(taken.keptMessages > 1000);
        // The part after the separator is filled up to three digits: 4007 has to read "4,007", and
        // without the zeros the expected text would be "4,7".
        QVERIFY(leftOutNotice(taken).contains(QStringLiteral("first %1,%2 messages")
                                                  .arg(taken.keptMessages / 1000)
                                                  .arg(taken.keptMessages % 1000, 3, 10, QLatin1Char('0'))));
    }
};

// No window is needed, so a QCoreApplication is enough. The moc output is included after the
// class, which it needs to see in full.
QTEST_GUILESS_MAIN(TestSmsReview)

#include "test_sms_review.moc"
