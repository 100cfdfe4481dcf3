/*
 * Checks what trimWhiteSpace removes from both ends of a text and what it leaves alone, with one
 * row for each kind of case.
 */
#include "base/white_space.h"

#include <QTest>

using namespace tallyn;

class TestWhiteSpace : public QObject {
    Q_OBJECT

private slots:
    void trimsUnicodeSpaceAtTheEndsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("plain") << "  a b  "
                               << "a b";
        QTest::newRow("line breaks and tabs") << "\n\t a \r\n"
                                              << "a";
        QTest::newRow("no-break spaces") << QStringLiteral("\u00A0a\u202F") << "a";
        QTest::newRow("em and ideographic spaces") << QStringLiteral("\u2003a\u3000") << "a";
        // U+FEFF is trimmed although Unicode does not class it as white space, while U+200B in the
        // last row stays.
        QTest::newRow("byte-order mark") << QStringLiteral("\uFEFFa") << "a";
        QTest::newRow("line separator") << QStringLiteral("a\u2028") << "a";
        // Only the outer spaces go: the no-break space between the letters is kept as it is, not
        // turned into a plain one.
        QTest::newRow("inner space stays") << QStringLiteral(" a\u00A0 b ") << QStringLiteral("a\u00A0 b");
        QTest::newRow("only space") << QStringLiteral(" \u00A0\u2009 ") << "";
        QTest::newRow("zero-width space is no white space") << QStringLiteral("\u200Ba") << QStringLiteral("\u200Ba");
    }

    void trimsUnicodeSpaceAtTheEndsOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(trimWhiteSpace(text), trimmed);
    }
};

QTEST_GUILESS_MAIN(TestWhiteSpace)
#include "test_white_space.moc"
