#pragma once

#include <QByteArray>
#include <QString>

namespace tallyn {

// The document information entries of a PDF file.
struct PdfInfo {
    QString title;
    QString author;
    QString subject;
    QString creator;
    QString producer;
};

// A PDF text string of any characters: UTF-16BE with its byte order mark,
// in hexadecimal, so that no character needs escaping.
QByteArray pdfTextString(const QString &text);

// The PDF with an incremental update appended whose information dictionary
// holds these entries and the creation date of the file's own dictionary.
// Readers take the newest dictionary; the bytes before stay as they were.
// Throws std::runtime_error when the file's trailer cannot be read.
QByteArray withPdfInfo(const QByteArray &pdf, const PdfInfo &info);

} // namespace tallyn
