/*
 * Checks the sentences, percentages, icons and form errors of the goal screens by calling the text
 * functions directly and comparing the results with fixed values. All but the icon test come in
 * pairs: a slot ending in `_data` fills a table, and Qt Test then runs the slot of the same name
 * once per row. The goals come from `goalOf`, and the status lines are reckoned from the fixed
 * `now`, so the day of the run plays no part. Amounts given as numbers are minor units, 1000 being
 * ₹10.00, while the form tests pass typed text.
 */
#include "features/goals/goal_texts.h"
#include "support/store_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Saturday 15 March 2025, noon UTC (the tests run in UTC).
const Instant now = at("2025-03-15T12:00:00Z");

// Varies the target, saved amount, date and currency; the id, wallet and name stay fixed, as no
// expected result built on this goal contains them.
Goal goalOf(qint64 target, qint64 saved, std::optional<QDate> date, const char *currency = "INR")
{
    return goal("g1", "w1", "Trip", target, saved, date, false, currency);
}

} // namespace

class TestGoalTexts : public QObject {
    Q_OBJECT

private slots:
    void statusLine_data()
    {
        // The column names and types must match the `QFETCH` lines of `statusLine`, because the
        // values are looked up by name at run time.
        QTest::addColumn<qint64>("target");
        QTest::addColumn<qint64>("saved");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("line");
        // Being reached is decided before the date is looked at: 1500 saved of 1000 gives the
        // praise although the date is long past.
        QTest::newRow("reached with a past date") << qint64(1000) << qint64(1500) << QDate(2024, 1, 1) << "INR"
                                                  << "Reached. Well done!";
        QTest::newRow("no date") << qint64(1200000) << qint64(200000) << QDate() << "INR"
                                 << "₹10,000.00 to go";
        QTest::newRow("yesterday") << qint64(1200000) << qint64(0) << QDate(2025, 3, 14) << "INR"
                                   << "₹12,000.00 to go · the date has passed";
        // The current month counts as a whole one, so a date of today leaves one month to save in,
        // not zero to divide by.
        QTest::newRow("today: one month") << qint64(1200000) << qint64(0) << QDate(2025, 3, 15) << "INR"
                                          << "Save ₹12,000.00 a month to reach it by Mar 2025";
        // Calendar months count with both ends included: March, April and May make three, although
        // 2 May is less than two months away. So 1200000 / 3 = 400000, or ₹4,000.00.
        QTest::newRow("May: three months") << qint64(1200000) << qint64(0) << QDate(2025, 5, 2) << "INR"
                                           << "Save ₹4,000.00 a month to reach it by May 2025";
        // 1000 / 3 is 333.33 minor units. It is rounded up to 334, since three payments of ₹3.33
        // would end at ₹9.99, short of the target.
        QTest::newRow("rounded up") << qint64(1000) << qint64(0) << QDate(2025, 5, 2) << "INR"
                                    << "Save ₹3.34 a month to reach it by May 2025";
        // The yen has no minor digits, so 100000 is shown undivided.
        QTest::newRow("yen") << qint64(100000) << qint64(0) << QDate() << "JPY"
                             << "¥100,000 to go";
        // An unknown code still gives a line: two decimals are assumed and the code itself takes
        // the place of a symbol.
        QTest::newRow("a code outside the table") << qint64(1000) << qint64(0) << QDate() << "XYZ"
                                                  << "XYZ 10.00 to go";
    }
    void statusLine()
    {
        QFETCH(qint64, target);
        QFETCH(qint64, saved);
        QFETCH(QDate, date);
        QFETCH(QString, currency);
        QFETCH(QString, line);
        // A row's null `QDate` stands for no date, which the goal holds as `std::nullopt`. The
        // temporary byte array behind `constData()` lives until the end of this statement, so the
        // pointer stays valid during the call.
        const Goal goal = goalOf(
            target, saved, date.isValid() ? std::optional(date) : std::nullopt, currency.toLatin1().constData());
        QCOMPARE(goalStatusLine(goal, now), line);
    }

    void percentRoundsDown_data()
    {
        QTest::addColumn<qint64>("target");
        QTest::addColumn<qint64>("saved");
        QTest::addColumn<int>("percent");
        QTest::newRow("nothing") << qint64(1000) << qint64(0) << 0;
        // Rounding 99.9 to the nearest whole number would show 100 for a goal that is not reached
        // yet.
        QTest::newRow("99.9") << qint64(1000) << qint64(999) << 99;
        QTest::newRow("reached") << qint64(1000) << qint64(1000) << 100;
        QTest::newRow("past it") << qint64(1000) << qint64(5000) << 100;
        // A target of zero cannot be divided by, so the result is fixed at 0 whatever is saved.
        QTest::newRow("no target") << qint64(0) << qint64(5000) << 0;
        QTest::newRow("huge") << qint64(99'999'999'999'900) << qint64(99'999'999'999'899) << 99;
    }
    void percentRoundsDown()
    {
        QFETCH(qint64, target);
        QFETCH(qint64, saved);
        QFETCH(int, percent);
        QCOMPARE(goalPercent(goalOf(target, saved, std::nullopt)), percent);
    }

