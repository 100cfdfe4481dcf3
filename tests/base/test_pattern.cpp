/*
 * Checks that patterns written for ECMAScript behave the same once pattern::compile() has turned
 * them into a QRegularExpression, which runs on PCRE2. Rows of source and subject cover the places
 * where the two dialects part: white space, anchors, classes, case folding and line ends. The
 * subject matters as well as the pattern, so the helpers that mend lone surrogates or split a text
 * into code units are tested beside it. The white-space helpers are held against the compiled \s
 * itself, so that the two cannot drift apart.
 */
#include "base/pattern.h"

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
        // PCRE2's own \s knows only ASCII white space unless Unicode properties are on, and
        // turning those on would also widen \d and \w, which the ASCII rows below forbid.
        QTest::newRow("\\s takes a no-break space") << R"(Rs\s500)" << QStringLiteral("Rs\u00A0500") << true;
        QTest::newRow("\\s takes a narrow no-break space") << R"(Rs\s500)" << QStringLiteral("Rs\u202F500") << true;
        QTest::newRow("\\s in a class") << R"(Rs[\s.]500)" << QStringLiteral("Rs\u00A0500") << true;
        QTest::newRow("\\S refuses a no-break space") << R"(Rs\S500)" << QStringLiteral("Rs\u00A0500") << false;
        // By default PCRE2 lets $ match before a final newline as well; ECMAScript does not.
        QTest::newRow("$ is the very end") << R"(done$)" << QStringLiteral("done\n") << false;
        QTest::newRow("$ at the end") << R"(done$)" << QStringLiteral("done") << true;
        // PCRE2's dot normally refuses only the newline, while ECMAScript refuses every line
        // terminator.
        QTest::newRow(". refuses a carriage return") << R"(a.b)" << QStringLiteral("a\rb") << false;
        QTest::newRow(". takes a no-break space") << R"(a.b)" << QStringLiteral("a\u00A0b") << true;
        QTest::newRow("\\d stays ASCII") << R"(\d)" << QStringLiteral("\u0663") << false;
        QTest::newRow("\\w stays ASCII") << R"(^\w$)" << QStringLiteral("\u00E9") << false;
        QTest::newRow("\\u escape") << R"(\u20B9\d)" << QStringLiteral("\u20B95") << true;
        // In PCRE2 \v is a class of all vertical white space, newline included; in ECMAScript it
        // is U+000B alone.
        QTest::newRow("\\v is one character") << R"(a\vb)" << QStringLiteral("a\u000Bb") << true;
        QTest::newRow("\\v is not a newline") << R"(a\vb)" << QStringLiteral("a\nb") << false;
        // PCRE2 takes a ] straight after [ as a member of the class, so this source would not even
        // be a complete class if passed on unchanged.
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
        // An invalid expression matches nothing, so without this check the rows that expect no
        // match would pass for the wrong reason.
        QVERIFY2(expression.isValid(), qPrintable(expression.errorString()));
        QCOMPARE(expression.match(subject).hasMatch(), matches);
    }

    void ignoreCase()
    {
        const QRegularExpression expression = pattern::compile(u"debited", pattern::Flag::IgnoreCase);
        QVERIFY(expression.match(u"DEBITED from a/c").hasMatch());
        // Without the flag the case counts.
        QVERIFY(!pattern::compile(u"debited").match(u"DEBITED").hasMatch());
    }

    // Ignore-case as ECMAScript has it without the u flag: characters fold
    // through their upper case, but never from outside ASCII into it.
    void ignoreCaseFoldsLikeEcmaScript_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("matches");
        // Unicode case folding pairs U+017F with s and U+212A with k, and PCRE2 follows it for
        // Unicode text. ECMAScript does not let a character from outside ASCII fold into it.
        QTest::newRow("long s is no s") << "^s$" << QStringLiteral("\u017F") << false;
        QTest::newRow("Kelvin sign is no k") << "^k$" << QStringLiteral("\u212A") << false;
        QTest::newRow("long s is not in [a-z]") << "^[a-z]$" << QStringLiteral("\u017F") << false;
        QTest::newRow("Kelvin sign is not in [A-Za-z]") << "^[A-Za-z]$" << QStringLiteral("\u212A") << false;
        // The other side of the same rule: what is not in [a-z] has to be in its negation.
        QTest::newRow("long s is in [^a-z]") << "^[^a-z]$" << QStringLiteral("\u017F") << true;
        QTest::newRow("a capital is in [a-z]") << "^[a-z]$" << QStringLiteral("Q") << true;
        // Folding comes before negation: Q counts as q, which the class excludes.
        QTest::newRow("a capital is not in [^a-z]") << "^[^a-z]$" << QStringLiteral("Q") << false;
        QTest::newRow("a capital is in a range with other characters") << "^[!-z]$" << QStringLiteral("q") << true;
        QTest::newRow("Latin-1 letters fold") << "^\u00E9$" << QStringLiteral("\u00C9") << true;
        // U+0178 is the capital of U+00FF, the last character of the range, although it lies
        // outside the range itself.
        QTest::newRow("y with diaeresis folds out of Latin-1")
            << "^[\u00E0-\u00FF]$" << QStringLiteral("\u0178") << true;
        // Both characters have the Greek capital U+039C as their upper case, which is why they
        // match.
        QTest::newRow("micro sign folds with Greek mu") << "^\u00B5$" << QStringLiteral("\u03BC") << true;
        // The upper case of U+00DF is the two letters SS; ECMAScript then leaves the character as
        // it is, so it matches only itself.
        QTest::newRow("sharp s has no one-character capital") << "^\u00DF$" << QStringLiteral("\u1E9E") << false;
        QTest::newRow("escaped letter") << R"(^\x41\u0062$)" << QStringLiteral("aB") << true;
        QTest::newRow("escaped range") << R"(^[\x41-\x43]$)" << QStringLiteral("b") << true;
        // After \d the hyphen cannot form a range, so the class holds the digits, the hyphen and
        // z. All three are needed to match 1-Z.
        QTest::newRow("hyphen after a class escape") << R"(^[\d-z]+$)" << QStringLiteral("1-Z") << true;
        // Letters in a group name, or in the control escape two rows down, are syntax and must not
        // be folded like literal ones.
        QTest::newRow("named group") << "^(?<word>ab)$" << QStringLiteral("AB") << true;
        QTest::newRow("back-reference") << "^(a)\\1$" << QStringLiteral("aA") << true;
        QTest::newRow("control escape") << "^\\cJ$" << QStringLiteral("\n") << true;
    }
    void ignoreCaseFoldsLikeEcmaScript()
    {
        QFETCH(QString, source);
        QFETCH(QString, subject);
        QFETCH(bool, matches);
        const QRegularExpression expression = pattern::compile(source, pattern::Flag::IgnoreCase);
        QVERIFY2(expression.isValid(), qPrintable(expression.errorString()));
        QCOMPARE(expression.match(subject).hasMatch(), matches);
    }

    void loneSurrogatesBecomeReplacementCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        const QChar high(0xD83D);
        const QChar low(0xDE00);
        const QChar replacement(QChar::ReplacementCharacter);
        QTest::newRow("pair kept") << QString("a") + high + low << QString("a") + high + low;
        QTest::newRow("lone low") << QString("a") + low + "b" << QString("a") + replacement + "b";
        QTest::newRow("lone high at the end") << QString("a") + high << QString("a") + replacement;
        QTest::newRow("halves in the wrong order") << QString(low) + high << QString(replacement) + replacement;
        // A high half is kept only if a low one follows directly: the first is replaced, the
        // second forms a pair with the last.
        QTest::newRow("two highs, then a low") << QString(high) + high + low << QString(replacement) + high + low;
    }
    void loneSurrogatesBecomeReplacementCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(pattern::withoutLoneSurrogates(text), cleaned);
    }

    // PCRE2 counts an emoji as one character, ECMAScript as two code units.
    void codeUnitSubjectCountsUnits()
    {
        const QString emoji = QStringLiteral("\U0001F600");
        const QRegularExpression twoCharacters = pattern::compile(u"^[^0-9]{2}$");
        QVERIFY(!twoCharacters.match(emoji).hasMatch());
        const QString subject = pattern::codeUnitSubject(emoji);
        // The size stays the same, so a position found in the converted subject is also one in the
        // original text.
        QCOMPARE(subject.size(), emoji.size());
        QVERIFY(twoCharacters.match(subject).hasMatch());
        QVERIFY(!pattern::compile(u"^.$").match(subject).hasMatch());

        const QString lone = QString("Rs 5 ") + QChar(0xD83D);
        // A lone surrogate makes the subject invalid UTF-16, and PCRE2 then refuses to match at
        // all, although there is a 5 to find.
        QVERIFY(!pattern::compile(u"\\d").match(lone).hasMatch());
        QVERIFY(pattern::compile(u"\\d").match(pattern::codeUnitSubject(lone)).hasMatch());
    }

    void multilineAnchors()
    {
        const QRegularExpression expression = pattern::compile(u"^b$", pattern::Flag::Multiline);
        QVERIFY(expression.match(u"a\nb\nc").hasMatch());
        // U+2028 ends a line in ECMAScript, so ^ has to match after it too.
        QVERIFY(expression.match(u"a\u2028b").hasMatch());
        QVERIFY(!pattern::compile(u"^b$").match(u"a\nb\nc").hasMatch());
    }

    // The predicate and the class that compile() spells for \s agree on
    // every code unit but the surrogates, which never stand alone in a
    // subject.
    void isSpaceIsTheClassOfBackslashS()
    {
        const QRegularExpression space = pattern::compile(u"^\\s$");
        // The counter is wider than a code unit on purpose: a 16-bit one would wrap from 0xFFFF to
        // 0 and the loop would never end.
        for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
            const QChar c {char16_t(unit)};
            if (c.isSurrogate()) {
                QVERIFY(!pattern::isSpace(c));
                continue;
            }
            QVERIFY2(pattern::isSpace(c) == space.match(QString(c)).hasMatch(), qPrintable(QString::number(unit, 16)));
        }
    }

    void collapseSpacesIsReplacingRuns_data()
    {
        // The rows hold input only; the expected text is worked out in the test with a compiled
        // \s+. Runs at the ends shrink to one space and are not trimmed.
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Rs 450 debited at Swiggy");
        QTest::newRow("no-break spaces") << QStringLiteral("Rs\u00A0450\u202Fdebited");
        QTest::newRow("runs of mixed spaces") << QStringLiteral("Rs \u00A0\t\n450  \u3000debited\uFEFF");
        QTest::newRow("space at the ends") << QStringLiteral("  Rs 450\u2009");
        // Unicode counts U+0085 as white space but ECMAScript does not, so it has to survive.
        QTest::newRow("a next line is no space") << QStringLiteral("Rs\u0085450 \u0085 x");
        QTest::newRow("only spaces") << QStringLiteral("\u00A0 \u2028");
        QTest::newRow("empty") << QString();
        QTest::newRow("emoji between spaces") << QStringLiteral("a \U0001F355  b");
    }
    void collapseSpacesIsReplacingRuns()
    {
        QFETCH(QString, text);
        const QString expected = QString(text).replace(pattern::compile(u"\\s+"), QStringLiteral(" "));
        QCOMPARE(pattern::collapseSpaces(text), expected);
    }

    // \s* has no upper length, which PCRE2 does not allow in a lookbehind. compile() reports this
    // through an invalid expression, so callers have to ask isValid().
    void variableLookbehindIsRefused() { QVERIFY(!pattern::compile(u"(?<!balance\\s*)\\d+").isValid()); }
};

QTEST_GUILESS_MAIN(TestPattern)
#include "test_pattern.moc"
