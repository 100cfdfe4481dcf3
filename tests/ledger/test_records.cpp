/*
 * Pins down how wallets, transactions, budgets and goals are read from JSON, written back and
 * copied, together with the values worked out from them, such as budget ids, goal progress and
 * monthly savings. Four sample texts hold little more than the required keys; the table-driven
 * tests change one key of such a sample and read it again. decode and validJson pick the record
 * type by a kind string, so one test body can serve all four types. Several expected dates and
 * months hold just in the time zone named below.
 */
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "ledger/budget.h"
#include "ledger/goal.h"
#include "ledger/transaction.h"
#include "ledger/wallet.h"
#include "support/json_compare.h"

#include <QTest>

#include <limits>

using namespace tallyn;

// Runs in America/Santiago: for part of every day the local date and month
// differ from the UTC ones, and some days begin with a daylight-saving gap at
// midnight.
namespace {

// Dereferences the parsed optional unchecked, so iso must be a readable time; this is for literals
// in the tests, not for texts under test.
Instant at(const char *iso)
{
    return *Instant::parseIso(QString::fromLatin1(iso));
}

JsonObject object(const char *text)
{
    return json::parseObject(QByteArray(text));
}

// The samples leave out optional keys on purpose: the tests read defaults from them and add single
// keys to them. Adding an optional key here would change what the minimal records below are
// expected to hold.
const char *const validWallet = R"({"id":"w1","name":"Cash","currency":"INR"})";
const char *const validTransaction
    = R"({"id":"t1","walletId":"w1","type":"expense","amountMinor":1250,)"
      R"("currency":"INR","categoryId":"food","merchant":"Cafe","occurredAt":"2025-03-01T09:30:00.000Z"})";
// Has no id, because a budget's id is worked out from its other members.
const char *const validBudget = R"({"walletId":"w1","categoryId":"total","monthlyLimitMinor":500000,)"
                                R"("currency":"INR"})";
const char *const validGoal = R"({"id":"g1","walletId":"w1","name":"Bike","targetMinor":100000,"currency":"INR"})";

// Decodes the record of the given kind and answers it written back as JSON.
JsonObject decode(const QString &kind, const JsonObject &json)
{
    // Reading and writing back gives the four types one common result that can be compared. A kind
    // that matches none of the names is treated as a goal, so a misspelt kind in a data row would
    // silently test the wrong type.
    if (kind == u"wallet")
        return Wallet::fromJson(json).toJson();
    if (kind == u"transaction")
        return Transaction::fromJson(json).toJson();
    if (kind == u"budget")
        return Budget::fromJson(json).toJson();
    return Goal::fromJson(json).toJson();
}

JsonObject validJson(const QString &kind)
{
    // The names must be the same as in decode, or a sample would be handed to another type's
    // reader.
    if (kind == u"wallet")
        return object(validWallet);
    if (kind == u"transaction")
        return object(validTransaction);
    if (kind == u"budget")
        return object(validBudget);
    return object(validGoal);
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void walletJson()
    {
        // The update time has microseconds, which must survive both writing and reading; a time in
        // whole milliseconds is written with three digits instead, as the other tests show.
        const Wallet wallet("w1", "Travel card", "EUR", 3, 2, at("2025-03-01T09:30:00.123456Z"), true);
        const JsonValue expected
            = test::jsonFromText(R"({"id":"w1","name":"Travel card","currency":"EUR","color":3,"sortOrder":2,)"
                                 R"("updatedAt":"2025-03-01T09:30:00.123456Z","deleted":true})");
        TALLYN_COMPARE_JSON(JsonValue(wallet.toJson()), expected);
        QCOMPARE(Wallet::fromJson(wallet.toJson()), wallet);

        const Wallet minimal = Wallet::fromJson(object(validWallet));
        // A missing color or sortOrder reads as 0 and a missing deleted as false, but a missing
        // update time stays empty instead of becoming the epoch at this point.
        QCOMPARE(minimal, Wallet("w1", "Cash", "INR", 0, 0, std::nullopt, false));
        // Written with the epoch for a missing update time, so it reads back as the epoch.
        QCOMPARE(minimal.toJson()[u"updatedAt"], JsonValue(QStringLiteral("1970-01-01T00:00:00.000Z")));
        QCOMPARE(Wallet::fromJson(minimal.toJson()).updatedAt(), std::optional<Instant>(Instant()));
    }

    void transactionJson()
    {
        const Transaction full("t1", "w1", TransactionType::refund, 99900, "USD", "shopping",
            QStringLiteral("Café #42"), at("2025-03-01T09:30:00Z"), "returned \u20B9", at("2025-03-02T10:00:00Z"),
            at("2025-03-03T11:00:00Z"), true);
        const JsonValue expected = test::jsonFromText(
            R"({"id":"t1","walletId":"w1","type":"refund","amountMinor":99900,"currency":"USD",)"
            R"("categoryId":"shopping","merchant":"Café #42","occurredAt":"2025-03-01T09:30:00.000Z",)"
            R"("note":"returned \u20B9","createdAt":"2025-03-02T10:00:00.000Z",)"
            R"("updatedAt":"2025-03-03T11:00:00.000Z","deleted":true})");
        TALLYN_COMPARE_JSON(JsonValue(full.toJson()), expected);
        // Goes through real text with json::write and parseObject, so the escaping and encoding of
        // the non-ASCII merchant and note are covered too.
        QCOMPARE(Transaction::fromJson(json::parseObject(json::write(full.toJson()))), full);

        // Without creation and update times: null, and the occurrence time as update time.
        const Transaction minimal = Transaction::fromJson(object(validTransaction));
        QCOMPARE(minimal.note(), QString());
        QCOMPARE(minimal.createdAt(), std::nullopt);
        // The record itself keeps the update time empty; the occurrence time is filled in when it
        // is written.
        QCOMPARE(minimal.updatedAt(), std::nullopt);
        QVERIFY(!minimal.deleted());
        const JsonObject written = minimal.toJson();
        QVERIFY(written[u"createdAt"].isNull());
        QCOMPARE(written[u"updatedAt"], JsonValue(QStringLiteral("2025-03-01T09:30:00.000Z")));
        // One round trip therefore changes the record: its update time was empty before and is the
        // occurrence time afterwards. Comparing a record with its reread copy fails for this
        // reason when it had no update time.
        QCOMPARE(Transaction::fromJson(written).updatedAt(), std::optional<Instant>(at("2025-03-01T09:30:00Z")));
    }

    void transactionTimesReadAsUtc_data()
    {
        QTest::addColumn<QString>("occurredAt");
        QTest::addColumn<QString>("utc");
        QTest::newRow("utc") << "2025-03-01T09:30:00.000Z"
                             << "2025-03-01T09:30:00.000Z";
        // 15:00 less 5 hours 30 minutes is 09:30 UTC.
        QTest::newRow("offset") << "2025-03-01T15:00:00+05:30"
                                << "2025-03-01T09:30:00.000Z";
        // Santiago is three hours behind UTC on this date, so 06:30 local is 09:30 UTC. In another
        // zone the row would fail.
        QTest::newRow("no zone is local") << "2025-03-01T06:30:00"
                                          << "2025-03-01T09:30:00.000Z";
        // The last digit is one microsecond; a reader that kept milliseconds would lose it.
        QTest::newRow("microseconds") << "2025-03-01T09:30:00.000001Z"
                                      << "2025-03-01T09:30:00.000001Z";
    }
    void transactionTimesReadAsUtc()
    {
        QFETCH(QString, occurredAt);
        QFETCH(QString, utc);
        JsonObject json = object(validTransaction);
        json.insert(QStringLiteral("occurredAt"), occurredAt);
        // toIsoString writes UTC, so the comparison covers the instant and its written form,
        // whatever offset the input had.
        QCOMPARE(Transaction::fromJson(json).occurredAt().toIsoString(), utc);
    }

    void transactionCategoryIsCurrent_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        // Two stored ids are replaced by current ones while reading; the rows after them show that
        // other ids pass through unchanged, even one that isn't known.
        QTest::newRow("other income") << "other_income"
                                      << "other";
        QTest::newRow("investment income") << "investment_income"
                                           << "investments";
        QTest::newRow("salary") << "salary"
                                << "salary";
        QTest::newRow("unknown kept") << "crypto"
                                      << "crypto";
    }
    void transactionCategoryIsCurrent()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        JsonObject json = object(validTransaction);
        json.insert(QStringLiteral("categoryId"), stored);
        // The accessor already answers the current id, so code that uses the record needn't know
        // the old ones.
        QCOMPARE(Transaction::fromJson(json).categoryId(), read);
    }

    void optionalKeysAcceptNullAndIgnoreUnknownKeys_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::newRow("wallet color") << "wallet"
                                      << "color";
        QTest::newRow("wallet sortOrder") << "wallet"
                                          << "sortOrder";
        QTest::newRow("wallet updatedAt") << "wallet"
                                          << "updatedAt";
        QTest::newRow("wallet deleted") << "wallet"
                                        << "deleted";
        QTest::newRow("transaction note") << "transaction"
                                          << "note";
        QTest::newRow("transaction createdAt") << "transaction"
                                               << "createdAt";
        QTest::newRow("transaction updatedAt") << "transaction"
                                               << "updatedAt";
        QTest::newRow("transaction deleted") << "transaction"
                                             << "deleted";
        QTest::newRow("budget month") << "budget"
                                      << "month";
        QTest::newRow("budget updatedAt") << "budget"
                                          << "updatedAt";
        QTest::newRow("goal savedMinor") << "goal"
                                         << "savedMinor";
        QTest::newRow("goal targetDate") << "goal"
                                         << "targetDate";
        QTest::newRow("goal icon") << "goal"
                                   << "icon";
        QTest::newRow("goal deleted") << "goal"
                                      << "deleted";
    }
    void optionalKeysAcceptNullAndIgnoreUnknownKeys()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        JsonObject json = validJson(kind);
        // Taken before the key is added: this is the result for a record that lacks it, and null
        // must lead to exactly the same one.
        const JsonObject absent = decode(kind, json);
        json.insert(key, nullptr);
        // The value is itself an object, so the reader has to pass over nested content. As the
        // result is compared with one read without extra, the unknown key must not be written back
        // either.
        json.insert(QStringLiteral("extra"), JsonObject {{QStringLiteral("x"), 1.5}});
        TALLYN_COMPARE_JSON(JsonValue(decode(kind, json)), JsonValue(absent));
    }

    void invalidJsonFailsTheRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        // A null QByteArray() means that the key is left out; QByteArray("null") means that it is
        // present with the JSON value null. The two cases are told apart by isNull() in the test.
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("wallet without id") << "wallet"
                                           << "id" << QByteArray();
        QTest::newRow("wallet name null") << "wallet"
                                          << "name" << QByteArray("null");
        QTest::newRow("wallet name number") << "wallet"
                                            << "name" << QByteArray("3");
        // A whole number written as a real is still refused; the same goes for 1250.0 and 5e5
        // further down, although 5e5 equals the sample's limit of 500000.
        QTest::newRow("wallet color real") << "wallet"
                                           << "color" << QByteArray("1.0");
        QTest::newRow("wallet sortOrder text") << "wallet"
                                               << "sortOrder" << QByteArray(R"("2")");
        QTest::newRow("wallet updatedAt number") << "wallet"
                                                 << "updatedAt" << QByteArray("0");
        QTest::newRow("wallet updatedAt unreadable") << "wallet"
                                                     << "updatedAt" << QByteArray(R"("yesterday")");
        QTest::newRow("wallet deleted text") << "wallet"
                                             << "deleted" << QByteArray(R"("true")");
        QTest::newRow("transaction other type") << "transaction"
                                                << "type" << QByteArray(R"("transfer")");
        // Type names are matched with their case, so Expense isn't taken for expense.
        QTest::newRow("transaction type case") << "transaction"
                                               << "type" << QByteArray(R"("Expense")");
        QTest::newRow("transaction without amount") << "transaction"
                                                    << "amountMinor" << QByteArray();
        QTest::newRow("transaction amount real") << "transaction"
                                                 << "amountMinor" << QByteArray("1250.0");
        QTest::newRow("transaction amount text") << "transaction"
                                                 << "amountMinor" << QByteArray(R"("1250")");
        QTest::newRow("transaction without merchant") << "transaction"
                                                      << "merchant" << QByteArray();
        QTest::newRow("transaction without category") << "transaction"
                                                      << "categoryId" << QByteArray();
        QTest::newRow("transaction without occurredAt") << "transaction"
                                                        << "occurredAt" << QByteArray();
        // The text has the right form, but the day doesn't exist. It must be refused and not
        // rolled over into March.
        QTest::newRow("transaction occurredAt day 30 of February")
            << "transaction"
            << "occurredAt" << QByteArray(R"("2025-02-30T00:00:00Z")");
        QTest::newRow("transaction createdAt unreadable") << "transaction"
                                                          << "createdAt" << QByteArray(R"("2025-03-01 noon")");
        QTest::newRow("transaction note number") << "transaction"
                                                 << "note" << QByteArray("7");
        QTest::newRow("budget without limit") << "budget"
                                              << "monthlyLimitMinor" << QByteArray();
        QTest::newRow("budget limit real") << "budget"
                                           << "monthlyLimitMinor" << QByteArray("5e5");
        QTest::newRow("budget without currency") << "budget"
                                                 << "currency" << QByteArray();
        QTest::newRow("budget month number") << "budget"
                                             << "month" << QByteArray("202503");
        QTest::newRow("goal without target") << "goal"
                                             << "targetMinor" << QByteArray();
        QTest::newRow("goal saved real") << "goal"
                                         << "savedMinor" << QByteArray("2.5");
        QTest::newRow("goal icon text") << "goal"
                                        << "icon" << QByteArray(R"("3")");
        // A target date of the wrong JSON type fails the read, whereas text that is no date reads
        // as no date; see goalTargetDateReading.
        QTest::newRow("goal targetDate number") << "goal"
                                                << "targetDate" << QByteArray("20250630");
        // An update time is stricter than a target date: month 13 fails the read here, but leaves
        // a goal without a target date there.
        QTest::newRow("goal updatedAt unreadable") << "goal"
                                                   << "updatedAt" << QByteArray(R"("2025-13-01")");
    }
    void invalidJsonFailsTheRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        const JsonObject valid = validJson(kind);
        JsonObject json;
        // Copies the members except the one under test and adds that one afterwards. This works
        // alike for a key the sample has, such as name, and for one it lacks, such as color.
        for (const auto &[name, item] : valid.members()) {
            if (name != key)
                json.insert(name, item);
        }
        // With no value the key stays out. The values themselves are valid JSON, so parse succeeds
        // and the error has to come from the record's reader.
        if (!value.isNull())
            json.insert(key, json::parse(value));
        // Another exception type doesn't pass: callers can rely on JsonError for wrong types,
        // missing keys and unreadable times.
        QVERIFY_THROWS_EXCEPTION(JsonError, decode(kind, json));
    }

    void budgetJsonAndIdentity()
    {
        const Budget everyMonth = Budget::fromJson(object(validBudget));
        QCOMPARE(everyMonth.month(), std::nullopt);
        // The id is the wallet and the category joined by a colon; a budget for one month adds the
        // month, as in w1:food:2025-03 below. Two budgets for the same wallet, category and month
        // thus share an id.
        QCOMPARE(everyMonth.id(), QStringLiteral("w1:total"));
        QVERIFY(everyMonth.isTotal());
        // The expected object has no month member, which is how a budget for every month is
        // stored.
        TALLYN_COMPARE_JSON(JsonValue(everyMonth.toJson()),
            test::jsonFromText(R"({"id":"w1:total","walletId":"w1","categoryId":"total",)"
                               R"("monthlyLimitMinor":500000,"currency":"INR","updatedAt":"1970-01-01T00:00:00.000Z",)"
                               R"("deleted":false})"));

        // The day is dropped: 31 March gives the key 2025-03, as would any other day of that
        // month.
        const Budget march("w1", "food", 2000, "INR", Budget::monthKey(QDate(2025, 3, 31)), at("2025-03-05T08:00:00Z"));
        QCOMPARE(march.id(), QStringLiteral("w1:food:2025-03"));
        QVERIFY(!march.isTotal());
        const JsonValue expected = test::jsonFromText(R"({"id":"w1:food:2025-03","walletId":"w1","categoryId":"food",)"
                                                      R"("monthlyLimitMinor":2000,"currency":"INR","month":"2025-03",)"
                                                      R"("updatedAt":"2025-03-05T08:00:00.000Z","deleted":false})");
        TALLYN_COMPARE_JSON(JsonValue(march.toJson()), expected);
        QCOMPARE(Budget::fromJson(march.toJson()), march);

        // The written id is derived; a different one in the JSON is ignored.
        JsonObject json = march.toJson();
        json.insert(QStringLiteral("id"), QStringLiteral("something else"));
        QCOMPARE(Budget::fromJson(json).id(), QStringLiteral("w1:food:2025-03"));
    }

    void budgetMonthKey_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        // The year is padded to four digits, so for years up to 9999 the keys sort as text in the
        // order of their months.
        QTest::newRow("padded year") << QDate(987, 1, 5) << "0987-01";
        QTest::newRow("december") << QDate(2025, 12, 31) << "2025-12";
    }
    void budgetMonthKey()
    {
        QFETCH(QDate, date);
        QFETCH(QString, key);
        QCOMPARE(Budget::monthKey(date), key);
    }

    void goalJson()
    {
        // The early year checks that the target date is padded as well: 987 must be written as
        // 0987, or the text would not be in ISO form.
        const Goal goal("g1", "w1", "Trip", 500000, 125000, "EUR", QDate(987, 1, 5), 4, at("2025-03-01T00:00:00Z"));
        const JsonValue expected
            = test::jsonFromText(R"({"id":"g1","walletId":"w1","name":"Trip","targetMinor":500000,)"
                                 R"("savedMinor":125000,"currency":"EUR","targetDate":"0987-01-05","icon":4,)"
                                 R"("updatedAt":"2025-03-01T00:00:00.000Z","deleted":false})");
        TALLYN_COMPARE_JSON(JsonValue(goal.toJson()), expected);
        QCOMPARE(Goal::fromJson(goal.toJson()), goal);

        const Goal minimal = Goal::fromJson(object(validGoal));
        // Without the optional keys nothing is saved, the icon has its default and there is no
        // target date.
        QCOMPARE(minimal, Goal("g1", "w1", "Bike", 100000, 0, "INR"));
        QVERIFY(minimal.toJson()[u"targetDate"].isNull());
        QCOMPARE(minimal.toJson()[u"updatedAt"], JsonValue(QStringLiteral("1970-01-01T00:00:00.000Z")));
    }

    void goalTargetDateReading_data()
    {
        QTest::addColumn<QByteArray>("value");
        // An invalid QDate() stands for a goal without a target date.
        QTest::addColumn<QDate>("date");
        QTest::newRow("date") << QByteArray(R"("2025-06-30")") << QDate(2025, 6, 30);
        // A date that can't be read is dropped and the goal is kept; one bad date doesn't make the
        // goal unreadable.
        QTest::newRow("month 13, day 45") << QByteArray(R"("2025-13-45")") << QDate();
        QTest::newRow("a word") << QByteArray(R"("soon")") << QDate();
        QTest::newRow("empty") << QByteArray(R"("")") << QDate();
        QTest::newRow("null") << QByteArray("null") << QDate();
        // A zone or offset is kept as such: the date of that time in UTC.
        QTest::newRow("utc after local midnight") << QByteArray(R"("2025-07-01T02:00:00Z")") << QDate(2025, 7, 1);
        // 02:00 at +05:30 is 20:30 UTC on the day before, hence 30 June.
        QTest::newRow("offset") << QByteArray(R"("2025-07-01T02:00:00+05:30")") << QDate(2025, 6, 30);
        // Without a zone the date stays as written. This time is 03:30 UTC on 2 July, so a
        // conversion to UTC would move it a day on.
        QTest::newRow("local time") << QByteArray(R"("2025-07-01T23:30:00")") << QDate(2025, 7, 1);
        // Local midnight does not exist that day: the clocks jump from 00:00 to 01:00.
        QTest::newRow("midnight in a daylight-saving gap") << QByteArray(R"("2025-09-07")") << QDate(2025, 9, 7);
    }
    void goalTargetDateReading()
    {
        QFETCH(QByteArray, value);
        QFETCH(QDate, date);
        JsonObject json = object(validGoal);
        json.insert(QStringLiteral("targetDate"), json::parse(value));
        const Goal goal = Goal::fromJson(json);
        // A missing date becomes an invalid QDate, so both kinds of row can share one comparison.
        QCOMPARE(goal.targetDate().value_or(QDate()), date);
    }

    void goalProgress_data()
    {
        QTest::addColumn<qint64>("target");
        QTest::addColumn<qint64>("saved");
        QTest::addColumn<double>("progress");
        // A target of zero or less gives 0 and so never reaches the division.
        QTest::newRow("no target") << qint64(0) << qint64(50) << 0.0;
        QTest::newRow("negative target") << qint64(-10) << qint64(50) << 0.0;
        QTest::newRow("quarter") << qint64(1000) << qint64(250) << 0.25;
        // 150 of 100 would be 1.5 and -20 of 100 would be -0.2; the result is held between 0 and
        // 1, so a progress display needn't limit it again.
        QTest::newRow("over target") << qint64(100) << qint64(150) << 1.0;
        QTest::newRow("withdrawn below zero") << qint64(100) << qint64(-20) << 0.0;
    }
    void goalProgress()
    {
        QFETCH(qint64, target);
        QFETCH(qint64, saved);
        QFETCH(double, progress);
        QCOMPARE(Goal("g", "w", "n", target, saved, "INR").progress(), progress);
    }

    void goalMonths_data()
    {
        QTest::addColumn<QDate>("target");
        QTest::addColumn<qint64>("targetMinor");
        QTest::addColumn<qint64>("savedMinor");
        QTest::addColumn<QString>("now");
        QTest::addColumn<qint64>("monthsLeft");
        QTest::addColumn<qint64>("monthlyNeeded");
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        // The current and the target month both count: March to May is 5 - 3 + 1 = 3. Of 1000, 750
        // is still to be saved, which makes 250 a month.
        QTest::newRow("three months, exact")
            << QDate(2025, 5, 1) << qint64(1000) << qint64(250) << "2025-03-15T12:00:00Z" << qint64(3) << qint64(250);
        // 1000 / 3 is 333.33, rounded up to 334; with 333 a month the goal would end one unit
        // short. The day plays no part: 31 May gives three months, as 1 May does.
        QTest::newRow("three months, rounded up")
            << QDate(2025, 5, 31) << qint64(1000) << qint64(0) << "2025-03-15T12:00:00Z" << qint64(3) << qint64(334);
        QTest::newRow("this month") << QDate(2025, 3, 1) << qint64(1000) << qint64(1) << "2025-03-31T12:00:00Z"
                                    << qint64(1) << qint64(999);
        // June 2024 seen from March 2025 would give -9 + 1 = -8 months. The count never falls
        // below 1 in these rows, so the full remainder of 600 is due now.
        QTest::newRow("last year") << QDate(2024, 6, 1) << qint64(1000) << qint64(400) << "2025-03-15T12:00:00Z"
                                   << qint64(1) << qint64(600);
        // Years count as twelve months: 12 + (2 - 3) + 1 = 12, and 1200 / 12 = 100.
        QTest::newRow("across years") << QDate(2026, 2, 10) << qint64(1200) << qint64(0) << "2025-03-15T12:00:00Z"
                                      << qint64(12) << qint64(100);
        // 02:00 UTC on 1 March is still 28 February in Santiago: February counts too.
        QTest::newRow("local month of now")
            << QDate(2025, 3, 15) << qint64(1000) << qint64(0) << "2025-03-01T02:00:00Z" << qint64(2) << qint64(500);
        // Nothing is left to save, so monthlyNeeded answers no value, which the test turns into
        // -1. monthsLeft still counts the months.
        QTest::newRow("reached") << QDate(2025, 5, 1) << qint64(1000) << qint64(1000) << "2025-03-15T12:00:00Z"
                                 << qint64(3) << qint64(-1);
        // max - min is 2^64 - 1, twice what a qint64 can hold and one more. The difference must
        // not be taken in signed 64-bit arithmetic, and a result that is still too large is
        // limited to max.
        QTest::newRow("full range, one month")
            << QDate(2025, 3, 1) << max << min << "2025-03-15T12:00:00Z" << qint64(1) << max;
        // (2^64 - 1) / 3 is exactly 6148914691236517205, which fits. The limit may therefore be
        // applied only after the division; limiting the difference first would give about half of
        // this.
        QTest::newRow("full range, three months")
            << QDate(2025, 5, 1) << max << min << "2025-03-15T12:00:00Z" << qint64(3) << qint64(6148914691236517205);
    }
    void goalMonths()
    {
        QFETCH(QDate, target);
        QFETCH(qint64, targetMinor);
        QFETCH(qint64, savedMinor);
        QFETCH(QString, now);
        QFETCH(qint64, monthsLeft);
        QFETCH(qint64, monthlyNeeded);
        const Goal goal("g", "w", "n", targetMinor, savedMinor, "INR", target);
        const Instant nowInstant = *Instant::parseIso(now);
        QCOMPARE(goal.monthsLeft(nowInstant), std::optional<qint64>(monthsLeft));
        QCOMPARE(goal.monthlyNeeded(nowInstant).value_or(-1), monthlyNeeded);

        // The same amounts without a target date: there is no month to count to, so neither method
        // answers a value, however much is missing.
        const Goal undated("g", "w", "n", targetMinor, savedMinor, "INR");
        QCOMPARE(undated.monthsLeft(nowInstant), std::nullopt);
        QCOMPARE(undated.monthlyNeeded(nowInstant), std::nullopt);
    }

    void copiesKeepIdentity()
    {
        const Instant stamp = at("2025-04-01T00:00:00Z");

        const Wallet wallet("w1", "Cash", "INR", 1, 7, at("2025-01-01T00:00:00Z"));
        // Wallets and transactions take the new update time as a separate argument, so a change
        // can't be made without one. Members not named in the changes keep their values, here the
        // id, currency, color and sort order.
        const Wallet renamed = wallet.copyWith(stamp, {.name = QStringLiteral("Pocket"), .deleted = true});
        QCOMPARE(renamed, Wallet("w1", "Pocket", "INR", 1, 7, stamp, true));

        const Transaction transaction("t1", "w1", TransactionType::expense, 100, "INR", "food", "Cafe",
            at("2025-03-01T00:00:00Z"), "", at("2025-03-01T00:00:00Z"), at("2025-03-02T00:00:00Z"));
        // An empty merchant is a change like any other: the payee is erased, not left at Cafe. The
        // changes thus tell a member that isn't set from one set to an empty text.
        const Transaction edited = transaction.copyWith(
            stamp, {.type = TransactionType::refund, .amountMinor = 40, .merchant = QString(), .note = "half"});
        // The occurrence and creation times stay; just the update time moves to the stamp.
        QCOMPARE(edited,
            Transaction("t1", "w1", TransactionType::refund, 40, "INR", "food", "", at("2025-03-01T00:00:00Z"), "half",
                at("2025-03-01T00:00:00Z"), stamp));

        // The payee key is worked out with the record and follows its payee.
        const Transaction payee("t2", "w1", TransactionType::expense, 100, "INR", "food", "CITY CABS 3456 7890",
            at("2025-03-01T00:00:00Z"));
        // The key is in lower case and leaves out the digit groups, so payments to one payee with
        // differing numbers get the same key.
        QCOMPARE(payee.merchantKey(), QStringLiteral("city cabs"));
        QCOMPARE(payee.copyWith(stamp, {.note = "n"}).merchantKey(), QStringLiteral("city cabs"));
        // The accented letter is dropped, not turned into a plain e, and the space between the
        // words remains.
        QCOMPARE(payee.copyWith(stamp, {.merchant = QStringLiteral("Caf\u00e9 Nord")}).merchantKey(),
            QStringLiteral("caf nord"));
        QCOMPARE(edited.merchantKey(), QString());
        // The key isn't part of the JSON expected in transactionJson, so reading has to derive it
        // again from the merchant.
        QCOMPARE(Transaction::fromJson(payee.toJson()).merchantKey(), QStringLiteral("city cabs"));

        const Budget budget("w1", "food", 100, "INR", "2025-03", at("2025-03-01T00:00:00Z"));
        // Unlike a wallet, a budget takes its update time among the changes. Left out, the old
        // time stays, so a caller that wants the edit stamped must pass it, as the next check
        // does.
        QCOMPARE(budget.copyWith({.monthlyLimitMinor = 200}),
            Budget("w1", "food", 200, "INR", "2025-03", at("2025-03-01T00:00:00Z")));
        QCOMPARE(budget.copyWith({.currency = QStringLiteral("USD"), .deleted = true, .updatedAt = stamp}),
            Budget("w1", "food", 100, "USD", "2025-03", stamp, true));

        const Goal goal("g1", "w1", "Trip", 1000, 100, "INR", QDate(2025, 12, 1), 2, at("2025-03-01T00:00:00Z"));
        // Goals follow the same rule: without updatedAt in the changes the previous time is kept.
        QCOMPARE(goal.copyWith({.savedMinor = 300}),
            Goal("g1", "w1", "Trip", 1000, 300, "INR", QDate(2025, 12, 1), 2, at("2025-03-01T00:00:00Z")));
        QCOMPARE(goal.copyWith({.targetDate = QDate(2026, 1, 1), .updatedAt = stamp}).targetDate(),
            std::optional<QDate>(QDate(2026, 1, 1)));
        // Leaving targetDate out means keeping the date, so removing it needs a flag of its own.
        // The flag wins even when a new date is given along with it.
        QCOMPARE(goal.copyWith({.targetDate = QDate(2026, 1, 1), .clearTargetDate = true}).targetDate(), std::nullopt);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to follow
// because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
