/*
 * Feeds the same bytes to ledgerlists::decode and to a reference reader built here from
 * json::parseArray and Transaction::fromJson, then compares the outcomes. The short texts are
 * mostly edits of one sample record; the long ones come from an encoded synthetic ledger. orNone
 * turns a thrown error into an empty optional, so that a refusal can be compared like a result.
 * The rows don't state whether a text is valid, just that both sides must treat it alike. Qt Test
 * runs each _data function before the test of the same name and then repeats that test once per
 * row.
 */
#include "analytics/smart_capture.h"
#include "base/json/json_reader.h"
#include "ledger/ledger_lists.h"
#include "support/synthetic_ledger.h"

#include <QTest>

#include <functional>

using namespace tallyn;

// A stored transaction list is read straight from the parser while it is
// written as this system writes it, and through JSON values otherwise. Both
// readings must agree on every text: the same records, or both refusing it.
namespace {

// The general reading: JSON values, then each record's decoder.
QList<Transaction> readGenerally(const QByteArray &text)
{
    QList<Transaction> records;
    for (const JsonValue &element : json::parseArray(text)) {
        // This check makes an element such as [] a refusal of the whole list, instead of leaving
        // the outcome to what toObject() does with a value that is no object.
        if (!element.isObject())
            throw JsonError(QStringLiteral("not an object"));
        records.append(Transaction::fromJson(element.toObject()));
    }
    return records;
}

std::optional<QList<Transaction>> orNone(const std::function<QList<Transaction>()> &read)
{
    // The complete reading, toList() included, has to happen inside read(), since an exception
    // thrown later would escape. The message is dropped, so the two readings may fail for
    // differently worded reasons and still agree.
    try {
        return read();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The time stands in this text twice, first under occurredAt and then under updatedAt. Keep that
// order: the rows that edit the time rely on it.
const QByteArray written = R"({"id":"t1","walletId":"w1","type":"expense","amountMinor":1250,"currency":"INR",)"
                           R"("categoryId":"food","merchant":"Cafe","occurredAt":"2025-03-01T09:30:00.000Z",)"
                           R"("note":"","createdAt":null,"updatedAt":"2025-03-01T09:30:00.000Z","deleted":false})";

// The written record with one member's text replaced.
QByteArray with(const char *member, const char *replacement)
{
    QByteArray text = written;
    // indexOf finds the first match, and just that one is replaced, so with("09:30:00.000Z", ...)
    // changes occurredAt and leaves updatedAt as it was. The assertion stops a debug build when a
    // row names text the record doesn't hold.
    const qsizetype at = text.indexOf(member);
    Q_ASSERT(at >= 0);
    return text.replace(at, qsizetype(qstrlen(member)), replacement);
}

} // namespace

class TestLedgerLists : public QObject {
    Q_OBJECT

private slots:
    void bothReadingsAgree_data()
    {
        QTest::addColumn<QByteArray>("text");
        const auto list = [](const QByteArray &record) { return '[' + record + ']'; };
        QTest::newRow("empty") << QByteArray("[]");
        QTest::newRow("as written") << list(written);
        QTest::newRow("two records") << list(written + ',' + with(R"("t1")", R"("t2")"));
        QTest::newRow("microseconds") << list(with("09:30:00.000Z", "09:30:00.123456Z"));
        QTest::newRow("escapes") << list(with(R"("Cafe")", "\"Caf\\u00e9 \\\"Nord\\\"\\n\\\\\""));
        // Holds a two-byte and a four-byte UTF-8 sequence; the second becomes a surrogate pair in
        // a QString.
        QTest::newRow("text beyond ASCII") << list(with(R"("Cafe")", "\"Caf\xc3\xa9 \xf0\x9f\x8d\x95\""));
        QTest::newRow("retired category") << list(with(R"("food")", R"("investment_income")"));
        QTest::newRow("created and deleted")
            << list(with(R"("createdAt":null)", R"("createdAt":"2025-02-28T23:59:59.999Z")")
                        .replace("\"deleted\":false", "\"deleted\":true"));
        QTest::newRow("white space") << "[ " + QByteArray(written).replace(",", " ,\n ").replace(":", " : ") + " ]";
        QTest::newRow("keys in another order") << list(
            R"({"deleted":false,"note":"n","occurredAt":"2025-03-01T09:30:00.000Z","merchant":"Cafe",)"
            R"("categoryId":"food","currency":"INR","amountMinor":5,"type":"income","walletId":"w1","id":"t1"})");
        QTest::newRow("optional keys absent")
            << list(R"({"id":"t1","walletId":"w1","type":"refund","amountMinor":5,"currency":"INR",)"
                    R"("categoryId":"food","merchant":"","occurredAt":"2025-03-01T09:30:00.000Z"})");
        QTest::newRow("nulls") << list(
            with(R"("note":"")", R"("note":null)").replace("\"deleted\":false", "\"deleted\":null"));
        QTest::newRow("unknown key") << list(with(R"("deleted":false)", R"("deleted":false,"extra":{"a":[1,2.5]})"));
        // A reader that skips unknown keys must still check what it skips: tru is no JSON value.
        QTest::newRow("unknown key, broken value")
            << list(with(R"("deleted":false)", R"("deleted":false,"extra":tru)"));
        // This row and the next tell which of two values counts. A reading that judged the first
        // would refuse here and accept the next row; one that judges the last does the reverse, so
        // a difference between the readings shows.
        QTest::newRow("key twice, last valid") << list(with(R"("type":"expense")", R"("type":7,"type":"income")"));
        QTest::newRow("key twice, last invalid") << list(with(R"("type":"expense")", R"("type":"income","type":7)"));
        // 10:30 at +01:00 is 09:30 UTC, the same instant as in the sample record.
        QTest::newRow("time with an offset") << list(with("2025-03-01T09:30:00.000Z", "2025-03-01T10:30:00+01:00"));
        QTest::newRow("time without a fraction") << list(with("2025-03-01T09:30:00.000Z", "2025-03-01T09:30:00Z"));
        QTest::newRow("leap day") << list(with("2025-03-01T09:30:00.000Z", "2024-02-29T09:30:00.000Z"));
        // 2100 is divisible by 100 but not by 400, so it has no 29 February, unlike 2024 in the
        // row above.
        QTest::newRow("no leap day in 2100") << list(with("2025-03-01T09:30:00.000Z", "2100-02-29T09:30:00.000Z"));
        QTest::newRow("year 0") << list(with("2025-03-01T09:30:00.000Z", "0000-03-01T09:30:00.000Z"));
        QTest::newRow("hour 24") << list(with("2025-03-01T09:30:00.000Z", "2025-03-01T24:30:00.000Z"));
        QTest::newRow("amount negative") << list(with("1250", "-1250"));
        QTest::newRow("amount real") << list(with("1250", "1250.0"));
        // Numerically this is 1250 again, but it isn't written as a plain integer.
        QTest::newRow("amount with exponent") << list(with("1250", "125e1"));
        // One more than the largest qint64, 9223372036854775807, so a digit loop without an
        // overflow check would wrap round.
        QTest::newRow("amount beyond 64 bits") << list(with("1250", "9223372036854775808"));
        QTest::newRow("amount as text") << list(with("1250", R"("1250")"));
        QTest::newRow("unknown type") << list(with(R"("expense")", R"("transfer")"));
        QTest::newRow("merchant missing") << list(with(R"("merchant":"Cafe",)", ""));
        QTest::newRow("note a number") << list(with(R"("note":"")", R"("note":7)"));
        QTest::newRow("deleted as text") << list(with(R"("deleted":false)", R"("deleted":"false")"));
        QTest::newRow("raw control character") << list(with(R"("Cafe")", "\"Ca\tfe\""));
        QTest::newRow("invalid UTF-8") << list(with(R"("Cafe")", "\"Caf\xff\""));
        QTest::newRow("bad escape") << list(with(R"("Cafe")", R"("Caf\x")"));
        QTest::newRow("element not an object") << list(written + ",[]");
        QTest::newRow("not an array") << written;
        QTest::newRow("text after the array") << list(written) + "x";
        // Drops the last three characters, e}], so the text ends inside the word false.
        QTest::newRow("cut short") << list(written).chopped(3);
    }
    void bothReadingsAgree()
    {
        QFETCH(QByteArray, text);
        const std::optional<QList<Transaction>> expected = orNone([&] { return readGenerally(text); });
        const std::optional<QList<Transaction>> read
            = orNone([&] { return ledgerlists::decode<Transaction>(text).toList(); });
        // Must come first: when it fails, QCOMPARE leaves the function, so read is known to hold a
        // list before it is dereferenced below.
        QCOMPARE(read.has_value(), expected.has_value());
        if (expected)
            QCOMPARE(*read, *expected);
    }

    // A list of a megabyte or more is read in slices on several threads; the
    // cuts must neither lose, reorder nor wrongly accept a record.
    void aLongListReadsAsInOnePass_data()
    {
        QTest::addColumn<QByteArray>("text");
        const test::SyntheticLedger ledger
            = test::makeSyntheticLedger(8000, *Instant::parseIso(u"2025-06-15T12:00:00Z"));
        QList<Transaction> records(ledger.transactions.begin(), ledger.transactions.end());
        // A note that holds what separates two written records.
        for (qsizetype i = 0; i < records.size(); i += 97)
            records[i] = records[i].copyWith(records[i].updatedAt().value_or(Instant()),
                TransactionChanges {.note = QStringLiteral("},{\"id\":\"x\",")});
        // JSON escapes quotes inside a string, so the note is written as },{\"id\":\"x\", with
        // backslashes. A cut that looked just for },{ would split such a record in two.
        const QByteArray text = ledgerlists::encode(records);
        // Well above the size from which a list is read in slices; a smaller text would leave the
        // joining of slices untested.
        QVERIFY(text.size() > 2 * 1024 * 1024);
        // Offset of the first digit of the last amount, near the end of the text, so that the
        // error lies far from where reading begins.
        const qsizetype late = text.lastIndexOf(R"("amountMinor":)") + qsizetype(qstrlen(R"("amountMinor":)"));

        QTest::newRow("as written") << text;
        const qsizetype lateEnd = text.indexOf(',', late);
        // The closing quote goes in first because inserting at late would shift lateEnd. With 1250
        // at offsets 10 to 13, inserting at 14 and then 10 gives "1250"; the other order would
        // give "125"0.
        QTest::newRow("a late amount as text") << QByteArray(text).insert(lateEnd, '"').insert(late, '"');
        // size() - 1 is the place just before the closing bracket.
        QTest::newRow("a late element not an object") << QByteArray(text).insert(text.size() - 1, ",[]");
        // Where the 40 bytes fall depends on the generated records, so the row asks for agreement
        // and not for a particular outcome.
        QTest::newRow("a record cut in the middle") << QByteArray(text).remove(text.size() / 2, 40);
        QTest::newRow("brackets missing at the end") << text.chopped(1);
    }
    void aLongListReadsAsInOnePass()
    {
        QFETCH(QByteArray, text);
        const std::optional<QList<Transaction>> expected = orNone([&] { return readGenerally(text); });
        const std::optional<QList<Transaction>> read
            = orNone([&] { return ledgerlists::decode<Transaction>(text).toList(); });
        QCOMPARE(read.has_value(), expected.has_value());
        if (expected)
            QVERIFY(*read == *expected);
    }

    void aWrittenLedgerReadsBackWhole()
    {
        const test::SyntheticLedger ledger
            = test::makeSyntheticLedger(3000, *Instant::parseIso(u"2025-06-15T12:00:00Z"));
        const QList<Transaction> records(ledger.transactions.begin(), ledger.transactions.end());
        const QByteArray text = ledgerlists::encode(records);
        const QList<Transaction> read = ledgerlists::decode<Transaction>(text).toList();
        QCOMPARE(read.size(), records.size());
        // The values are held against the general reading of the same text; against the original
        // records, just the number is checked.
        QCOMPARE(read, readGenerally(text));
        // The key is derived from the merchant, so a decoder that fills records directly must work
        // it out as well.
        for (qsizetype i = 0; i < read.size(); ++i)
            QCOMPARE(read[i].merchantKey(), merchantKey(read[i].merchant()));
    }
};

QTEST_GUILESS_MAIN(TestLedgerLists)
#include "test_ledger_lists.moc"
