/*
 * Checks KeywordScanner::lowestRank() against written-out ranks and against a slow reference that
 * searches for one keyword at a time. Both tests build the scanner and the reference from the same
 * overlapping() list, so a difference between the two answers points to the search and not to the
 * data. A text without a match gives an empty optional, which the table writes as -1.
 */
#include "base/pattern.h"
#include "features/sms/keyword_scanner.h"

#include <QRandomGenerator>
#include <QtTest>

#include <optional>

using namespace tallyn;

namespace {

// Keywords that share prefixes and suffixes, and whole words among them.
std::vector<KeywordScanner::Keyword> overlapping()
{
    // The last field is the rank, and the lowest rank found wins; the flag asks for a whole word.
    // In "ushers" the whole word "she" is refused, while "hers" (0) and "he" (2) both match, so
    // the answer is 0.
    return {
        {QStringLiteral("hers"), false, 0},
        {QStringLiteral("she"), true, 1},
        {QStringLiteral("he"), false, 2},
        {QStringLiteral("his"), true, 3},
        {QStringLiteral("cult.fit"), false, 4},
        {QStringLiteral("a b"), false, 5},
        {QStringLiteral("s"), true, 6},
    };
}

// What the scanner must find, keyword by keyword: QString::contains, or a
// \b...\b pattern for a whole word.
std::optional<int> lowestRankOneByOne(const std::vector<KeywordScanner::Keyword> &keywords, const QString &text)
{
    std::optional<int> best;
    for (const KeywordScanner::Keyword &keyword : keywords) {
        const bool found = keyword.wholeWord
            ? pattern::compile(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(keyword.text)))
                  .match(text)
                  .hasMatch()
            : text.contains(keyword.text);
        // Compares ranks instead of stopping at the first hit, so the list need not be sorted by
        // rank.
        if (found && (!best || keyword.rank < *best))
            best = keyword.rank;
    }
    return best;
}

} // namespace

class TestKeywordScanner : public QObject {
    Q_OBJECT

private slots:
    void findsTheLowestRank_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rank");
        QTest::newRow("nothing") << QStringLiteral("xyz") << -1;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("inside a word") << QStringLiteral("ushers") << 0;
        QTest::newRow("suffix of another keyword") << QStringLiteral("ahe") << 2;
        QTest::newRow("whole word") << QStringLiteral("and she said") << 1;
        QTest::newRow("whole word inside another word") << QStringLiteral("ashes") << 2;
        QTest::newRow("whole word at the ends") << QStringLiteral("his") << 3;
        QTest::newRow("digit is a word character") << QStringLiteral("his2") << -1;
        QTest::newRow("underscore is a word character") << QStringLiteral("_his") << -1;
        QTest::newRow("punctuation is no word character") << QStringLiteral("(his)") << 3;
        // The reference has to agree here, so \b must also take é as a boundary.
        QTest::newRow("non-ASCII letter is no word character") << QStringLiteral("\u00E9his\u00E9") << 3;
        QTest::newRow("dot and space in a keyword") << QStringLiteral("at cult.fit, a b") << 4;
        QTest::newRow("one letter word") << QStringLiteral("it's") << 6;
        QTest::newRow("lower rank later in the text") << QStringLiteral("she ... hers") << 0;
    }
    void findsTheLowestRank()
    {
        QFETCH(QString, text);
        QFETCH(int, rank);
        const KeywordScanner scanner(overlapping());
        const std::optional<int> found = scanner.lowestRank(text);
        // Ranks start at 0, so -1 cannot be mistaken for a match.
        QCOMPARE(found.value_or(-1), rank);
        QCOMPARE(found, lowestRankOneByOne(overlapping(), text));
    }

    // Texts of the keywords' own letters, where matches overlap and restart
    // everywhere, give what a search keyword by keyword gives.
    void agreesWithASearchPerKeyword()
    {
        const KeywordScanner scanner(overlapping());
        const QString letters = QStringLiteral("hers i.cultfab _2");
        // The fixed seed gives the same texts on every run, so a failure can be repeated.
        QRandomGenerator random(36);
        for (int round = 0; round < 3000; ++round) {
            QString text;
            // The upper bound is exclusive: lengths run from 1 to 23. The table covers the empty
            // text.
            const int length = random.bounded(1, 24);
            for (int i = 0; i < length; ++i)
                text += letters[random.bounded(int(letters.size()))];
            QVERIFY2(scanner.lowestRank(text) == lowestRankOneByOne(overlapping(), text), qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestKeywordScanner)
#include "test_keyword_scanner.moc"
