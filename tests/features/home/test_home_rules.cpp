/*
 * Checks the small rules behind the home page: the greeting, the subtitle, the choice of layout
 * and the short count texts. The functions under test get their inputs as arguments, the time
 * included, so no case depends on the clock. Most checks come in pairs, where a _data method lists
 * rows and the method of the same name runs once for each row. The rows sit mainly on the edges
 * where a result switches.
 */
#include "features/goals/goal_texts.h"
#include "features/home/home_rules.h"

#include <QTest>

using namespace tallyn;

class TestHomeRules : public QObject {
    Q_OBJECT

private slots:
    // Each switch is tested from both sides: 11:59 is still morning and 12:00 is afternoon, 16:59
    // is still afternoon and 17:00 is evening.
    void greetingFollowsTheHour_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("word");
        QTest::newRow("midnight") << QTime(0, 0) << "Good morning";
        QTest::newRow("11:59") << QTime(11, 59) << "Good morning";
        QTest::newRow("12:00") << QTime(12, 0) << "Good afternoon";
        QTest::newRow("16:59") << QTime(16, 59) << "Good afternoon";
        QTest::newRow("17:00") << QTime(17, 0) << "Good evening";
        QTest::newRow("23:59") << QTime(23, 59) << "Good evening";
    }

    void greetingFollowsTheHour()
    {
        QFETCH(QTime, time);
        QFETCH(QString, word);
        QCOMPARE(greetingWord(QDateTime(QDate(2025, 3, 7), time)), word);
    }

    // Blanks around the name are dropped and the text up to the next blank is used. A name with
    // nothing but blanks counts as no name, so the comma goes too.
    void greetingTakesTheFirstWord_data()
    {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("two words, leading blanks") << "   Asha Rao"
                                                   << "Good morning, Asha";
        QTest::newRow("one word") << "Ravi"
                                  << "Good morning, Ravi";
        QTest::newRow("no name") << ""
                                 << "Good morning";
        QTest::newRow("blank name") << "   "
                                    << "Good morning";
        QTest::newRow("trailing blanks") << "Mei  "
                                         << "Good morning, Mei";
    }

    void greetingTakesTheFirstWord()
    {
        QFETCH(QString, displayName);
        QFETCH(QString, greeting);
        // The qualifier is needed because the fetched variable named greeting hides the function.
        QCOMPARE(tallyn::greeting(QDateTime(QDate(2025, 3, 7), QTime(9, 0)), displayName), greeting);
    }

    void subtitleNamesTheWallet()
    {
        // U+2068 and U+2069 isolate the wallet name, so that a name in a right-to-left script
        // cannot reorder the word after it. Without a name the result is empty, with no isolate
        // marks left over.
        QCOMPARE(dashboardSubtitle(QStringLiteral("Personal")), QStringLiteral("\u2068Personal\u2069 dashboard"));
        QCOMPARE(dashboardSubtitle(QString()), QString());
    }

    // Having no transactions decides first, whatever the width. Otherwise 820 is the first width
    // with two columns.
    void layoutByWidth_data()
    {
        QTest::addColumn<bool>("hasTransactions");
        QTest::addColumn<double>("width");
        QTest::addColumn<HomeLayout>("layout");
        QTest::newRow("no transaction, wide") << false << 1400.0 << HomeLayout::empty;
        QTest::newRow("no transaction, narrow") << false << 400.0 << HomeLayout::empty;
        QTest::newRow("819") << true << 819.0 << HomeLayout::oneColumn;
        QTest::newRow("820") << true << 820.0 << HomeLayout::twoColumns;
    }

    void layoutByWidth()
    {
        QFETCH(bool, hasTransactions);
        QFETCH(double, width);
        QFETCH(HomeLayout, layout);
        QCOMPARE(homeLayout(hasTransactions, width), layout);
    }

    // A net of zero counts as saving, and -1 is the first value that is overspending.
    void heroStatusLine_data()
    {
        QTest::addColumn<qint64>("net");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        QTest::newRow("zero is saving") << qint64(0) << 1 << "Saving · 1 transactions";
        QTest::newRow("below zero") << qint64(-1) << 3 << "Overspending · 3 transactions";
        QTest::newRow("above zero") << qint64(500) << 0 << "Saving · 0 transactions";
    }

    void heroStatusLine()
    {
        QFETCH(qint64, net);
        QFETCH(int, count);
        QFETCH(QString, line);
        // Qualified because this test method has the same name and would be found first.
        QCOMPARE(tallyn::heroStatusLine(net, count), line);
    }

    void countCaption_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        // Zero takes the plural, like 2.
        QTest::newRow("0") << 0 << "0 transactions";
        QTest::newRow("1") << 1 << "1 transaction";
        QTest::newRow("2") << 2 << "2 transactions";
    }

    void countCaption()
    {
        QFETCH(int, count);
        QFETCH(QString, caption);
        QCOMPARE(transactionCountCaption(count), caption);
    }

    // The text counts the goals beyond the 3 listed, so 5 goals give "2 more". With 3 or fewer it
    // is empty rather than "0 more".
    void moreGoals_data()
    {
        QTest::addColumn<int>("goals");
        QTest::addColumn<QString>("text");
        QTest::newRow("fewer than listed") << 2 << "";
        QTest::newRow("exactly listed") << 3 << "";
        QTest::newRow("one more") << 4 << "1 more";
        QTest::newRow("two more") << 5 << "2 more";
    }

    void moreGoals()
    {
        QFETCH(int, goals);
        QFETCH(QString, text);
        QCOMPARE(moreGoalsText(goals, 3), text);
    }
};

QTEST_GUILESS_MAIN(TestHomeRules)

#include "test_home_rules.moc"
