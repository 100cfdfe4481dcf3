/*
 * Tests the text and arithmetic helpers behind an amount field: the line and total for a typed
 * sum, the insertion of an operator, and the splitting of a bill with the note that records it.
 * The helpers are called with plain values, and the tests share no changing state. Typed text is
 * in major units, so "250" means ₹250, while the split functions take minor units.
 */
#include "features/transactions/amount_entry.h"

#include <QTest>

using namespace tallyn;
using amount_entry::EditedText;

namespace {

// The two answers of amountLine() when there is no result: the tip while the text is not yet a sum
// of two numbers, the other when a sum gives no usable amount.
const QString tip = QStringLiteral("Tip: type a sum like 250+120");
const QString cannot = QStringLiteral("Can't work this out");

} // namespace

class TestAmountEntry : public QObject {
    Q_OBJECT

private slots:
    void amountLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << ""
                               << "INR" << tip;
        QTest::newRow("plain amount") << "250"
                                      << "INR" << tip;
        // One number and an operator is still the start of a sum, so the tip stays. With two
        // numbers already there, as in "250+120+" below, a trailing operator is an error.
        QTest::newRow("operator without a second number") << "250+"
                                                          << "INR" << tip;
        QTest::newRow("sum") << "250+120"
                             << "INR" << QString::fromUtf8("= ₹370.00");
        QTest::newRow("hyphen-minus from the button") << "500-120"
                                                      << "INR" << QString::fromUtf8("= ₹380.00");
        // 3×4 is worked out first, giving 2+12 = 14; going left to right would give 20.
        QTest::newRow("multiplication first") << "2+3×4"
                                              << "USD" << QString::fromUtf8("= $14.00");
        // The yen has no minor unit, so 333.33… becomes 333 with no decimals.
        QTest::newRow("yen rounds to whole yen") << "1000÷3"
                                                 << "JPY" << QString::fromUtf8("= ¥333");
        QTest::newRow("division by zero") << "10÷0"
                                          << "INR" << cannot;
        QTest::newRow("result below zero") << "100-250"
                                           << "INR" << cannot;
        // Zero is refused just as a negative result is: a sum has to come out above zero.
        QTest::newRow("result zero") << "5-5"
                                     << "INR" << cannot;
        QTest::newRow("operator without a following number") << "250+120+"
                                                             << "INR" << cannot;
    }
    void amountLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, currency);
        QFETCH(QString, line);
        QCOMPARE(amount_entry::amountLine(text, currency), line);
    }

    void totalText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("total");
        QTest::newRow("rupees") << "250+120"
                                << "INR"
                                << "370.00";
        QTest::newRow("yen") << "250+120"
                             << "JPY"
                             << "370";
        // 3.333… is rounded to the currency's two decimals.
        QTest::newRow("rounded to the cent") << "10÷3"
                                             << "USD"
                                             << "3.33";
        // An empty expected total stands for no value. A lone number gives none, and neither does
        // a sum that fails.
        QTest::newRow("plain amount is no sum") << "370"
                                                << "INR"
                                                << "";
        QTest::newRow("sum that does not work out") << "10÷0"
                                                    << "INR"
                                                    << "";
    }
    void totalText()
    {
        QFETCH(QString, text);
        QFETCH(QString, currency);
        QFETCH(QString, total);
        // value_or() turns a missing total into the empty string that the table uses for it.
        QCOMPARE(amount_entry::totalText(text, currency).value_or(QString()), total);
    }

    void insertOperator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<int>("caret");
        // Positions 2 to 4 cover the last two zeros. They are replaced by the operator, and the
        // caret lands right after it, at 3.
        QTest::newRow("over the selected digits") << "1000" << 2 << 4 << "×"
                                                  << "10×" << 3;
        // The same selection with its ends swapped has to give the same result.
        QTest::newRow("selection made backwards") << "1000" << 4 << 2 << "×"
                                                  << "10×" << 3;
        QTest::newRow("at the caret") << "1000" << 1 << 1 << "×"
                                      << "1×000" << 2;
        QTest::newRow("no selection: at the end") << "250" << -1 << -1 << "+"
                                                  << "250+" << 4;
        // A single -1 is enough to count as no selection; the valid start of 1 is then ignored.
        QTest::newRow("half a selection: at the end") << "250" << 1 << -1 << "-"
                                                      << "250-" << 4;
        QTest::newRow("empty text") << "" << 0 << 0 << "÷"
                                    << "÷" << 1;
        // Position 9 lies beyond the two characters, so it is drawn back to the end and the caret
        // becomes 3.
        QTest::newRow("caret past the end") << "25" << 9 << 9 << "+"
                                            << "25+" << 3;
    }
    void insertOperator()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, op);
        QFETCH(QString, edited);
        QFETCH(int, caret);
        // front() needs a non-empty operator and takes one QChar, so each operator in the table is
        // a single character. The parentheses keep the comma inside the braces from splitting the
        // macro's arguments.
        QCOMPARE(amount_entry::insertOperator(text, start, end, op.front()), (EditedText {edited, caret}));
    }

    void splitShare_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("people");
        QTest::addColumn<qint64>("share");
        // 10000 ÷ 3 is 3333.33…, and rounding up gives 3334. Three such shares make 10002, so the
        // shares never fall short of the bill.
        QTest::newRow("rounded up") << qint64(10000) << 3 << qint64(3334);
        QTest::newRow("yen rounded up") << qint64(1000) << 3 << qint64(334);
        QTest::newRow("even") << qint64(9000) << 3 << qint64(3000);
        // Even a bill of one minor unit gives a share of 1 and not 0.
        QTest::newRow("fifty people") << qint64(1) << 50 << qint64(1);
        // Half of this is 49,999,999,999,999.5, which rounds up. The values are far beyond 32
        // bits, so the arithmetic has to stay in qint64.
        QTest::newRow("the largest bill") << qint64(99'999'999'999'999) << 2 << qint64(50'000'000'000'000);
    }
    void splitShare()
    {
        QFETCH(qint64, total);
        QFETCH(int, people);
        QFETCH(qint64, share);
        QCOMPARE(amount_entry::splitShare(total, people), share);
    }

    void splitLine()
    {
        QCOMPARE(amount_entry::splitLine(3, 120000, QStringLiteral("INR")),
            QString::fromUtf8("Split 3 ways · bill ₹1,200.00"));
        // 1000 is ¥1,000 here, whereas 120000 above is ₹1,200.00, because the yen has no minor
        // unit.
        QCOMPARE(
            amount_entry::splitLine(12, 1000, QStringLiteral("JPY")), QString::fromUtf8("Split 12 ways · bill ¥1,000"));
    }

    void noteAfterSplit_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("result");
        // Has to stay the same text as the line that noteAfterSplit() passes in, since the
        // expected results are built from it.
        const QString line = QString::fromUtf8("Split 4 ways · bill ₹120.00");
        QTest::newRow("empty note") << "" << line;
        // A note of white space counts as empty, so no line break is left after the split line.
        QTest::newRow("blank note") << " \n " << line;
        QTest::newRow("a note becomes the second line") << "Dinner" << line + "\nDinner";
        QTest::newRow("trimmed") << "  Dinner \n" << line + "\nDinner";
        QTest::newRow("an earlier split line is replaced")
            << QString::fromUtf8("Split 3 ways · bill ₹100.00\nDinner") << line + "\nDinner";
        QTest::newRow("an earlier split line alone") << QString::fromUtf8("Split 3 ways · bill ₹100.00") << line;
        // Only the first line is looked at, and only once, so a second split line moves up and
        // stays.
        QTest::newRow("only one earlier line goes")
            << QString::fromUtf8("Split 3 ways · bill ₹100.00\nSplit 2 ways · bill ₹50.00")
            << line + QString::fromUtf8("\nSplit 2 ways · bill ₹50.00");
        QTest::newRow("a split line further down stays") << QString::fromUtf8(
            "Dinner\nSplit 2 ways · bill ₹50.00") << line + QString::fromUtf8("\nDinner\nSplit 2 ways · bill ₹50.00");
        QTest::newRow("not a split line without its count")
            << QString::fromUtf8("Split ways · bill ₹5.00") << line + QString::fromUtf8("\nSplit ways · bill ₹5.00");
        // The count alone does not make a split line: without the bill part, the text is the
        // user's own note and is kept.
        QTest::newRow("a note that only begins like one")
            << "Split 3 ways with Sam" << line + "\nSplit 3 ways with Sam";
    }
    void noteAfterSplit()
    {
        QFETCH(QString, note);
        QFETCH(QString, result);
        QCOMPARE(amount_entry::noteAfterSplit(note, QString::fromUtf8("Split 4 ways · bill ₹120.00")), result);
    }
};

QTEST_GUILESS_MAIN(TestAmountEntry)
#include "test_amount_entry.moc"
