/*
 * Pins the exact wording and sums shown for detected subscriptions: due labels, price changes,
 * per-month prices, hidden rows and totals. Most tests come in pairs: a slot ending in _data fills
 * a table, and QTest runs the slot of the same name without the suffix once per row. Subscriptions
 * come from one helper with fixed defaults, pass through the text functions or
 * SubscriptionTotals::of(), and the results are compared with literals. The tests share no state,
 * so they can run in any order. Amounts are in minor units, so 49900 stands for 499.00.
 */
#include "features/subscriptions/subscription_texts.h"

#include <QTest>

using namespace tallyn;

namespace {

// The defaults give a monthly rupee subscription with no earlier price, so a test names just what
// it varies. The key is the lowercased name ("Stream Box" gives "stream box"), and nextDate can
// stay fixed because no text checked through this helper shows a date.
DetectedSubscription subscription(const char *name, qint64 amount, std::optional<qint64> previous = std::nullopt,
    BillingPeriod period = BillingPeriod::monthly, const char *currency = "INR")
{
    DetectedSubscription found;
    found.name = QString::fromUtf8(name);
    found.key = found.name.toLower();
    found.currency = QString::fromLatin1(currency);
    found.amountMinor = amount;
    found.previousMinor = previous;
    found.period = period;
    found.nextDate = QDateTime(QDate(2025, 3, 20), QTime(9, 15));
    return found;
}

} // namespace

