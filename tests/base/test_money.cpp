/*
 * Checks the money code from its currency table up to its arithmetic parser, with amounts held as
 * whole minor units in a qint64. Most tests come in pairs: a slot ending in _data fills a table,
 * and Qt Test then runs the slot of the plain name once for each row, fetching the cells by column
 * name. The formatting tests pin exact texts, down to the minus character and the grouping, and
 * the parsing tests expect either a minor amount or an empty optional. Where a currency code is
 * not in the table, the strict calls must throw ArgumentError, while the display calls must still
 * give a text.
 */
#include "base/argument_error.h"
#include "base/money/currencies.h"
#include "base/money/money.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace tallyn;

using MaybeMinor = std::optional<qint64>;
// Qt Test keeps table cells by meta-type, so the optional has to be known to that system before
// addColumn and QFETCH can carry it. The macro specialises a Qt template and therefore stands
// outside every namespace.
Q_DECLARE_METATYPE(MaybeMinor)

namespace QTest {
// QCOMPARE calls this to print both sides when they differ; without it a failed parse row would
// not show its values. It has to come before the first QCOMPARE on a MaybeMinor.
template <> char *toString(const MaybeMinor &value)
{
    // Qt Test frees the returned text itself, so it must be a fresh copy from qstrdup. The
    // temporary QByteArray lives until the end of the whole expression, long enough for its
    // characters to be copied.
    return qstrdup(value ? QByteArray::number(*value).constData() : "none");
}
} // namespace QTest

namespace {

// The one amount whose magnitude, 9223372036854775808, does not fit in a qint64. Plain negation of
// it overflows, so the rows that use it catch code that drops the sign that way.
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();
constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
// The expected value for refused text. It has the column's exact type, because a cell streamed
// into a row must match the type given to addColumn; std::nullopt would not.
const MaybeMinor none;

} // namespace

// Cells are streamed in the order of the addColumn calls, and their types must match the columns
// exactly, which is why bare numbers are wrapped in qint64(...).
class TestMoney : public QObject {
    Q_OBJECT

private slots:
    // Pins the whole table at once: each entry is flattened to one line, so a changed symbol, a
    // new currency or another order all show up in a single comparison.
    void currencyTable()
    {
        QStringList rows;
        for (const CurrencyInfo &entry : Currencies::all()) {
            // The first arg call fills two places together; each later one fills the
            // lowest-numbered place still left, so the calls must stay in this order.
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(entry.code, entry.symbol)
                        .arg(entry.decimals)
                        .arg(entry.locale)
                        .arg(entry.factor());
        }
        // The last number is the count of minor units in one whole unit, ten to the power of the
        // decimals: 2 gives 100, and 0 gives 1 for the yen.
        QCOMPARE(rows,
            QStringList({
                QStringLiteral("INR \u20B9 2 en_IN 100"),
                QStringLiteral("USD $ 2 en_US 100"),
                QStringLiteral("EUR \u20AC 2 en_US 100"),
                QStringLiteral("GBP \u00A3 2 en_US 100"),
                QStringLiteral("JPY \u00A5 0 en_US 1"),
            }));
        // Addresses are compared, not contents: info() has to return the entry inside the table
        // itself. The index also depends on GBP standing fourth.
        QCOMPARE(&Currencies::info(u"GBP"), &Currencies::all()[3]);
    }

    void unsupportedCode_data()
    {
        // The lookup is exact: nothing is trimmed and no case is folded, so each of these must be
        // refused.
        QTest::addColumn<QString>("code");
        QTest::newRow("lower case") << QStringLiteral("inr");
        QTest::newRow("unknown") << QStringLiteral("CHF");
        QTest::newRow("empty") << QString();
        QTest::newRow("padded") << QStringLiteral(" USD");
    }
    void unsupportedCode()
    {
        QFETCH(QString, code);
        try {
            // Reaching the next line means that nothing was thrown. The error has to carry the
            // argument's name and the code just as it was given, so " USD" keeps its space.
            Currencies::info(code);
            QFAIL("the code was accepted");
        } catch (const ArgumentError &error) {
            QCOMPARE(error.name(), QStringLiteral("code"));
            QCOMPARE(error.message(), QStringLiteral("Unsupported currency"));
            QCOMPARE(error.value(), code);
        }
    }

