#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallyn {

// What the spending report draws with: the two font files, required, and
// the two images, which the report leaves out when they are absent.
struct PdfReportAssets {
    QByteArray bodyFont;
    QByteArray headingFont;
    std::optional<QByteArray> tileImage;
    std::optional<QByteArray> makerLogo;
};

// The assets from the application's resources. Throws std::runtime_error
// when a font cannot be read; an image that cannot be read is absent.
TALLYN_APP_EXPORT PdfReportAssets loadPdfReportAssets();

// The font families of the report: the program's own fonts as registerFonts
// registered them, other bytes registered once per distinct font bytes.
// Call it on the UI thread before a report is made in another thread.
// Throws std::runtime_error for bytes that are no font.
struct PdfReportFonts {
    QString body;
    QString heading;
};
TALLYN_APP_EXPORT PdfReportFonts registerPdfReportFonts(const PdfReportAssets &assets);

// A font of the report: the first of the families that has a character,
// at a size in points and with letter spacing. Without shaping where the
// script does not need it: a ligature such as "ﬁ" would be what a reader
// copies or searches for in the file.
TALLYN_APP_EXPORT QFont pdfReportFont(const QStringList &families, qreal pointSize, qreal letterSpacing = 0);

} // namespace tallyn
