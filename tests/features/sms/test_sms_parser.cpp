/*
 * Feeds sample bank messages to SmsParser::parse and SmsParser::parseAll and compares the proposal
 * that comes back, or checks that none does. The larger checks are tables: Qt Test runs a slot
 * once for each row added by the slot of the same name ending in _data, and the slot fetches its
 * columns by name. Tables write "none" as an empty string or an invalid date, which the helpers at
 * the top turn into std::nullopt before comparing. Amounts are whole numbers of the currency's
 * smallest unit. The slots share no state, so one can be changed without touching the others.
 */
#include "base/calendar.h"
#include "features/sms/sms_parser.h"

#include <QTest>

using namespace tallyn;

namespace {

// An invalid QDate stands for "no date" in the tables and must become std::nullopt, because the
// parser reports a missing date that way. A valid one becomes the start of its day, so a clock
// time in a message, such as 14:22:10, is expected to have no effect.
std::optional<Instant> midnight(QDate date)
{
    if (!date.isValid())
        return std::nullopt;
    return Instant::fromDateTime(calendar::startOfDay(date));
}

// The second arm is wrapped in std::optional because both arms of ?: need a common type, and
// std::nullopt and QString have none.
std::optional<QString> optionalText(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// An empty name is caught here and never reaches transactionTypeFromName, so "no type" in a table
// does not depend on how that function treats an empty string.
std::optional<TransactionType> optionalType(const QString &name)
{
    return name.isEmpty() ? std::nullopt : transactionTypeFromName(name);
}

} // namespace

class TestSmsParser : public QObject {
    Q_OBJECT

private slots:
    // Messages as banks send them, and the proposal each gives. An empty
    // currency, type or date means none.
    void readsPayments_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("amountMinor");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("merchant");
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<QDate>("date");