class TestSubscriptionTexts : public QObject {
    Q_OBJECT

private slots:
    void dueLabels_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("soon");
        // Overdue rows never count as soon. The card says "late" however many days have passed, as
        // -40 at the end repeats, while the page gives the date.
        QTest::newRow("-1") << -1 << "late"
                            << "was due Mar 5" << false;
        QTest::newRow("0") << 0 << "today"
                           << "due today" << true;
        QTest::newRow("1") << 1 << "in 1 d"
                           << "due tomorrow" << true;
        // Days 3 and 4 pin the upper edge of "soon", which holds from 0 to 3.
        QTest::newRow("3") << 3 << "in 3 d"
                           << "due in 3 days" << true;
        QTest::newRow("4") << 4 << "in 4 d"
                           << "due in 4 days" << false;
        QTest::newRow("7") << 7 << "in 7 d"
                           << "due in 7 days" << false;
        // Days 7 and 8 pin the switch from a count of days to a calendar date.
        QTest::newRow("8") << 8 << "Mar 5"
                           << "next Mar 5" << false;
        QTest::newRow("-40") << -40 << "late"
                             << "was due Mar 5" << false;
    }

    void dueLabels()
    {
        QFETCH(int, days);
        QFETCH(QString, card);
        QFETCH(QString, page);
        QFETCH(bool, soon);
        // The date stays at March 5 whatever the day count is, so the two arguments do not agree
        // with each other here. The expected texts rely on the functions taking both as given
        // instead of working one out from the other.
        const QDate next(2025, 3, 5);
        QCOMPARE(cardDueLabel(days, next), card);
        QCOMPARE(pageDueText(days, next), page);
        QCOMPARE(subscriptionDueSoon(days), soon);
    }

    void priceChanges_data()
    {
        // QTest checks that each streamed value has exactly the column's type, hence the
        // qint64(...) and std::optional<qint64>(...) around the numbers below. A plain 64900 would
        // be an int and stop the test. String literals are stored as QString.
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<std::optional<qint64>>("previous");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lead");
        // The lead stops just before the old price, because the page shows that price as a field
        // of its own. The line carries both prices in full.
        QTest::newRow("up") << qint64(64900) << std::optional<qint64>(49900) << "INR"
                            << "Stream Box went up from \u20B9499.00 to \u20B9649.00"
                            << " \u00B7 up from ";
        QTest::newRow("down") << qint64(899) << std::optional<qint64>(1299) << "USD"
                              << "Stream Box went down from $12.99 to $8.99"
                              << " \u00B7 down from ";
        // An empty optional means no price change was found, and both texts are then empty.
        QTest::newRow("none") << qint64(49900) << std::optional<qint64>() << "INR"
                              << ""
                              << "";
        // A currency without a known symbol is written as its code and a space, still with two
        // decimals: 150000 becomes "XYZ 1,500.00".
        QTest::newRow("code outside the table") << qint64(150000) << std::optional<qint64>(120000) << "XYZ"
                                                << "Stream Box went up from XYZ 1,200.00 to XYZ 1,500.00"
                                                << " \u00B7 up from ";
    }

    void priceChanges()
    {
        QFETCH(qint64, amount);
        QFETCH(std::optional<qint64>, previous);
        QFETCH(QString, currency);
        QFETCH(QString, line);
        QFETCH(QString, lead);
        // The byte array from toLatin1() lives until the end of this full expression, long enough
        // for the helper to copy it into a QString. Keeping constData() in a variable of its own
        // would leave it dangling.
        const DetectedSubscription found
            = subscription("Stream Box", amount, previous, BillingPeriod::monthly, currency.toLatin1().constData());
        QCOMPARE(priceChangeLine(found), line);
        QCOMPARE(priceChangeLead(found), lead);
    }

    void perMonthAndHiddenLines_data()
    {
        QTest::addColumn<BillingPeriod>("period");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("perMonth");
        QTest::addColumn<QString>("subtitle");
        // 1200000 / 12 = 100000, shown as 1,000.00 a month.
        QTest::newRow("yearly") << BillingPeriod::yearly << qint64(1200000) << "\u20B91,000.00/mo"
                                << "\u20B912,000.00 \u00B7 yearly";
        // A monthly price already is the price per month, so the extra text stays empty.
        QTest::newRow("monthly") << BillingPeriod::monthly << qint64(49900) << ""
                                 << "\u20B9499.00 \u00B7 monthly";
        // A year counts as 52 weeks: 10000 * 52 / 12 = 43333.3, cut to 433.33. Four weeks to a
        // month would give 400.00.
        QTest::newRow("weekly") << BillingPeriod::weekly << qint64(10000) << "\u20B9433.33/mo"
                                << "\u20B9100.00 \u00B7 weekly";
        QTest::newRow("quarterly") << BillingPeriod::quarterly << qint64(100000) << "\u20B9333.33/mo"
                                   << "\u20B91,000.00 \u00B7 quarterly";
    }

    void perMonthAndHiddenLines()
    {
        QFETCH(BillingPeriod, period);
        QFETCH(qint64, amount);
        QFETCH(QString, perMonth);
        QFETCH(QString, subtitle);
        const DetectedSubscription found = subscription("Gym", amount, std::nullopt, period);
        QCOMPARE(perMonthText(found), perMonth);
        QCOMPARE(hiddenSubtitle(found), subtitle);
    }

    void hiddenToggle()
    {
        // The second argument tells whether the hidden list is open, so the text names what the
        // next press does.
        QCOMPARE(hiddenToggleText(2, false), "Show 2 hidden");
        QCOMPARE(hiddenToggleText(2, true), "Hide the 2 hidden");
        QCOMPARE(hiddenToggleText(1, false), "Show 1 hidden");
    }

    // Only the base currency is added; the others are named in the note
    // but still counted as found.
    void totals_data()
    {
        QTest::addColumn<QList<DetectedSubscription>>("found");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<QString>("recurring");
        QTest::addColumn<QString>("foundText");
        QTest::addColumn<QString>("note");
        const QList<DetectedSubscription> mixed {subscription("Stream Box", 49900),
            subscription("Cloud", 1200000, std::nullopt, BillingPeriod::yearly),
            subscription("Music", 999, std::nullopt, BillingPeriod::monthly, "USD")};
        // 49900 + 1200000 / 12 = 149900 a month, and 149900 * 12 = 1798800 a year. The dollar
        // entry is left out of both sums.
        QTest::newRow("mixed") << mixed << "INR"
                               << "\u20B91,499.00 a month"
                               << "3 recurring \u00B7 \u20B917,988.00 a year"
                               << "3 found"
                               << "1 subscription(s) in other currencies are excluded until conversion is available.";
        // The same list with the other base: 999 * 12 = 11988 a year, and now the two rupee
        // entries are the excluded ones.
        QTest::newRow("base USD")
            << mixed << "USD"
            << "$9.99 a month"
            << "3 recurring \u00B7 $119.88 a year"
            << "3 found"
            << "2 subscription(s) in other currencies are excluded until conversion is available.";
        // With no entry in the base currency the sums are 0, yet all three still count as found.
        QTest::newRow("base outside the table")
            << mixed << "XYZ"
            << "XYZ 0.00 a month"
            << "3 recurring \u00B7 XYZ 0.00 a year"
            << "3 found"
            << "3 subscription(s) in other currencies are excluded until conversion is available.";
        // An empty list still gives full texts with zeros; just the note is empty, as nothing was
        // excluded.
        QTest::newRow("none") << QList<DetectedSubscription>() << "INR"
                              << "\u20B90.00 a month"
                              << "0 recurring \u00B7 \u20B90.00 a year"
                              << "0 found"
                              << "";
    }

    void totals()
    {
        QFETCH(QList<DetectedSubscription>, found);
        QFETCH(QString, base);
        QFETCH(QString, monthly);
        QFETCH(QString, recurring);
        QFETCH(QString, foundText);
        QFETCH(QString, note);
        const SubscriptionTotals totals = SubscriptionTotals::of(found, base);
        QCOMPARE(totals.monthlyLine(), monthly);
        QCOMPARE(totals.recurringLine(), recurring);
        QCOMPARE(totals.foundText(), foundText);
        QCOMPARE(totals.excludedNote(), note);
    }

    // A yearly total past 64 bits is impossible: the monthly total stays
    // within the money cap, and twelve times the widest cap fits.
    void totalsAtTheMoneyCap()
    {
        // Adding these two amounts directly would overflow qint64, which is undefined behaviour
        // for signed integers, so the cap has to act before a sum can wrap.
        const QList<DetectedSubscription> found {subscription("A", std::numeric_limits<qint64>::max()),
            subscription("B", std::numeric_limits<qint64>::max())};
        const SubscriptionTotals totals = SubscriptionTotals::of(found, QStringLiteral("INR"));
        QCOMPARE(totals.monthlyMinor, qint64(99'999'999'999'900));
        // 99,999,999,999,900 * 12 = 1,199,999,999,998,800 minor units. Rupees group the last three
        // digits and then pairs, unlike the groups of three in other currencies.
        QCOMPARE(totals.yearlyText(), "\u20B91,19,99,99,99,99,988.00");
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file comes after
// the class because Q_OBJECT is used in a .cpp file and its generated code needs the full
// definition.
QTEST_GUILESS_MAIN(TestSubscriptionTexts)
#include "test_subscription_texts.moc"
