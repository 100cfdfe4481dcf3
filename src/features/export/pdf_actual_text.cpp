#include "features/export/pdf_actual_text.h"

#include "features/export/pdf_info.h"

#include <QPainter>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace tallyn::pdf {

namespace {

// The marks stand a million points left of and above the page: a begin
// mark carries its text's number in its x, an end mark stands lower.
constexpr qint64 markOrigin = 1000000;
constexpr qint64 endMarkDepth = markOrigin + 2;

void paintMark(QPainter &painter, qint64 x, qint64 y)
{
    painter.save();
    // In the page's own units, which the writer writes as they are.
    painter.resetTransform();
    painter.fillRect(QRectF(qreal(-x), qreal(-y), 1, 1), Qt::black);
    painter.restore();
}

QByteArray inflate(const QByteArray &data)
{
    // qUncompress takes the size to expect first, and grows past it.
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()) * 4, sized.data());
    return qUncompress(sized + data);
}

QByteArray deflate(const QByteArray &data)
{
    // Without the size that qCompress puts first.
    return qCompress(data).mid(4);
}

// The start of the file at `at`, as text to match a pattern on.
QString windowAt(const QByteArray &pdf, qsizetype at, qsizetype size = 512)
{
    return QString::fromLatin1(pdf.mid(at, size));
}

// A change of a file: `length` bytes at `at` become `bytes`.
struct Edit {
    qsizetype at;
    qsizetype length;
    QByteArray bytes;
};

// The content with its marks turned into spans; empty when it has none.
// A span opens right before the first text object after its begin mark and
// closes right after the last one before its end mark, inside the state
// that drew them: a reader places the span's text with the font and size
// in force where it closes.
QByteArray withSpans(const QByteArray &content, const QStringList &texts)
{
    static const QRegularExpression mark(QStringLiteral(R"(-(\d+) -(\d+) 1 1 re\s+f\s)"));
    const QString text = QString::fromLatin1(content);
    // What goes where: marks are cut out, spans put in.
    std::vector<Edit> edits;
    qsizetype opened = -1;
    QByteArray span;
    for (auto matches = mark.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch found = matches.next();
        const qint64 x = found.captured(1).toLongLong();
        const qint64 y = found.captured(2).toLongLong();
        const bool begins = y == markOrigin && x >= markOrigin && x - markOrigin < texts.size();
        const bool ends = y == endMarkDepth && x == markOrigin;
        if (!begins && !ends)
            continue;
        edits.push_back({found.capturedStart(), found.capturedLength(), {}});
        if (begins) {
            opened = found.capturedEnd();
            span = "/Span <</ActualText " + pdfTextString(texts.at(x - markOrigin)) + ">> BDC\n";
            continue;
        }
        const qsizetype first = content.indexOf("\nBT\n", opened);
        const qsizetype last = content.lastIndexOf("\nET\n", found.capturedStart());
        if (opened >= 0 && first >= 0 && first < last) {
            edits.push_back({first + 1, 0, span});
            edits.push_back({last + 4, 0, "EMC\n"});
        }
        opened = -1;
    }
    if (edits.empty())
        return {};
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.at < b.at; });
    QByteArray out;
    qsizetype from = 0;
    for (const Edit &edit : edits) {
        out += content.mid(from, edit.at - from) + edit.bytes;
        from = edit.at + edit.length;
    }
    return out + content.mid(from);
}

} // namespace

int ActualText::add(const QString &text)
{
    if (const auto found = m_numbers.constFind(text); found != m_numbers.cend())
        return *found;
    m_texts.append(text);
    return *m_numbers.insert(text, int(m_texts.size() - 1));
}

void ActualText::paintSpan(QPainter &painter, int text, const std::function<void()> &draw)
{
    paintMark(painter, markOrigin + text, markOrigin);
    draw();
    paintMark(painter, markOrigin, endMarkDepth);
}

