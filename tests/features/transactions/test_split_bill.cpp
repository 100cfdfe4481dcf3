/*
 * Checks SplitBill, which turns the typed text of a whole bill, a currency and a number of people
 * into one share, rounded up to the currency's smallest unit. The tests set currency and text,
 * move the number of people in steps of one, and read back the share text, the labels and the
 * result map. A bill that cannot be read gives a hint and an empty result instead of a share. No
 * window is involved, so the test runs without a GUI application.
 */
#include "features/transactions/split_bill.h"

#include <QSignalSpy>
#include <QTest>

using namespace tallyn;

class TestSplitBill : public QObject {
    Q_OBJECT

private slots:
    void shareFollowsTheBillAndThePeople_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<int>("people");
        QTest::addColumn<QString>("shareText");
        QTest::addColumn<qint64>("share");
        QTest::addColumn<qint64>("total");
        // The result counts in the smallest unit: 10000 paisa / 3 is 3333.33 and becomes 3334.
        // Rounding up makes the shares cover the bill, as 3 * 3334 = 10002.
        QTest::newRow("rounded up to the next paisa")
            << "INR"
            << "100.00" << 3 << QString::fromUtf8("Your share: ₹33.34") << qint64(3334) << qint64(10000);
        // Yen have no decimals, so "1000" stays 1000 units and is not multiplied by 100. 1000 / 3
        // is 333.33 and becomes 334.
        QTest::newRow("yen rounded up to the next yen")
            << "JPY"
            << "1000" << 3 << QString::fromUtf8("Your share: ¥334") << qint64(334) << qint64(1000);
        // The sum is worked out first: 600 + 400 is 1000 dollars or 100000 cents, and a quarter of
        // that is 25000.
        QTest::newRow("a sum as the bill")
            << "USD"
            << "600+400" << 4 << QString::fromUtf8("Your share: $250.00") << qint64(25000) << qint64(100000);
    }

    void shareFollowsTheBillAndThePeople()
    {
        QFETCH(QString, currency);
        QFETCH(QString, bill);
        QFETCH(int, people);
        QFETCH(QString, shareText);
        QFETCH(qint64, share);
        QFETCH(qint64, total);
        SplitBill split;
        split.setCurrency(currency);
        split.setTotalText(bill);
        // Counts up from the starting value of two, so a row must not ask for fewer people than
        // that.
        for (int i = split.people(); i < people; ++i)
            split.more();
        QCOMPARE(split.people(), people);
        QCOMPARE(split.shareText(), shareText);
        const QVariantMap result = split.result();
        QCOMPARE(result.value(QStringLiteral("people")).toInt(), people);
        QCOMPARE(result.value(QStringLiteral("share")).toLongLong(), share);
        QCOMPARE(result.value(QStringLiteral("total")).toLongLong(), total);
    }

    void anUnreadableBillOffersNoShare_data()
    {
        QTest::addColumn<QString>("bill");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("too many decimals") << "10.005";
        QTest::newRow("a sum that does not work out") << QString::fromUtf8("10÷0");
    }

    void anUnreadableBillOffersNoShare()
    {
        QFETCH(QString, bill);
        SplitBill split;
        split.setTotalText(bill);
        QVERIFY(!split.hasShare());
        QCOMPARE(split.shareText(), QStringLiteral("Enter the whole bill"));
        QVERIFY(split.result().isEmpty());
    }

    void peopleStayBetweenTwoAndFifty()
    {
        SplitBill split;
        QSignalSpy changed(&split, &SplitBill::changed);
        QCOMPARE(split.people(), 2);
        QVERIFY(!split.canFewer());
        split.fewer();
        QCOMPARE(split.people(), 2);
        // A step refused at the limit sends no signal, so listeners hear only of real changes.
        QCOMPARE(changed.count(), 0);
        for (int i = 0; i < 60; ++i)
            split.more();
        QCOMPARE(split.people(), 50);
        QVERIFY(!split.canMore());
        // Of the 60 steps only 50 - 2 = 48 change the number; the other 12 are refused without a
        // signal.
        QCOMPARE(changed.count(), 48);
        split.fewer();
        QCOMPARE(split.people(), 49);
        QVERIFY(split.canMore());
    }

    void labelsFollowTheCurrency()
    {
        SplitBill split;
        split.setCurrency(QStringLiteral("JPY"));
        QCOMPARE(split.totalLabel(), QStringLiteral("Whole bill (JPY)"));
        QCOMPARE(split.prefix(), QString::fromUtf8("¥ "));
        QVERIFY(!split.hasDecimals());
        // A code outside the table is not taken.
        split.setCurrency(QStringLiteral("XYZ"));
        QCOMPARE(split.currency(), QStringLiteral("JPY"));
    }
};

QTEST_GUILESS_MAIN(TestSplitBill)
#include "test_split_bill.moc"