    // The currency is checked before the text is looked at, so even text that
    // would read as none fails.
    void everyOperationChecksTheCurrency()
    {
        QVERIFY_THROWS_EXCEPTION(ArgumentError, Money::format(100, u"usd"));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, Money::formatPlain(100, u"usd"));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, Money::compact(100, u"usd"));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, Money::parseMinor(u"", u"usd"));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, Money::parseMinor(u"12", u"usd"));
        // One text without an operator and one sum, so that the check is seen to hold whichever
        // way parseExpressionMinor reads its text.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, Money::parseExpressionMinor(u"abc", u"usd"));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, Money::parseExpressionMinor(u"2+3", u"usd"));
    }

    void format_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("showSign");
        QTest::addColumn<QString>("expected");
        // 123456789 paise are 1234567 rupees and 89 paise. Indian grouping takes the last three
        // digits and then pairs, giving 12,34,567; the USD row below groups the same digits by
        // threes.
        QTest::newRow("indian grouping") << qint64(123456789) << "INR" << false << QStringLiteral("₹12,34,567.89");
        QTest::newRow("one lakh") << qint64(10000000) << "INR" << false << QStringLiteral("₹1,00,000.00");
        QTest::newRow("indian thousands") << qint64(123400) << "INR" << false << QStringLiteral("₹1,234.00");
        QTest::newRow("indian hundreds") << qint64(99999) << "INR" << false << QStringLiteral("₹999.99");
        QTest::newRow("thousands grouping") << qint64(123456789) << "USD" << false << QStringLiteral("$1,234,567.89");
        // The sign is U+2212, not the ASCII hyphen, and stands before the symbol. Five cents give
        // a whole part of 0 and a minor part padded to 05.
        QTest::newRow("minus sign") << qint64(-5) << "USD" << false << QStringLiteral("−$0.05");
        QTest::newRow("minus sign with showSign") << qint64(-123456) << "INR" << true << QStringLiteral("−₹1,234.56");
        QTest::newRow("plus with showSign") << qint64(1500) << "JPY" << true << QStringLiteral("+¥1,500");
        QTest::newRow("no plus without showSign") << qint64(1500) << "JPY" << false << QStringLiteral("¥1,500");
        // showSign adds a plus only above zero.
        QTest::newRow("zero never signed") << qint64(0) << "EUR" << true << QStringLiteral("€0.00");
        QTest::newRow("pence padded") << qint64(-100007) << "GBP" << false << QStringLiteral("−£1,000.07");
        // The last digits are exact here. A double has 53 bits of precision and would turn .07
        // into .08, so the amount cannot pass through one on its way to the text.
        QTest::newRow("largest") << int64Max << "USD" << true << QStringLiteral("+$92,233,720,368,547,758.07");
        QTest::newRow("most negative, indian")
            << int64Min << "INR" << false << QStringLiteral("−₹92,23,37,20,36,85,47,758.08");
        QTest::newRow("most negative, no decimals")
            << int64Min << "JPY" << false << QStringLiteral("−¥9,223,372,036,854,775,808");
    }
    void format()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, currency);
        QFETCH(bool, showSign);
        QFETCH(QString, expected);
        QCOMPARE(Money::format(amount, currency, showSign), expected);
    }

    // The plain form has no symbol and no grouping, and keeps only the currency's number of
    // decimals.
    void formatPlain_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no grouping") << qint64(123456) << "INR" << QStringLiteral("1234.56");
        QTest::newRow("padded minor") << qint64(5) << "GBP" << QStringLiteral("0.05");
        QTest::newRow("no decimals") << qint64(1500) << "JPY" << QStringLiteral("1500");
        QTest::newRow("zero") << qint64(0) << "USD" << QStringLiteral("0.00");
        // Here the sign is the ASCII hyphen, unlike in format(). Such a text does not go back
        // through parseMinor, which answers none for negative amounts and for zero.
        QTest::newRow("negative keeps its sign") << qint64(-5) << "USD" << QStringLiteral("-0.05");
        QTest::newRow("most negative") << int64Min << "JPY" << QStringLiteral("-9223372036854775808");
    }
    void formatPlain()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, currency);
        QFETCH(QString, expected);
        QCOMPARE(Money::formatPlain(amount, currency), expected);
    }

    // What the platform's compact patterns give, after the en_IN thousands
    // letter and the minus sign are put right.
    void compact_data()
    {
        // The number keeps two significant digits while its whole part has one digit, and becomes
        // a whole number above that: 1.2L, 12L, 123Cr. A trailing zero is dropped, so 50 paise are
        // ₹0.5.
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("expected");
        QTest::newRow("INR zero") << qint64(0) << "INR" << QStringLiteral("₹0");
        QTest::newRow("INR paise") << qint64(50) << "INR" << QStringLiteral("₹0.5");
        QTest::newRow("INR small") << qint64(1200) << "INR" << QStringLiteral("₹12");
        // 999.99 rounds to 1000, and the unit is chosen with the rounded value in view: the result
        // is ₹1K, not ₹1000.
        QTest::newRow("INR rounds up to a thousand") << qint64(99999) << "INR" << QStringLiteral("₹1K");
        QTest::newRow("INR thousands") << qint64(120000) << "INR" << QStringLiteral("₹1.2K");
        QTest::newRow("INR ten thousands") << qint64(1234500) << "INR" << QStringLiteral("₹12K");
        // 123456 rupees are 1.23456 lakh, hence 1.2L. The same minor amount in USD is $123K
        // further down, since the letters follow the currency's locale.
        QTest::newRow("INR lakh") << qint64(12345600) << "INR" << QStringLiteral("₹1.2L");
        QTest::newRow("INR ten lakhs") << qint64(123456700) << "INR" << QStringLiteral("₹12L");
        QTest::newRow("INR crore") << qint64(1234567800) << "INR" << QStringLiteral("₹1.2Cr");
        QTest::newRow("INR hundred crores") << qint64(123456789000) << "INR" << QStringLiteral("₹123Cr");
        // Past a thousand crores the units combine: 12345678901 rupees are about 1234.6 crore,
        // which is 1.2 thousand crore.
        QTest::newRow("INR thousand crores") << qint64(1234567890100) << "INR" << QStringLiteral("₹1.2KCr");
        QTest::newRow("INR ten thousand crores") << qint64(12345678901200) << "INR" << QStringLiteral("₹12KCr");
        QTest::newRow("INR lakh crores") << qint64(123456789012300) << "INR" << QStringLiteral("₹1.2LCr");
        QTest::newRow("INR negative small") << qint64(-500) << "INR" << QStringLiteral("−₹5");
        QTest::newRow("INR negative thousands") << qint64(-120000) << "INR" << QStringLiteral("−₹1.2K");
        QTest::newRow("INR negative lakh") << qint64(-12345600) << "INR" << QStringLiteral("−₹1.2L");
        QTest::newRow("INR negative crore") << qint64(-1234567800) << "INR" << QStringLiteral("−₹1.2Cr");
        QTest::newRow("INR negative thousand crores") << qint64(-1234567890100) << "INR" << QStringLiteral("−₹1.2KCr");
        // There is no unit above the lakh crore, so the number itself grows and is grouped:
        // 92233720368547758 rupees divided by 10^12 round to 92,234.
        QTest::newRow("INR most negative") << int64Min << "INR" << QStringLiteral("−₹92,234LCr");
        QTest::newRow("USD cents") << qint64(50) << "USD" << QStringLiteral("$0.5");
        QTest::newRow("USD small") << qint64(1200) << "USD" << QStringLiteral("$12");
        QTest::newRow("USD hundreds") << qint64(99900) << "USD" << QStringLiteral("$999");
        QTest::newRow("USD rounds up to a thousand") << qint64(99999) << "USD" << QStringLiteral("$1K");
        QTest::newRow("USD thousands") << qint64(120000) << "USD" << QStringLiteral("$1.2K");
        QTest::newRow("USD hundred thousands") << qint64(12345600) << "USD" << QStringLiteral("$123K");
        QTest::newRow("USD millions") << qint64(123456700) << "USD" << QStringLiteral("$1.2M");
        QTest::newRow("USD ten millions") << qint64(1234567800) << "USD" << QStringLiteral("$12M");
        QTest::newRow("USD billions") << qint64(123456789000) << "USD" << QStringLiteral("$1.2B");
        QTest::newRow("USD trillions") << qint64(123456789012300) << "USD" << QStringLiteral("$1.2T");
        QTest::newRow("USD negative small") << qint64(-500) << "USD" << QStringLiteral("−$5");
        QTest::newRow("USD negative thousands") << qint64(-120000) << "USD" << QStringLiteral("−$1.2K");
        QTest::newRow("USD negative millions") << qint64(-123456700) << "USD" << QStringLiteral("−$1.2M");
        QTest::newRow("EUR symbol") << qint64(123456700) << "EUR" << QStringLiteral("€1.2M");
        QTest::newRow("GBP symbol") << qint64(-120000) << "GBP" << QStringLiteral("−£1.2K");
        // With a factor of 1 the amount is already whole yen, so 1500 is 1.5K and not 15.
        QTest::newRow("JPY whole yen") << qint64(1500) << "JPY" << QStringLiteral("¥1.5K");
        QTest::newRow("JPY most negative") << int64Min << "JPY" << QStringLiteral("−¥9,223,372T");
    }
    void compact()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, currency);
        QFETCH(QString, expected);
        QCOMPARE(Money::compact(amount, currency), expected);
    }

    // Codes outside the table arrive by sync: they show, and nothing throws.
    void display_data()
    {
        // Each row holds two results for the same amount: the full text from display() and the
        // short one from displayCompact().
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("showSign");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("compact");
        QTest::newRow("table code as format writes it")
            << qint64(123456789) << "INR" << false << QStringLiteral("₹12,34,567.89") << QStringLiteral("₹12L");
        QTest::newRow("table code with sign")
            << qint64(1500) << "JPY" << true << QStringLiteral("+¥1,500") << QStringLiteral("¥1.5K");
        // A code outside the table is written in place of the symbol, followed by a space, and the
        // amount is taken to have two decimals: 123456789 becomes 1,234,567.89.
        QTest::newRow("unknown code, en_US grouping")
            << qint64(123456789) << "CHF" << false << QStringLiteral("CHF 1,234,567.89") << QStringLiteral("CHF 1.2M");
        QTest::newRow("unknown code, minus sign first")
            << qint64(-5) << "XYZ" << false << QStringLiteral("−XYZ 0.05") << QStringLiteral("−XYZ 0.05");
        // displayCompact() takes no showSign, so the plus appears in the full text only.
        QTest::newRow("unknown code with sign")
            << qint64(100000) << "AED" << true << QStringLiteral("+AED 1,000.00") << QStringLiteral("AED 1K");
        QTest::newRow("unknown code, zero")
            << qint64(0) << "AED" << true << QStringLiteral("AED 0.00") << QStringLiteral("AED 0");
        // The match with the table is case-sensitive here too, but where format() throws for
        // "usd", display() shows it as an unknown code.
        QTest::newRow("lower-case code is not the table's")
            << qint64(250) << "usd" << false << QStringLiteral("usd 2.50") << QStringLiteral("usd 2.5");
        // Without a code the space that would follow it goes as well.
        QTest::newRow("no code") << qint64(250) << "" << false << QStringLiteral("2.50") << QStringLiteral("2.5");
        QTest::newRow("unknown code, largest")
            << int64Max << "XAU" << true << QStringLiteral("+XAU 92,233,720,368,547,758.07")
            << QStringLiteral("XAU 92,234T");
        QTest::newRow("unknown code, most negative")
            << int64Min << "XAU" << false << QStringLiteral("−XAU 92,233,720,368,547,758.08")
            << QStringLiteral("−XAU 92,234T");
        QTest::newRow("table code, most negative")
            << int64Min << "USD" << false << QStringLiteral("−$92,233,720,368,547,758.08")
            << QStringLiteral("−$92,234T");
    }
    void display()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, currency);
        QFETCH(bool, showSign);
        QFETCH(QString, full);
        QFETCH(QString, compact);
        QCOMPARE(Money::display(amount, currency, showSign), full);
        QCOMPARE(Money::displayCompact(amount, currency), compact);
    }

    void parseMinor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<MaybeMinor>("expected");
        // The fraction is filled up to the currency's decimals: 1234.5 is read as 1234.50, which
        // is 123450 paise.
        QTest::newRow("commas and spaces") << QStringLiteral("  1,234.5 ") << "INR" << MaybeMinor(123450);
        QTest::newRow("whole") << QStringLiteral("250") << "INR" << MaybeMinor(25000);
        QTest::newRow("two decimals") << QStringLiteral("5.05") << "USD" << MaybeMinor(505);
        // Commas are dropped wherever they stand and their grouping is not checked, so 1,2,3 is
        // 123 rupees.
        QTest::newRow("commas anywhere") << QStringLiteral("1,2,3") << "INR" << MaybeMinor(12300);
        QTest::newRow("no-break spaces trimmed") << QStringLiteral("\u00A05\t") << "INR" << MaybeMinor(500);
        QTest::newRow("yen") << QStringLiteral("1000") << "JPY" << MaybeMinor(1000);
        // The whole part may have at most twelve digits. That keeps the result below 10^14 minor
        // units, far inside the range of qint64.
        QTest::newRow("twelve digits") << QStringLiteral("999999999999.99") << "INR" << MaybeMinor(99999999999999);
        QTest::newRow("thirteen digits") << QStringLiteral("1000000000000") << "INR" << none;
        // Zero counts as no amount: a value that comes back is above zero.
        QTest::newRow("zero") << QStringLiteral("0.00") << "INR" << none;
        // Surplus decimals are refused, not rounded, and the yen allows none at all. Only the
        // arithmetic in parseExpressionMinor rounds.
        QTest::newRow("too many decimals") << QStringLiteral("12.345") << "INR" << none;
        QTest::newRow("decimals in yen") << QStringLiteral("1000.5") << "JPY" << none;
        QTest::newRow("bare full stop") << QStringLiteral("12.") << "INR" << none;
        QTest::newRow("no whole part") << QStringLiteral(".5") << "INR" << none;
        QTest::newRow("negative") << QStringLiteral("-5") << "INR" << none;
        QTest::newRow("plus") << QStringLiteral("+5") << "INR" << none;
        // White space is trimmed at the ends only; inside the number it makes the text invalid,
        // unlike a comma.
        QTest::newRow("inner space") << QStringLiteral("1 000") << "INR" << none;
        QTest::newRow("non-ASCII digits") << QStringLiteral("\u0665\u0660") << "INR" << none;
        QTest::newRow("empty") << QString() << "INR" << none;
        // Arithmetic is not for this method; the same text gives 37000 through
        // parseExpressionMinor.
        QTest::newRow("sum") << QStringLiteral("250+120") << "INR" << none;
    }
    void parseMinor()
    {
        QFETCH(QString, text);
        QFETCH(QString, currency);
        QFETCH(MaybeMinor, expected);
        QCOMPARE(Money::parseMinor(text, currency), expected);
    }

    void isExpression_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // What counts is an operator with a digit before it and a digit or full stop after it,
        // spaces between them allowed.
        QTest::newRow("plus") << QStringLiteral("250+120") << true;
        QTest::newRow("spaced") << QStringLiteral("250 + 120") << true;
        QTest::newRow("comma before the operator") << QStringLiteral("1,000+5") << true;
        QTest::newRow("times sign") << QStringLiteral("2×3") << true;
        QTest::newRow("division sign") << QStringLiteral("6÷3") << true;
        QTest::newRow("letter x") << QStringLiteral("5x3") << true;
        QTest::newRow("full stop after the operator") << QStringLiteral("1.5+.5") << true;
        QTest::newRow("no-break space around the operator") << QStringLiteral("5\u00A0+\u00A03") << true;
        // The search succeeds anywhere in the text, so true does not promise a value:
        // parseExpressionMinor gives none for "abc 5-2".
        QTest::newRow("somewhere inside") << QStringLiteral("abc 5-2 def") << true;
        // A capital X and the U+2212 minus do not make an expression by themselves, though both
        // work as operators once some other operator has made the text one.
        QTest::newRow("capital X alone") << QStringLiteral("5X3") << false;
        QTest::newRow("minus sign alone") << QStringLiteral("250−120") << false;
        QTest::newRow("trailing operator") << QStringLiteral("5+") << false;
        QTest::newRow("leading operator") << QStringLiteral("-5") << false;
        QTest::newRow("plain amount") << QStringLiteral("1,234.50") << false;
    }
    void isExpression()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(Money::isExpression(text), expected);
    }

    void parseExpressionMinor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<MaybeMinor>("expected");
        QTest::newRow("plain amount") << QStringLiteral(" 1,234.5 ") << "INR" << MaybeMinor(123450);
        // Without an operator the limits of parseMinor apply, so the 99 paise above the cap for
        // computed results are kept.
        QTest::newRow("plain amount above the sum cap")
            << QStringLiteral("999999999999.99") << "INR" << MaybeMinor(99999999999999);
        QTest::newRow("sum") << QStringLiteral("250+120") << "INR" << MaybeMinor(37000);
        QTest::newRow("spaced sum") << QStringLiteral("250 + 120") << "INR" << MaybeMinor(37000);
        // 12*3 is 36 and 36/4 is 9 rupees, or 900 paise: products and quotients are taken from
        // left to right.
        QTest::newRow("product and quotient") << QStringLiteral("12*3/4") << "INR" << MaybeMinor(900);
        QTest::newRow("times sign") << QStringLiteral("2×3") << "INR" << MaybeMinor(600);
        QTest::newRow("letter x") << QStringLiteral("5x3") << "INR" << MaybeMinor(1500);
        QTest::newRow("leading full stop") << QStringLiteral("1.5+.5") << "INR" << MaybeMinor(200);
        // 3*4 and 6/2 come first, leaving 2+12-3, which is 11.
        QTest::newRow("products before sums") << QStringLiteral("2+3*4-6/2") << "INR" << MaybeMinor(1100);
        QTest::newRow("subtraction left to right") << QStringLiteral("10-2-3") << "INR" << MaybeMinor(500);
        QTest::newRow("division left to right") << QStringLiteral("100÷5÷2") << "INR" << MaybeMinor(1000);
        QTest::newRow("commas") << QStringLiteral("1,000+500") << "INR" << MaybeMinor(150000);
        // 3.333... rupees are 333.33... paise, rounded to 333 at the end.
        QTest::newRow("rounded to paise") << QStringLiteral("10/3") << "INR" << MaybeMinor(333);
        QTest::newRow("negative result") << QStringLiteral("100-250") << "INR" << none;
        QTest::newRow("zero result") << QStringLiteral("2*3-6") << "INR" << none;
        QTest::newRow("division by zero") << QStringLiteral("10/0") << "INR" << none;
        // A divisor counts as zero by its value, however it is written. The +1 shows that the
        // failure is not lost in the rest of the sum.
        QTest::newRow("division by zero written .0") << QStringLiteral("10/.0+1") << "INR" << none;
        QTest::newRow("leading operator") << QStringLiteral("-5+10") << "INR" << none;
        QTest::newRow("trailing operator") << QStringLiteral("5+") << "INR" << none;
        QTest::newRow("two operators") << QStringLiteral("5++3") << "INR" << none;
        QTest::newRow("two numbers") << QStringLiteral("1.2.3+1") << "INR" << none;
        QTest::newRow("stray letters") << QStringLiteral("abc 5-2") << "INR" << none;
        // isExpression lets a no-break space stand beside an operator, but the evaluation does not
        // accept it, so the answer is still none.
        QTest::newRow("other white space stays") << QStringLiteral("5\u00A0+3") << "INR" << none;
        QTest::newRow("capital X alone") << QStringLiteral("5X3") << "INR" << none;
        // The +1 makes this an expression, and then X multiplies: 5*3+1 is 16. The same text
        // without +1, one row up, is read as a plain amount and fails.
        QTest::newRow("capital X in a sum") << QStringLiteral("5X3+1") << "INR" << MaybeMinor(1600);
        QTest::newRow("minus sign alone") << QStringLiteral("250−120") << "INR" << none;
        // Here too the later + opens the way, and U+2212 subtracts: 250-120+5 is 135.
        QTest::newRow("minus sign in a sum") << QStringLiteral("250−120+5") << "INR" << MaybeMinor(13500);
        QTest::newRow("minus sign leading a sum") << QStringLiteral("−5+10") << "INR" << none;
        QTest::newRow("yen sum") << QStringLiteral("250+120") << "JPY" << MaybeMinor(370);
        QTest::newRow("yen half rounds away from zero") << QStringLiteral("2.5*3") << "JPY" << MaybeMinor(8);
        // 0.5 must become 1. The row above cannot tell this rule from rounding to even, since 7.5
        // gives 8 under both.
        QTest::newRow("yen half of one") << QStringLiteral("1/2") << "JPY" << MaybeMinor(1);
        QTest::newRow("above the cap") << QStringLiteral("999999999999+1") << "INR" << none;
        // The cap is 999999999999 whole units and is itself allowed; one more, as in the row
        // above, gives none. It is counted in whole units, so the yen has the same one.
        QTest::newRow("exactly the cap") << QStringLiteral("999999999998+1") << "INR" << MaybeMinor(99999999999900);
        QTest::newRow("yen at the cap") << QStringLiteral("999999999998+1") << "JPY" << MaybeMinor(999999999999);
        // About 10^24, too large for a qint64, so the cap has to be tested before the value is
        // converted to an integer.
        QTest::newRow("far above the cap") << QStringLiteral("999999999999*999999999999") << "INR" << none;
        // 400 nines exceed the largest double, about 1.8 * 10^308, so the number is read as
        // infinity or not at all; either way the answer is none.
        QTest::newRow("number beyond a double") << QString(400, u'9') + QStringLiteral("+1") << "INR" << none;
        // Infinity divided by infinity is NaN, and every ordering comparison with NaN is false, so
        // a test for "above the cap" alone would let it through.
        QTest::newRow("infinity over infinity") << QString(400, u'9') + u'/' + QString(400, u'9') << "INR" << none;
    }
    void parseExpressionMinor()
    {
        QFETCH(QString, text);
        QFETCH(QString, currency);
        QFETCH(MaybeMinor, expected);
        QCOMPARE(Money::parseExpressionMinor(text, currency), expected);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
