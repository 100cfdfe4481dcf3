/*
 * Maps an export format to its label, file extension and MIME type; a value other than pdf gets
 * the CSV text in all three functions.
 */
#include "features/export/export_format.h"

namespace tallyn {

QString exportFormatLabel(ExportFormat format)
{
    return format == ExportFormat::pdf ? QStringLiteral("PDF report") : QStringLiteral("CSV spreadsheet");
}

QString exportFormatExtension(ExportFormat format)
{
    return format == ExportFormat::pdf ? QStringLiteral("pdf") : QStringLiteral("csv");
}

QString exportFormatMimeType(ExportFormat format)
{
    return format == ExportFormat::pdf ? QStringLiteral("application/pdf") : QStringLiteral("text/csv");
}

} // namespace tallyn