    // The goal's name is set apart from the words and quotes around it,
    // whatever its direction.
    void namedLines_data()
    {
        // U+2068 opens a first strong isolate and U+2069 closes it. The name then takes its
        // direction from its own first strong letter and cannot reorder the quotes and words
        // around it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("isolate");
        QTest::newRow("latin") << "Goa trip"
                               << "\u2068Goa trip\u2069";
        QTest::newRow("arabic") << "رحلة العمرة"
                                << "\u2068رحلة العمرة\u2069";
        QTest::newRow("hebrew") << "חופשה 2026"
                                << "\u2068חופשה 2026\u2069";
        QTest::newRow("mixed") << "🏖️ Goa רחוב شاطئ"
                               << "\u2068🏖️ Goa רחוב شاطئ\u2069";
    }

    void namedLines()
    {
        QFETCH(QString, name);
        QFETCH(QString, isolate);
        QCOMPARE(goalReachedMessage(name), "You reached \"" + isolate + "\"!");
        QCOMPARE(goalDeletedMessage(name), "Deleted \"" + isolate + "\"");
        QCOMPARE(goalDeleteQuestion(name), "\"" + isolate + "\" will be removed. Your transactions are not affected.");
        QCOMPARE(goalAddHeading(name), "Add to \"" + isolate + "\"");
    }

    void iconsClamp()
    {
        QCOMPARE(GoalIcons::all().size(), size_t(10));
        // Indexes outside the ten entries go to the nearest end: -3 gives the first and 42 the
        // last.
        QCOMPARE(GoalIcons::of(-3).label, QStringLiteral("Savings"));
        QCOMPARE(GoalIcons::of(1).label, QStringLiteral("Trip"));
        QCOMPARE(GoalIcons::of(42).label, QStringLiteral("Family"));
    }

    void formErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("errors");
        // Sixty characters is the longest name accepted. The first row surrounds it with spaces,
        // so it passes only when they are trimmed before counting; the second adds a letter to
        // make 61.
        const QString sixty(60, u'a');
        QTest::newRow("fine") << "  " + sixty + "  "
                              << "250+120"
                              << ""
                              << "INR" << QStringList {"", "", ""};
        QTest::newRow("61") << sixty + "b"
                            << "10"
                            << "  "
                            << "INR" << QStringList {"Keep it under 60 characters", "", ""};
        QTest::newRow("blank name") << "   "
                                    << "10"
                                    << "5"
                                    << "INR" << QStringList {"Give the goal a name", "", ""};
        QTest::newRow("zero target") << "Trip"
                                     << "0"
                                     << ""
                                     << "INR" << QStringList {"", "Enter the amount you need", ""};
        // A sum that ends in an operator is refused as a whole; it does not fall back to 250.
        QTest::newRow("malformed sum") << "Trip"
                                       << "250+"
                                       << ""
                                       << "INR" << QStringList {"", "Enter the amount you need", ""};
        // Leaving the saved amount blank is fine, but a typed zero is an error.
        QTest::newRow("zero saved") << "Trip"
                                    << "10"
                                    << "0"
                                    << "INR" << QStringList {"", "", "Enter a positive amount, or leave it empty"};
        QTest::newRow("yen decimals") << "Trip"
                                      << "10.5"
                                      << ""
                                      << "JPY" << QStringList {"", "Enter the amount you need", ""};
        // Amounts in an unknown currency cannot be accepted, so both fields fail although 10 and 1
        // are plain numbers.
        QTest::newRow("a code outside the table")
            << "Trip"
            << "10"
            << "1"
            << "XYZ" << QStringList {"", "Enter the amount you need", "Enter a positive amount, or leave it empty"};
    }
    void formErrors()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(QString, saved);
        QFETCH(QString, currency);
        QFETCH(QStringList, errors);
        const GoalFormErrors found = goalFormErrors(name, target, saved, currency);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList {found.name, found.target, found.saved}), errors);
    }

    void moneyErrors_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("takeOut");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << "" << false << "Enter a positive amount";
        QTest::newRow("zero") << "0" << false << "Enter a positive amount";
        QTest::newRow("add more than saved") << "900" << false << "";
        QTest::newRow("take out all") << "500" << true << "";
        QTest::newRow("take out more") << "500.01" << true << "Only ₹500.00 is in this goal";
    }
    void moneyErrors()
    {
        QFETCH(QString, amount);
        QFETCH(bool, takeOut);
        QFETCH(QString, error);
        // The goal holds 50000, or ₹500.00, and that limits taking out but not adding: 900 may be
        // added, 500 may be taken out, and 500.01 is one minor unit too much.
        QCOMPARE(goalMoneyError(amount, u"INR", takeOut, 50000), error);
    }
};

QTEST_GUILESS_MAIN(TestGoalTexts)

#include "test_goal_texts.moc"
