#include "features/export/pdf_flow.h"
#include "features/export/pdf_report_assets.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace tallyn;
using namespace tallyn::pdf;

// The glyphs the report draws a word with, in its own fonts and on the
// device it is written to.
class TestReportShaping : public QObject {
    Q_OBJECT

private:
    // The glyphs of the text as the report's body text, its spaces left out,
    // in the order they are drawn.
    QList<quint32> glyphs(const QString &text)
    {
        Typesetter typesetter(m_writer.get());
        const TextBlock block = typesetter.block(text, {pdfReportFont({m_fonts.body}, 8.5), Qt::black, 0});
        QList<quint32> out;
        for (const QList<QGlyphRun> &line : block.glyphRuns(m_writer.get())) {
            for (const QGlyphRun &run : line) {
                const QList<quint32> spaces = run.rawFont().glyphIndexesForString(QStringLiteral(" "));
                for (const quint32 glyph : run.glyphIndexes()) {
                    if (!spaces.contains(glyph))
                        out.append(glyph);
                }
            }
        }
        return out;
    }

    PdfReportFonts m_fonts;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;

private slots:
    void initTestCase()
    {
        m_fonts = registerPdfReportFonts(loadPdfReportAssets());
        QVERIFY(m_buffer.open(QIODevice::WriteOnly));
        m_writer = std::make_unique<QPdfWriter>(&m_buffer);
        m_writer->setResolution(72);
    }

    // A script that joins or combines its letters draws a word with other
    // glyphs than its letters set apart, as the screen does: Arabic letters
    // take their joining forms, a Devanagari vowel sign moves before its
    // consonant and a consonant with a virama takes its half form. Latin
    // draws its letters as they are, without ligatures such as "ﬁ".
    void wordsAreDrawnAsOnScreen_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("joined");
        // "Restaurant", "food", "café", "Hindi" and "office".
        QTest::newRow("Arabic") << QStringLiteral("مطعم") << true;
        QTest::newRow("Urdu") << QStringLiteral("کھانا") << true;
        QTest::newRow("Persian") << QStringLiteral("کافه") << true;
        QTest::newRow("Devanagari") << QStringLiteral("हिन्दी") << true;
        QTest::newRow("Latin") << QStringLiteral("office") << false;
    }
    void wordsAreDrawnAsOnScreen()
    {
        QFETCH(QString, word);
        QFETCH(bool, joined);
        QStringList letters;
        for (const QChar letter : std::as_const(word))
            letters.append(letter);
        const QList<quint32> whole = glyphs(word);
        const QList<quint32> apart = glyphs(letters.join(u' '));
        // A font of the script draws every letter.
        QVERIFY(!whole.isEmpty());
        QVERIFY2(!whole.contains(0), qPrintable(word));
        QList<quint32> wholeSorted = whole;
        QList<quint32> apartSorted = apart;
        std::sort(wholeSorted.begin(), wholeSorted.end());
        std::sort(apartSorted.begin(), apartSorted.end());
        if (joined)
            QVERIFY2(wholeSorted != apartSorted, qPrintable(word));
        else
            QCOMPARE(whole, apart);
    }
};

QTEST_MAIN(TestReportShaping)
#include "test_report_shaping.moc"