        // The amount is in paise: 450.00 × 100 = 45000. The date is read day first, and its
        // two-digit year falls in this century, so 12-10-25 is 12 October 2025.
        QTest::newRow("upi debit to a payee")
            << "Rs.450.00 debited from A/c XX1234 to Swiggy on 12-10-25" << qint64(45000) << "INR"
            << "expense"
            << "Swiggy"
            << "food" << QDate(2025, 10, 12);
        // Two names could be the payee, "HDFC Bank" after "from" and "PAY @SWIGGY" after "to"; the
        // second is taken. Title case puts a capital only at the start of "PAY", so the letter
        // after the @ becomes small, and the food keyword is still found.
        QTest::newRow("upi sent: own bank passed over, payee in capitals")
            << "Sent Rs.1,250.75 from HDFC Bank A/C x1234 to PAY @SWIGGY on 05 Oct 2025. Ref 512345678901"
            << qint64(125075) << "INR"
            << "expense"
            << "Pay @swiggy"
            << "food" << QDate(2025, 10, 5);
        // Two amounts carry a currency word. The one after "Avl Lmt" is a limit and must not
        // replace 49.99. The payee loses its ".COM" before title case is applied.
        QTest::newRow("card spend in dollars, limit after it")
            << "USD 49.99 spent on HDFC Bank Credit Card XX5678 at NETFLIX.COM on 2025-10-05 14:22:10. Avl Lmt: USD "
               "1,200.00"
            << qint64(4999) << "USD"
            << "expense"
            << "Netflix"
            << "subscriptions" << QDate(2025, 10, 5);
        // The payee follows a transfer word and a hyphen here, not "from" or "at". "Salary" in the
        // next sentence gives the category, and the balance at the end, with its lakh grouping, is
        // left alone.
        QTest::newRow("neft salary")
            << "INR 45,000.00 credited to A/c XX9012 on 01-10-2025 by NEFT-ACME TECHNOLOGIES. Salary for Oct. Avl Bal "
               "INR 1,02,345.67"
            << qint64(4500000) << "INR"
            << "income"
            << "Acme Technologies"
            << "salary" << QDate(2025, 10, 1);
        // The text says "credited" too, which alone would make it income; "Refund" has to win over
        // it. A refund takes its category from the seller, as a purchase would.
        QTest::newRow("refund from a seller")
            << "Refund of Rs 1,299.00 from AMAZON SELLER SERVICES has been credited to your A/c XX4321 on 03-Oct-25"
            << qint64(129900) << "INR"
            << "refund"
            << "Amazon Seller Services"
            << "online_shopping" << QDate(2025, 10, 3);
        // "failed" drops an ordinary payment, but a reversal is money that did come back, so the
        // message stays. The long number after "ref" has no currency word and is not taken for the
        // amount.
        QTest::newRow("reversal that says failed")
            << "Reversal of INR 500.00 for failed UPI txn ref 512345678 credited to A/c XX4321" << qint64(50000)
            << "INR"
            << "refund"
            << ""
            << "other" << QDate();
        QTest::newRow("atm withdrawal")
            << "Rs 2,000 withdrawn at ATM MG ROAD on 07/10/2025 from A/c XX1111. Avl bal Rs 12,345.50" << qint64(200000)
            << "INR"
            << "expense"
            << "Atm Mg Road"
            << "other" << QDate(2025, 10, 7);
        // The currency may stand after the number as well as before it. The card digits 4321 come
        // later without a currency word and do not count as an amount.
        QTest::newRow("euros after the number")
            << "You spent 23.50 EUR at Cafe de Flore with card ending 4321 on 2025-09-28" << qint64(2350) << "EUR"
            << "expense"
            << "Cafe de Flore"
            << "food" << QDate(2025, 9, 28);
        QTest::newRow("pounds paid via card") << "£12.99 paid to Spotify UK via card XX8765" << qint64(1299) << "GBP"
                                              << "expense"
                                              << "Spotify UK"
                                              << "subscriptions" << QDate();
        // The yen has no smaller unit, so the number is kept as it stands: 1,500 gives 1500 and
        // not 150000.
        QTest::newRow("yen have no minor units")
            << "¥1,500 spent at LAWSON TOKYO on 5 Oct 2025" << qint64(1500) << "JPY"
            << "expense"
            << "Lawson Tokyo"
            << "other" << QDate(2025, 10, 5);
        // 1,500.50 lies exactly between two whole yen and becomes 1501. Rounding half to even
        // would give 1500, so this row tells the two rules apart.
        QTest::newRow("yen round half away from zero") << "¥1,500.50 spent" << qint64(1501) << "JPY"
                                                       << "expense"
                                                       << ""
                                                       << "other" << QDate();
        // Naming an OTP is not enough to drop a message: this one is kept, while "123456 is your
        // one time password for the transaction of Rs 2,500" in the table of dropped messages is
        // not. A change to the password rule has to satisfy both.
        QTest::newRow("one-time password that names a payment")
            << "OTP 4821 for payment of Rs 250 at Zomato" << qint64(25000) << "INR"
            << "expense"
            << "Zomato"
            << "food" << QDate();
        // U+00A0 and the narrow U+202F must work as plain spaces at each place where a pattern
        // expects one: between currency and number, around the words and before the date.
        QTest::newRow("no-break spaces") << QStringLiteral(
            "Rs\u00A0450\u00A0debited\u202Fat\u00A0Swiggy\u00A0on\u202F12-10-25")
                                         << qint64(45000) << "INR"
                                         << "expense"
                                         << "Swiggy"
                                         << "food" << QDate(2025, 10, 12);
        // An amount that belongs to a balance word is passed over and the search goes on, so the
        // second amount is used: 250 × 100 = 25000.
        QTest::newRow("balance before the amount is skipped")
            << "Avl Bal Rs 5,000.00. Rs 250 debited" << qint64(25000) << "INR"
            << "expense"
            << ""
            << "other" << QDate();
        // Groups may hold two digits, as in 1,00,000.50. The commas are ignored, which leaves
        // 100000.50 and so 10000050 paise.
        QTest::newRow("lakh grouping") << "INR 1,00,000.50 credited" << qint64(10000050) << "INR"
                                       << "income"
                                       << ""
                                       << "other" << QDate();
        // Without a currency word the amount is still read, but the currency stays empty. It is
        // counted with two decimals, 1,250.75 giving 125075; SmsReview adjusts it later to the
        // currency of the wallet.
        QTest::newRow("bare amount after a type word") << "Account debited by 1,250.75" << qint64(125075) << ""
                                                       << "expense"
                                                       << ""
                                                       << "other" << QDate();
        QTest::newRow("payee starting like an account word") << "Rs 500 paid to Acme Traders" << qint64(50000) << "INR"
                                                             << "expense"
                                                             << ""
                                                             << "other" << QDate();
        QTest::newRow("interest") << "Rs 120 credited as interest" << qint64(12000) << "INR"
                                  << "income"
                                  << ""
                                  << "interest" << QDate();
        QTest::newRow("matured deposit") << "Rs 10,000 credited, FD matured" << qint64(1000000) << "INR"
                                         << "income"
                                         << ""
                                         << "investments" << QDate();
        // The same payee on an expense gives "food". For income the keyword map is not used, so
        // money from Swiggy is filed under "other".
        QTest::newRow("other income ignores the keyword map")
            << "Rs 2,500 received from Swiggy" << qint64(250000) << "INR"
            << "income"
            << "Swiggy"
            << "other" << QDate();
        // The order in which categories are tried decides, not the order of words in the text.
        // Moving a category in the parser can therefore change the result for a message that suits
        // several.
        QTest::newRow("earlier category wins") << "Rs 1,499 debited for Amazon Prime renewal" << qint64(149900) << "INR"
                                               << "expense"
                                               << ""
                                               << "online_shopping" << QDate();
        // Some keywords match inside a longer word, as in "Motorola" here. The next row shows the
        // other kind, which must stand as a word of its own; which kind a keyword is affects
        // messages like these two.
        QTest::newRow("plain keyword inside a word") << "Rs 15,999 spent at Motorola Store" << qint64(1599900) << "INR"
                                                     << "expense"
                                                     << "Motorola Store"
                                                     << "transport" << QDate();
        QTest::newRow("whole-word keyword not inside a word")
            << "Rs 300 paid at Steamboat Rides" << qint64(30000) << "INR"
            << "expense"
            << "Steamboat Rides"
            << "entertainment" << QDate();
        // A message with an amount but no word for its type is still a proposal. The type is left
        // empty instead of being guessed as an expense.
        QTest::newRow("no type word") << "INR 500 at Croma on 05-10-25" << qint64(50000) << "INR"
                                      << ""
                                      << "Croma"
                                      << "electronics" << QDate(2025, 10, 5);
        // No "at" or "to" leads to the payee here; it is the text between the time and "Avl Lmt".
        // "used for" is enough to make the message an expense.
        QTest::newRow("payee after the time")
            << "Card XX1234 used for Rs 799.00 on 05-Oct-25 18:45:12 DECATHLON SPORTS Avl Lmt Rs 20,000"
            << qint64(79900) << "INR"
            << "expense"
            << "Decathlon Sports"
            << "shopping" << QDate(2025, 10, 5);
        // Both "debited" and "credited" occur. The account was debited, so the type is expense,
        // and "credited" only marks RAHUL SHARMA as the one who got the money.
        QTest::newRow("payee credited after a semicolon")
            << "Rs 5,000.00 debited from A/c XX1234; RAHUL SHARMA credited. UPI Ref 512345678901" << qint64(500000)
            << "INR"
            << "expense"
            << "Rahul Sharma"
            << "other" << QDate();
        // The Info field has parts divided by slashes. The payee is the part after the reference
        // number, and it ends before the balance sentence.
        QTest::newRow("payee in upi info")
            << "Rs 350.00 debited from a/c **1234 on 05-10-25. Info: UPI/512345678901/Zepto Marketplace. Avl Bal Rs "
               "900.00"
            << qint64(35000) << "INR"
            << "expense"
            << "Zepto Marketplace"
            << "groceries" << QDate(2025, 10, 5);
        QTest::newRow("payee in plain info")
            << "Rs 99 debited from your account. Info: BIGBASKET ORDER 123" << qint64(9900) << "INR"
            << "expense"
            << "Bigbasket Order 123"
            << "groceries" << QDate();
        // Only a name written wholly in capitals is changed to title case. "BigBasket" in the next
        // row has small letters of its own and keeps its spelling.
        QTest::newRow("capitals become title case")
            << "Rs 100 paid to AMAZON PAY INDIA on 05-10-25" << qint64(10000) << "INR"
            << "expense"
            << "Amazon Pay India"
            << "online_shopping" << QDate(2025, 10, 5);
        QTest::newRow("mixed case stays") << "Rs 100 paid to BigBasket" << qint64(10000) << "INR"
                                          << "expense"
                                          << "BigBasket"
                                          << "groceries" << QDate();
        // The name has 7 × 10 = 70 characters; the first 60 are kept, which are six of the seven
        // repeats.
        QTest::newRow("long payee is cut to 60")
            << "Rs 100 paid to " + QString("Abcdefghij").repeated(7) << qint64(10000) << "INR"
            << "expense" << QString("Abcdefghij").repeated(6) << "other" << QDate();
        // The first number is above 9,223,372,036,854,775,807, the largest qint64. It must be
        // refused without wrapping round, and the search then goes on to the next amount, while
        // "debited" still gives the type.
        QTest::newRow("amount too large for 64 bits is skipped")
            << "Rs 99999999999999999999 debited, then Rs 250" << qint64(25000) << "INR"
            << "expense"
            << ""
            << "other" << QDate();
        // One million million fits into 64 bits even after × 100, so here the cap alone refuses
        // it.
        QTest::newRow("amount above the money cap is skipped")
            << "Rs 1,000,000,000,000 debited, then Rs 250" << qint64(25000) << "INR"
            << "expense"
            << ""
            << "other" << QDate();
        // The cap is on whole currency units, not on minor ones: 999,999,999,999 is accepted both
        // as rupees, where it becomes 99,999,999,999,900 paise, and as yen, where the number stays
        // the same.
        QTest::newRow("amount at the money cap") << "Rs 999,999,999,999 debited" << qint64(99'999'999'999'900) << "INR"
                                                 << "expense"
                                                 << ""
                                                 << "other" << QDate();
        QTest::newRow("yen at the money cap") << "¥999,999,999,999 spent" << qint64(999'999'999'999) << "JPY"
                                              << "expense"
                                              << ""
                                              << "other" << QDate();
    }
    void readsPayments()
    {
        QFETCH(QString, message);
        QFETCH(qint64, amountMinor);
        QFETCH(QString, currency);
        QFETCH(QString, type);
        QFETCH(QString, merchant);
        QFETCH(QString, categoryId);
        QFETCH(QDate, date);

        const std::optional<ParsedSms> parsed = SmsParser::parse(message);
        // QVERIFY leaves the slot when it fails, so the lines after it can use parsed without
        // looking into an empty optional.
        QVERIFY(parsed);
        // The samples have no white space at either end, so raw must equal the whole input, down
        // to the no-break spaces.
        QCOMPARE(parsed->raw, message);
        QCOMPARE(parsed->amountMinor, amountMinor);
        QCOMPARE(parsed->currency, optionalText(currency));
        QCOMPARE(parsed->type, optionalType(type));
        QCOMPARE(parsed->merchant, merchant);
        QCOMPARE(parsed->categoryId, categoryId);
        QCOMPARE(parsed->date, midnight(date));
    }

