/*
 * Replaces a PDF's information entries by adding to its end. withPdfInfo reads the last trailer,
 * then appends one new object, a cross-reference section for it and a trailer whose /Prev leads
 * back to the old section.
 */
#include "features/export/pdf_info.h"

#include <QRegularExpression>

#include <stdexcept>

namespace tallyn {

namespace {

QRegularExpressionMatch lastMatch(const QByteArray &pdf, const char *pattern)
{
    // Stays without a match when the pattern is not found, which callers test with hasMatch.
    QRegularExpressionMatch last;
    const QString text = QString::fromLatin1(pdf);
    auto matches = QRegularExpression(QLatin1String(pattern)).globalMatch(text);
    while (matches.hasNext())
        last = matches.next();
    return last;
}

} // namespace

QByteArray pdfTextString(const QString &text)
{
    QByteArray hex = "<FEFF";
    // The added 0x10000 keeps leading zeros: "A" becomes 10041, whose last four digits are 0041.
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode() + 0x10000, 16).right(4).toUpper();
    return hex + '>';
}

QByteArray withPdfInfo(const QByteArray &pdf, const PdfInfo &info)
{
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (trailerAt < 0)
        throw std::runtime_error("the PDF has no trailer");
    const QByteArray trailer = pdf.mid(trailerAt);
    const QRegularExpressionMatch size = lastMatch(trailer, R"(/Size\s+(\d+))");
    const QRegularExpressionMatch root = lastMatch(trailer, R"(/Root\s+(\d+\s+\d+)\s+R)");
    const QRegularExpressionMatch previous = lastMatch(trailer, R"(startxref\s+(\d+))");
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch())
        throw std::runtime_error("the PDF's trailer cannot be read");
    // The writer's own dictionary comes first in the file.
    const qsizetype createdAt = pdf.indexOf("/CreationDate");
    // Without a readable date the entry is left out.
    const QRegularExpressionMatch created = createdAt < 0
        ? QRegularExpressionMatch()
        : lastMatch(pdf.mid(createdAt, 64), R"(^/CreationDate\s+\((D:[0-9A-Z+\-']+)\))");

    // /Size is one above the highest object number, so it is free: with /Size 12 the new object is
    // 12 and the new /Size 13.
    const QByteArray number = size.captured(1).toLatin1();
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    const qsizetype objectAt = out.size();
    out += number + " 0 obj\n<<\n";
    out += "/Title " + pdfTextString(info.title) + '\n';
    out += "/Author " + pdfTextString(info.author) + '\n';
    out += "/Subject " + pdfTextString(info.subject) + '\n';
    out += "/Creator " + pdfTextString(info.creator) + '\n';
    out += "/Producer " + pdfTextString(info.producer) + '\n';
    if (created.hasMatch())
        out += "/CreationDate (" + created.captured(1).toLatin1() + ")\n";
    out += ">>\nendobj\n";
    const qsizetype xrefAt = out.size();
    // A cross-reference entry must be exactly 20 bytes, hence the padded offset and the space
    // before the line break.
    out += "xref\n" + number + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(number.toLongLong() + 1) + "\n/Root "
        + root.captured(1).toLatin1() + " R\n/Info " + number + " 0 R\n/Prev " + previous.captured(1).toLatin1()
        + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace tallyn
