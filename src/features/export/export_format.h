#pragma once

#include <QString>

namespace tallyn {

// What an export writes: the spending report or the spreadsheet.
enum class ExportFormat { pdf, csv };

// "PDF report", "CSV spreadsheet": what the format is.
QString exportFormatLabel(ExportFormat format);
// The file name's ending and the save panel's one file type: "pdf", "csv".
QString exportFormatExtension(ExportFormat format);
QString exportFormatMimeType(ExportFormat format);

} // namespace tallyn