    void dropsWhatIsNoPayment_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("one-time password") << "Your OTP is 123456. Do not share it with anyone.";
        // This one has a valid amount and a shop, so the password wording itself has to drop it;
        // the row above would fail for want of an amount anyway.
        QTest::newRow("one-time password with an amount")
            << "123456 is your one time password for the transaction of Rs 2,500 at Amazon";
        QTest::newRow("declined") << "Your payment of Rs 1,200 at Zomato was declined";
        QTest::newRow("insufficient funds") << "Rs 1,200 could not be debited due to insufficient funds";
        QTest::newRow("pre-approved loan")
            << "Congratulations! You are pre-approved for a personal loan of Rs 5,00,000. Apply now";
        QTest::newRow("coupon") << "Use code FEAST50 to get Rs 150 off on Swiggy";
        QTest::newRow("card bill acknowledged") << "Thank you for your payment of Rs 8,000 towards your card XX3344";
        QTest::newRow("card bill received towards") << "Rs 8,000 received towards your credit card XX3344";
        // The decimal point must not count as the end of a sentence, or "Payment of" and
        // "received" would no longer be seen together and the bill would pass as income. The next
        // row checks the point after "Rs" in the same way.
        QTest::newRow("card bill with a decimal amount")
            << "Payment of Rs 12,500.00 received on your Credit Card XX3344";
        QTest::newRow("card bill with a point after rs") << "Payment of Rs.12,500 received on your Credit Card XX3344";
        QTest::newRow("bill reminder with the due amount")
            << "Amount due Rs 4,500 for Credit Card XX1234 on 20-10-2025";
        QTest::newRow("outstanding only") << "Total outstanding Rs 12,000 on your card";
        QTest::newRow("zero amount") << "USD 0.00 debited";
        // 0.40 yen rounds to 0, and a zero amount is no payment. The test for zero must therefore
        // look at the rounded value, not at the digits.
        QTest::newRow("yen below one") << "¥0.40 spent";
        QTest::newRow("no amount") << "Your KYC update is pending. Visit your branch.";
        // × 100 this is 9,223,372,036,854,775,808, exactly one more than a qint64 can hold. The
        // row ending in .07 below it gives the largest qint64, so it passes the overflow check and
        // only the cap stops it.
        QTest::newRow("only amount overflows") << "Rs 92233720368547758.08 debited";
        QTest::newRow("bare amount overflows") << "Debited by 92233720368547758.08";
        QTest::newRow("amount fits in 64 bits but passes the money cap") << "Rs 92233720368547758.07 debited";
        // In paise this is 99,999,999,999,901, one more than the highest accepted amount, so the
        // cap must be compared with the decimals included.
        QTest::newRow("a paisa above the money cap") << "Rs 999999999999.01 debited";
        QTest::newRow("yen above the money cap") << "¥1,000,000,000,000 spent";
        QTest::newRow("bare amount above the money cap") << "Debited by 1000000000000";
    }
    void dropsWhatIsNoPayment()
    {
        QFETCH(QString, message);
        QCOMPARE(SmsParser::parse(message), std::nullopt);
    }