QByteArray withActualText(const QByteArray &pdf, const QStringList &texts)
{
    if (texts.isEmpty())
        return pdf;
    // The writer's one cross-reference table: "xref", "0 count", then an
    // entry of 20 bytes per object, its offset first.
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    static const QRegularExpression start(QStringLiteral(R"(^startxref\s+(\d+)\s)"));
    const QRegularExpressionMatch startFound = start.match(windowAt(pdf, startAt, 64));
    if (startAt < 0 || !startFound.hasMatch())
        return pdf;
    const qsizetype tableAt = startFound.captured(1).toLongLong();
    static const QRegularExpression table(QStringLiteral(R"(^xref\r?\n0 (\d+)\s*?\r?\n)"));
    const QRegularExpressionMatch tableFound = table.match(windowAt(pdf, tableAt, 64));
    if (!tableFound.hasMatch())
        return pdf;
    const qsizetype entriesAt = tableAt + tableFound.capturedLength();
    const qsizetype count = tableFound.captured(1).toLongLong();
    const qsizetype entriesEnd = entriesAt + 20 * count;
    if (entriesEnd > startAt)
        return pdf;
    QList<qsizetype> offsets(count, -1);
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray entry = pdf.mid(entriesAt + 20 * i, 20);
        if (entry.at(17) == 'n')
            offsets[i] = entry.left(10).toLongLong();
    }
    const auto objectAt = [&](qsizetype number) { return number >= 0 && number < count ? offsets.at(number) : -1; };

    static const QRegularExpression page(QStringLiteral(R"(^\d+ 0 obj\s*<<\s*/Type /Page\s[^>]*?/Contents (\d+) 0 R)"));
    static const QRegularExpression stream(
        QStringLiteral(R"(^\d+ 0 obj\s*<<\s*/Length (\d+)( 0 R)?\s*(/Filter /FlateDecode\s*)?>>\s*stream\r?\n)"));
    static const QRegularExpression number(QStringLiteral(R"(^\d+ 0 obj\s*(\d+)\s)"));
    std::vector<Edit> edits;
    for (const qsizetype at : std::as_const(offsets)) {
        const QRegularExpressionMatch pageFound = at < 0 ? QRegularExpressionMatch() : page.match(windowAt(pdf, at));
        const qsizetype contentAt = pageFound.hasMatch() ? objectAt(pageFound.captured(1).toLongLong()) : -1;
        if (contentAt < 0)
            continue;
        const QRegularExpressionMatch streamFound = stream.match(windowAt(pdf, contentAt));
        if (!streamFound.hasMatch())
            continue;
        // The length is written in the dictionary or in an object of its own.
        qsizetype lengthAt = contentAt + streamFound.capturedStart(1);
        QString length = streamFound.captured(1);
        if (!streamFound.captured(2).isEmpty()) {
            const qsizetype lengthObject = objectAt(length.toLongLong());
            const QRegularExpressionMatch numberFound
                = lengthObject < 0 ? QRegularExpressionMatch() : number.match(windowAt(pdf, lengthObject, 64));
            if (!numberFound.hasMatch())
                continue;
            lengthAt = lengthObject + numberFound.capturedStart(1);
            length = numberFound.captured(1);
        }
        const qsizetype dataAt = contentAt + streamFound.capturedLength();
        const bool compressed = !streamFound.captured(3).isEmpty();
        const QByteArray data = pdf.mid(dataAt, length.toLongLong());
        const QByteArray spanned = withSpans(compressed ? inflate(data) : data, texts);
        if (spanned.isEmpty())
            continue;
        const QByteArray written = compressed ? deflate(spanned) : spanned;
        edits.push_back({lengthAt, length.size(), QByteArray::number(written.size())});
        edits.push_back({dataAt, data.size(), written});
    }
    if (edits.empty())
        return pdf;

    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.at < b.at; });
    QByteArray out;
    // Where the bytes after each change have moved to.
    std::vector<std::pair<qsizetype, qsizetype>> moves;
    qsizetype from = 0;
    for (const Edit &edit : edits) {
        out += pdf.mid(from, edit.at - from);
        out += edit.bytes;
        from = edit.at + edit.length;
        moves.push_back({from, out.size() - from});
    }
    out += pdf.mid(from, tableAt - from);
    const auto moved = [&](qsizetype at) {
        qsizetype by = 0;
        for (const auto &[after, shift] : moves) {
            if (at >= after)
                by = shift;
        }
        return at + by;
    };
    const qsizetype movedTableAt = out.size();
    out += pdf.mid(tableAt, entriesAt - tableAt);
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray entry = pdf.mid(entriesAt + 20 * i, 20);
        out += offsets.at(i) < 0 ? entry
                                 : QByteArray::number(moved(offsets.at(i))).rightJustified(10, '0') + entry.mid(10);
    }
    out += pdf.mid(entriesEnd, startAt - entriesEnd);
    out += "startxref\n" + QByteArray::number(movedTableAt) + "\n%%EOF\n";
    return out;
}

} // namespace tallyn::pdf
