#include "features/export/pdf_report_assets.h"
#include "ui/theme/fonts.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace tallyn;

// Its own process: the report keeps the families it has found for the rest
// of a process, so only a fresh one shows what the first export does.
class TestReportFonts : public QObject {
    Q_OBJECT

private slots:
    // Registering a font while the program runs changes the font database
    // under the text that the window's threads lay out and draw: the report
    // draws with the fonts the program registered at start-up instead.
    void theReportUsesTheFontsTheProgramRegistered()
    {
        QVERIFY(registerFonts());
        QSignalSpy databaseChanges(qGuiApp, &QGuiApplication::fontDatabaseChanged);
        const PdfReportFonts fonts = registerPdfReportFonts(loadPdfReportAssets());
        QCOMPARE(fonts.body, QStringLiteral("Plus Jakarta Sans"));
        QCOMPARE(fonts.heading, QStringLiteral("Sora"));
        QCOMPARE(databaseChanges.count(), 0);
    }

    void otherFontBytesAreRegisteredOnce()
    {
        const PdfReportAssets own = loadPdfReportAssets();
        QCOMPARE(registeredFamilyOf(own.bodyFont), std::optional(QStringLiteral("Plus Jakarta Sans")));
        // The same font with one byte more is not the program's file.
        PdfReportAssets other = own;
        other.bodyFont.append(char(0));
        QCOMPARE(registeredFamilyOf(other.bodyFont), std::nullopt);
        QSignalSpy databaseChanges(qGuiApp, &QGuiApplication::fontDatabaseChanged);
        QCOMPARE(registerPdfReportFonts(other).body, QStringLiteral("Plus Jakarta Sans"));
        QCOMPARE(registerPdfReportFonts(other).body, QStringLiteral("Plus Jakarta Sans"));
        QCOMPARE(databaseChanges.count(), 1);
    }
};

QTEST_MAIN(TestReportFonts)
#include "test_report_fonts.moc"