    // A pasted text may hold an unpaired UTF-16 surrogate, in which PCRE2
    // matches nothing: it reads as U+FFFD and the messages around it stay.
    void readsAroundLoneSurrogates()
    {
        const QString lowAlone = QStringLiteral("Rs 5 paid to Swiggy\n\n") + QChar(0xDC00) + QStringLiteral(" hello");
        const QList<ParsedSms> all = SmsParser::parseAll(lowAlone);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].raw, QStringLiteral("Rs 5 paid to Swiggy"));
        QCOMPARE(all[0].amountMinor, 500);
        QCOMPARE(all[0].merchant, QStringLiteral("Swiggy"));

        const std::optional<ParsedSms> highAtEnd
            = SmsParser::parse(QStringLiteral("Rs 5 paid to Swiggy ") + QChar(0xD800));
        QVERIFY(highAtEnd);
        QCOMPARE(highAtEnd->amountMinor, 500);
        // The replaced character is not white space, so trimming stops at it and the space before
        // it stays in raw.
        QCOMPARE(highAtEnd->raw, QStringLiteral("Rs 5 paid to Swiggy \uFFFD"));

        // Proper pairs must pass through unchanged. Replacing each surrogate on its own would turn
        // this emoji into two U+FFFD.
        const QString emoji = QStringLiteral("Rs 5 paid to Swiggy \U0001F355");
        const std::optional<ParsedSms> pair = SmsParser::parse(emoji);
        QVERIFY(pair);
        QCOMPARE(pair->raw, emoji);
    }

    // Ignore-case as ECMAScript has it: the long s (U+017F) and the Kelvin
    // sign (U+212A) are no "s" and no "k", not even for [A-Za-z]. A zero
    // amount means the message is dropped.
    void foldsCaseOnlyAsEcmaScriptDoes_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("amountMinor");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("merchant");
        QTest::newRow("long s is no currency word, the sign after it is")
            << QStringLiteral("u\u017F$5 paid") << qint64(500) << "USD"
            << "";
        QTest::newRow("long s in rs") << QStringLiteral("R\u017F 500 debited") << qint64(0) << ""
                                      << "";
        // A real letter directly before a number keeps it from being read as an amount. The long s
        // must not count as such a letter, so 500 is still found; the next two rows do the same
        // with the Kelvin sign, before the number and after "rs".
        QTest::newRow("long s is no letter before an amount")
            << QStringLiteral("Paid \u017F500 rs") << qint64(50000) << "INR"
            << "";
        QTest::newRow("Kelvin sign is no letter before an amount")
            << QStringLiteral("Paid \u212A500 rs") << qint64(50000) << "INR"
            << "";
        QTest::newRow("Kelvin sign is no letter after a currency word")
            << QStringLiteral("Paid 500 rs\u212A") << qint64(50000) << "INR"
            << "";
        // If the long s folded to "s", this would be the balance word "Outstanding" and its amount
        // would be skipped. It does not, so Rs 12,000 is taken.
        QTest::newRow("long s in a balance word")
            << QStringLiteral("Out\u017Ftanding Rs 12,000 debited") << qint64(1200000) << "INR"
            << "";
        // A payee has to begin with a letter the pattern knows. The long s is none, so the message
        // stays but its payee is empty.
        QTest::newRow("payee beginning with a long s")
            << QStringLiteral("Rs 5 paid to \u017Fwiggy") << qint64(500) << "INR"
            << "";
        QTest::newRow("payee beginning with a Kelvin sign")
            << QStringLiteral("Rs 5 paid to \u212Afc") << qint64(500) << "INR"
            << "";
        QTest::newRow("capitals still fold") << QStringLiteral("RS 5 PAID TO SWIGGY") << qint64(500) << "INR"
                                             << "Swiggy";
    }
    void foldsCaseOnlyAsEcmaScriptDoes()
    {
        QFETCH(QString, message);
        QFETCH(qint64, amountMinor);
        QFETCH(QString, currency);
        QFETCH(QString, merchant);
        const std::optional<ParsedSms> parsed = SmsParser::parse(message);
        // Dropped rows end here, since there is no proposal whose other fields could be compared.
        if (amountMinor == 0) {
            QCOMPARE(parsed, std::nullopt);
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(parsed->amountMinor, amountMinor);
        QCOMPARE(parsed->currency, optionalText(currency));
        QCOMPARE(parsed->merchant, merchant);
    }

    // Bounded repeats count UTF-16 code units, as ECMAScript does: an emoji
    // is two of them. A zero amount means the message is dropped.
    void countsCodeUnitsInBoundedRepeats_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("amountMinor");
        QTest::addColumn<QString>("merchant");
        const QString smile = QStringLiteral("\U0001F600");
        const QString pizza = QStringLiteral("\U0001F355");
        // ": ", 16 units and " ": 19 units after the balance word.
        QTest::newRow("emoji reach past the balance window")
            << "Balance: " + smile.repeated(8) + " Rs 500 debited" << qint64(50000) << "";
        // Seven emoji make 2 + 14 + 1 = 17 units, which still ties the amount to "Balance".
        // Counted as whole characters, the eight in the row above would make only 11 and wrongly
        // fall inside too.
        QTest::newRow("emoji inside the balance window")
            << "Balance: " + smile.repeated(7) + " Rs 500 debited" << qint64(0) << "";
        // "rs 500 for " and 20 units: 31 between the words.
        QTest::newRow("emoji reach past the card-bill window")
            << "Payment of Rs 500 for " + smile.repeated(10) + " received" << qint64(50000) << "";
        // One emoji fewer is two units fewer, 29 instead of 31, and the message is recognised as a
        // card bill and dropped.
        QTest::newRow("emoji inside the card-bill window")
            << "Payment of Rs 500 for " + smile.repeated(9) + " received" << qint64(0) << "";
        // One optional character may stand between "one" and "time". The emoji takes two units, so
        // the password wording does not match and the payment is kept.
        QTest::newRow("an emoji is two characters for .?")
            << "Your one" + smile + "time code: Rs 500 at Zomato" << qint64(50000) << "Zomato";
        // 28 units after the first letter end inside the fourteenth emoji,
        // whose first half is left out.
        QTest::newRow("payee of an info field cut after 28 units")
            << "Rs 100 debited. Info: Ab" + pizza.repeated(14) + "cd" << qint64(10000) << "Ab" + pizza.repeated(13);
    }
    void countsCodeUnitsInBoundedRepeats()
    {
        QFETCH(QString, message);
        QFETCH(qint64, amountMinor);
        QFETCH(QString, merchant);
        const std::optional<ParsedSms> parsed = SmsParser::parse(message);
        if (amountMinor == 0) {
            QCOMPARE(parsed, std::nullopt);
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(parsed->amountMinor, amountMinor);
        // For the cut Info field, the 28 units after "A" are "b", 13 emoji with 26 units, and half
        // of the fourteenth. Leaving that half in would make an unpaired surrogate.
        QCOMPARE(parsed->merchant, merchant);
    }

    // A refund survives a failure word; an expense with one does not.
    void failureWordsDropOnlyNonRefunds()
    {
        QVERIFY(SmsParser::parse(u"Refund of Rs 200 for your failed order"));
        QVERIFY(!SmsParser::parse(u"Rs 200 debit declined at Zomato"));
    }

    // Each text is put after "Rs 100 debited on ", so a row without a date still gives a proposal.
    // A bad date must cost the date only, never the payment.
    void readsDates_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QDate>("date");
        QTest::newRow("iso") << "2025-10-05" << QDate(2025, 10, 5);
        QTest::newRow("day month name year") << "5 Oct 2025" << QDate(2025, 10, 5);
        QTest::newRow("capital month, short year") << "05-OCT-25" << QDate(2025, 10, 5);
        QTest::newRow("long month name and comma") << "5 October, 2025" << QDate(2025, 10, 5);
        // Numeric dates are read day first: 05/10 is 5 October, not 10 May.
        QTest::newRow("numeric day first") << "05/10/2025" << QDate(2025, 10, 5);
        QTest::newRow("dotted") << "05.10.25" << QDate(2025, 10, 5);
        QTest::newRow("year 99") << "05/10/99" << QDate(2099, 10, 5);
        // The value of the year decides, not how many digits it has: 099 is 99 and becomes 2099,
        // while 125 in the next row is not below 100 and is taken as the year 125.
        QTest::newRow("year 099") << "05/10/099" << QDate(2099, 10, 5);
        QTest::newRow("year 125") << "05/10/125" << QDate(125, 10, 5);
        QTest::newRow("leap day") << "29-02-2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "29-02-2025" << QDate();
        // The first text with the shape of a date is final. When it names no real day, the valid
        // 01-05-25 after it is not tried.
        QTest::newRow("31 April, later date ignored") << "31-04-25, booked 01-05-25" << QDate();
        // A month of 13 does not make the parser swap day and month; the date is simply left
        // empty.
        QTest::newRow("month 13") << "05/13/2025" << QDate();
        QTest::newRow("day 32") << "32-01-2025" << QDate();
        QTest::newRow("unknown month name") << "5 Dex 2025" << QDate();
        QTest::newRow("unknown month name, no fallback to later pattern") << "5 Dex 2025 and 5 Oct 2025" << QDate();
        // The forms are tried one after another over the whole text, the ISO form first, so it
        // wins wherever it stands.
        QTest::newRow("iso wins over an earlier numeric date") << "05/10/2025 value 2025-11-01" << QDate(2025, 11, 1);
        QTest::newRow("no year") << "5 Oct" << QDate();
    }
    void readsDates()
    {
        QFETCH(QString, written);
        QFETCH(QDate, date);
        const std::optional<ParsedSms> parsed = SmsParser::parse(QStringLiteral("Rs 100 debited on ") + written);
        QVERIFY(parsed);
        QCOMPARE(parsed->date, midnight(date));
    }

    void splitsMessagesAtBlankLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("raws");
        QTest::newRow("one blank line") << "Rs 100 debited at Zomato\n\nRs 200 spent at Uber"
                                        << QStringList {"Rs 100 debited at Zomato", "Rs 200 spent at Uber"};
        // A line holding only spaces, a tab, a carriage return or a no-break space counts as
        // blank, and the white space round each message is trimmed off.
        QTest::newRow("several blank lines with spaces")
            << QStringLiteral("  Rs 100 debited at Zomato \n \n\u00A0\n\t\r\n\n Rs 200 spent at Uber\n")
            << QStringList {"Rs 100 debited at Zomato", "Rs 200 spent at Uber"};
        // A single line break does not divide messages. The three lines are one proposal, although
        // two amounts stand in them.
        QTest::newRow("lines without a blank one are one message")
            << "Rs 100 debited\nat Zomato\nRs 200 spent" << QStringList {"Rs 100 debited\nat Zomato\nRs 200 spent"};
        QTest::newRow("others dropped, order kept")
            << "Rs 300 debited\n\nYour OTP is 1234\n\nRs 100 credited\n\n\n\nUse code X for Rs 50 off"
            << QStringList {"Rs 300 debited", "Rs 100 credited"};
        QTest::newRow("empty") << "" << QStringList {};
        QTest::newRow("only white space") << QStringLiteral("\n\n \u202F\n") << QStringList {};
    }
    void splitsMessagesAtBlankLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, raws);
        QStringList actual;
        for (const ParsedSms &parsed : SmsParser::parseAll(text))
            actual << parsed.raw;
        QCOMPARE(actual, raws);
    }

    void parseAllGivesWhatParseGives()
    {
        const QString first = QStringLiteral("Rs.450.00 debited from A/c XX1234 to Swiggy on 12-10-25");
        const QString second = QStringLiteral("INR 1,00,000.50 credited");
        const QList<ParsedSms> all = SmsParser::parseAll(first + QStringLiteral("\n\n") + second);
        QCOMPARE(all.size(), 2);
        // Comparing whole ParsedSms values also covers raw, so splitting must leave no trace of
        // the separator in either message.
        QCOMPARE(all[0], *SmsParser::parse(first));
        QCOMPARE(all[1], *SmsParser::parse(second));
    }

    // The white space of the message is folded only for reading: raw keeps
    // its inner line breaks and no-break spaces.
    void rawKeepsTheMessage()
    {
        const QString message = QStringLiteral("Rs\u00A0450 debited\nat Swiggy");
        const std::optional<ParsedSms> parsed
            = SmsParser::parse(QStringLiteral("\n  ") + message + QStringLiteral("\u202F\n"));
        QVERIFY(parsed);
        QCOMPARE(parsed->raw, message);
        // The payee is found across the line break, since "debited" and "at" are read as if a
        // space stood between them.
        QCOMPARE(parsed->merchant, QStringLiteral("Swiggy"));
    }
};

QTEST_GUILESS_MAIN(TestSmsParser)
#include "test_sms_parser.moc"
