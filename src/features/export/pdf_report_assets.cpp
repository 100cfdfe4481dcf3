/*
 * Reads the report's fonts and images out of the application's resources and turns font bytes into
 * families that a QFont can name. The bytes are loaded first, then registered, and the family
 * names that come back are what pdfReportFont is given. Registration keeps a process-wide cache
 * keyed by the font bytes, so repeated reports reuse the same family.
 */
#include "features/export/pdf_report_assets.h"

#include "ui/theme/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <stdexcept>

namespace tallyn {

namespace {

std::optional<QByteArray> readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // An empty file counts as unreadable: a font then throws in requiredFont, while an image is
    // simply absent.
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

QByteArray requiredFont(const QString &path)
{
    std::optional<QByteArray> bytes = readResource(path);
    if (!bytes)
        throw std::runtime_error("a report font cannot be read");
    return *std::move(bytes);
}

// The family of font bytes: the program's own fonts as the program
// registered them, other bytes registered with the font database the first
// time they are seen.
QString familyOf(const QByteArray &bytes)
{
    static QMutex mutex;
    static QHash<QByteArray, QString> families;
    // Held from the lookup to the insert, so two callers with the same bytes cannot both register
    // them.
    const QMutexLocker lock(&mutex);
    if (const auto found = families.constFind(bytes); found != families.cend())
        return *found;
    if (const std::optional<QString> own = registeredFamilyOf(bytes)) {
        families.insert(bytes, *own);
        return *own;
    }
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    // A negative id means the database refused the bytes. The throw comes before the insert, so a
    // failure is not remembered and the next call tries again.
    if (names.isEmpty())
        throw std::runtime_error("a report font is no font");
    families.insert(bytes, names.constFirst());
    return names.constFirst();
}

} // namespace

PdfReportAssets loadPdfReportAssets()
{
    return {
        requiredFont(QStringLiteral(":/assets/fonts/PlusJakartaSans.ttf")),
        requiredFont(QStringLiteral(":/assets/fonts/Sora.ttf")),
        readResource(QStringLiteral(":/assets/images/tallyn-tile.png")),
        readResource(QStringLiteral(":/assets/images/quendo-labs.png")),
    };
}

PdfReportFonts registerPdfReportFonts(const PdfReportAssets &assets)
{
    return {familyOf(assets.bodyFont), familyOf(assets.headingFont)};
}

QFont pdfReportFont(const QStringList &families, qreal pointSize, qreal letterSpacing)
{
    QFont font;
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

} // namespace tallyn
