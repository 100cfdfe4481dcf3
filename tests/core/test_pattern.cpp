/*
 * Checks that pattern::compile turns ECMAScript pattern text into a QRegularExpression that
 * matches as ECMAScript does, where PCRE, the engine behind QRegularExpression, would by default
 * read some of the same text differently. Besides the table of rows, the tests cover two flags and
 * a pattern that is refused.
 */
#include "core/pattern.h"

#include <QTest>

using namespace tallyn;

class TestPattern : public QObject {
    Q_OBJECT

private slots:
    // Each row: an ECMAScript pattern, a subject, and whether ECMAScript finds
    // a match in it.
    void matchesLikeEcmaScript_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("matches");
        QTest::newRow("\\s takes a no-break space") << R"(Rs\s500)" << QStringLiteral("Rs\u00A0500") << true;
        QTest::newRow("\\s takes a narrow no-break space") << R"(Rs\s500)" << QStringLiteral("Rs\u202F500") << true;
        QTest::newRow("\\s in a class") << R"(Rs[\s.]500)" << QStringLiteral("Rs\u00A0500") << true;
        QTest::newRow("\\S refuses a no-break space") << R"(Rs\S500)" << QStringLiteral("Rs\u00A0500") << false;
        // PCRE's plain $ also matches before a final newline, so this row fails unless $ is tied
        // to the very end.
        QTest::newRow("$ is the very end") << R"(done$)" << QStringLiteral("done\n") << false;
        QTest::newRow("$ at the end") << R"(done$)" << QStringLiteral("done") << true;
        QTest::newRow(". refuses a carriage return") << R"(a.b)" << QStringLiteral("a\rb") << false;
        QTest::newRow(". takes a no-break space") << R"(a.b)" << QStringLiteral("a\u00A0b") << true;
        QTest::newRow("\\d stays ASCII") << R"(\d)" << QStringLiteral("\u0663") << false;
        QTest::newRow("\\w stays ASCII") << R"(^\w$)" << QStringLiteral("\u00E9") << false;
        QTest::newRow("\\u escape") << R"(\u20B9\d)" << QStringLiteral("\u20B95") << true;
        // PCRE reads \v as a class of vertical white space, which holds the newline too;
        // ECMAScript means the single character U+000B. The next row shows the difference.
        QTest::newRow("\\v is one character") << R"(a\vb)" << QStringLiteral("a\u000Bb") << true;
        QTest::newRow("\\v is not a newline") << R"(a\vb)" << QStringLiteral("a\nb") << false;
        // In PCRE a ] right after [ or [^ is an ordinary member of the class, so [] and [^] taken
        // over unchanged would not mean "nothing" and "anything".
        QTest::newRow("empty class matches nothing") << R"(a[]b)" << QStringLiteral("ab") << false;
        QTest::newRow("negated empty class matches anything") << R"(a[^]b)" << QStringLiteral("a\nb") << true;
        QTest::newRow("class with a dot and dollar") << R"(^[.$]+$)" << QStringLiteral(".$.") << true;
        QTest::newRow("fixed lookbehind") << R"((?<!no )match)" << QStringLiteral("a match") << true;
    }
    void matchesLikeEcmaScript()
    {
        QFETCH(QString, source);
        QFETCH(QString, subject);
        QFETCH(bool, matches);
        const QRegularExpression expression = pattern::compile(source);
        // An expression that fails to compile matches nothing, so without this check the rows that
        // expect false would pass for it.
        QVERIFY2(expression.isValid(), qPrintable(expression.errorString()));
        QCOMPARE(expression.match(subject).hasMatch(), matches);
    }

    void ignoreCase()
    {
        const QRegularExpression expression = pattern::compile(u"debited", pattern::Flag::IgnoreCase);
        QVERIFY(expression.match(u"DEBITED from a/c").hasMatch());
        QVERIFY(!pattern::compile(u"debited").match(u"DEBITED").hasMatch());
    }

    void multilineAnchors()
    {
        const QRegularExpression expression = pattern::compile(u"^b$", pattern::Flag::Multiline);
        QVERIFY(expression.match(u"a\nb\nc").hasMatch());
        // U+2028 ends a line in ECMAScript, so ^ matches right after it.
        QVERIFY(expression.match(u"a\u2028b").hasMatch());
        QVERIFY(!pattern::compile(u"^b$").match(u"a\nb\nc").hasMatch());
    }

    // The engine wants a lookbehind of limited length, and \s* has no limit; the result is an
    // invalid expression, not a silent mismatch.
    void variableLookbehindIsRefused() { QVERIFY(!pattern::compile(u"(?<!balance\\s*)\\d+").isValid()); }
};

QTEST_GUILESS_MAIN(TestPattern)
#include "test_pattern.moc"
