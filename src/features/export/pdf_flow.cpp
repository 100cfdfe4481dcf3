/*
 * Turns texts, blocks and tables into positioned paint steps, so that the page count is known
 * before anything is drawn. A TextBlock breaks and measures its text when it is constructed, and
 * Typesetter keeps finished blocks and device fonts so that repeated texts reuse them. Flow turns
 * a block's height into a place on a page and stores its painter there with the corner it was
 * given. placeTable measures and places one row at a time and repeats the header after a page
 * break. The stored painters run later, so they hold copies of what they draw.
 */
#include "features/export/pdf_flow.h"

#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>
#include <stdexcept>

namespace tallyn::pdf {

namespace {

const QString ellipsis = QStringLiteral("…");
constexpr qreal printDotsPerInch = 300;

} // namespace

TextBlock::TextBlock(const QString &text, const TextStyle &style, qreal width, QPaintDevice *device,
    EmojiPictures &pictures, ActualText &actualText, std::optional<int> maxLines)
    : m_style(style)
{
    const QFontMetricsF metrics(style.font, device);
    // The font's leading is left out: the gap between lines comes from the style's lineSpacing
    // alone.
    m_lineHeight = metrics.ascent() + metrics.descent();
    m_ascent = metrics.ascent();
    // A shaped line measures as it is drawn: joined letters and emoji
    // pictures are not as wide as the plain text's measure.
    const auto line = [&](const QString &part) -> Line {
        std::shared_ptr<const ShapedLine> shaped = ShapedLine::make(part, style.font, device, pictures, actualText);
        // A braced list is evaluated from left to right, so the width is read before `shaped` is
        // moved from. A null `shaped` marks plain text.
        return {part, shaped ? shaped->width() : metrics.horizontalAdvance(part), std::move(shaped)};
    };
    // Empty parts are kept, so a blank line in the text still takes a line's height, and an empty
    // text makes one empty line.
    for (const QString &paragraph : text.split(u'\n')) {
        Line whole = line(paragraph);
        if (width <= 0 || whole.width <= width) {
            m_lines.push_back(std::move(whole));
            continue;
        }
        QTextLayout layout(paragraph, style.font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setFormats(shapingFormats(paragraph, style.font));
        layout.beginLayout();
        // A line must get its width before the next one is created, as the width decides where the
        // next one starts.
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLineWidth(width);
            // The spaces at a break are dropped and the part is measured anew, so that
            // right-aligned and centred lines are set by their visible text.
            m_lines.push_back(line(paragraph.mid(part.textStart(), part.textLength()).trimmed()));
        }
        layout.endLayout();
    }
    if (maxLines && qsizetype(m_lines.size()) > *maxLines) {
        // A cap of 0 or less still keeps one line.
        const int kept = std::max(1, *maxLines);
        QStringList rest;
        for (size_t i = size_t(kept - 1); i < m_lines.size(); ++i)
            rest.append(m_lines[i].text);
        m_lines.resize(size_t(kept));
        // The mark is added first, so it shows even where the joined text happens to fit.
        QString last = rest.join(u' ') + ellipsis;
        if (width > 0 && metrics.horizontalAdvance(last) > width)
            last = metrics.elidedText(last, Qt::ElideRight, width);
        m_lines.back() = line(last);
    }
    for (const Line &each : m_lines)
        m_width = std::max(m_width, each.width);
}

qreal TextBlock::height() const
{
    // Without this, size() - 1 would wrap around for a block that was default constructed.
    // Otherwise 3 lines of 10 with a spacing of 2 give 30 + 4 = 34.
    if (m_lines.empty())
        return 0;
    return qreal(m_lines.size()) * m_lineHeight + qreal(m_lines.size() - 1) * m_style.lineSpacing;
}

void TextBlock::paint(QPainter &painter, QPointF topLeft, Qt::Alignment alignment, qreal width) const
{
    if (painter.font() != m_style.font)
        painter.setFont(m_style.font);
    painter.setPen(m_style.color);
    // drawText and the shaped line take the baseline, not the top of the line.
    qreal baseline = topLeft.y() + m_ascent;
    for (const Line &line : m_lines) {
        qreal x = topLeft.x();
        // `width` is that of the box, not of the block: at x 40 in a box of 200, a line of 50
        // starts at 190. With the default of 0 only left alignment makes sense.
        if (alignment & Qt::AlignRight)
            x += width - line.width;
        else if (alignment & Qt::AlignHCenter)
            x += (width - line.width) / 2;
        if (line.shaped)
            line.shaped->paint(painter, QPointF(x, baseline));
        else
            painter.drawText(QPointF(x, baseline), line.text);
        baseline += m_lineHeight + m_style.lineSpacing;
    }
}

QList<QList<QGlyphRun>> TextBlock::glyphRuns(QPaintDevice *device) const
{
    QList<QList<QGlyphRun>> out;
    for (const Line &line : m_lines) {
        if (line.shaped) {
            out.append(line.shaped->glyphRuns());
            continue;
        }
        // What QPainter::drawText sets the plain text with.
        QTextLayout layout(line.text, m_style.font, device);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine laid = layout.createLine();
        layout.endLayout();
        out.append(laid.glyphRuns());
    }
    return out;
}

size_t qHash(const Typesetter::Key &key, size_t seed)
{
    // Hashes the same fields that the defaulted == compares, so equal keys hash alike.
    return qHashMulti(seed, key.text, key.font, key.color, key.lineSpacing, key.width, key.maxLines);
}

Typesetter::Typesetter(QPaintDevice *device)
    : m_device(device), m_emoji(printDotsPerInch / qreal(device->logicalDpiY()))
{
}

QFont Typesetter::deviceFont(const QFont &font)
{
    // The match is by the font as requested, so a font that came from here finds its own entry
    // again.
    for (const QFont &known : std::as_const(m_fonts)) {
        if (known == font)
            return known;
    }
    m_fonts.append(QFont(font, m_device));
    return m_fonts.constLast();
}

TextBlock Typesetter::block(const QString &text, const TextStyle &style, qreal width, std::optional<int> maxLines)
{
    // No cap is stored as -1, so a real cap has to be 0 or more to keep an entry of its own.
    Key key {text, style.font, style.color.rgba(), style.lineSpacing, width, maxLines.value_or(-1)};
    if (const auto found = m_blocks.constFind(key); found != m_blocks.cend())
        return *found;
    // A block found above skips this, so its lines are not shaped again.
    TextBlock block(text, {deviceFont(style.font), style.color, style.lineSpacing}, width, m_device, m_emoji,
        m_actualText, maxLines);
    m_blocks.insert(std::move(key), block);
    return block;
}

qreal Typesetter::lineHeight(const TextStyle &style)
{
    // Ascent plus descent, the same sum as a TextBlock's line height.
    return QFontMetricsF(deviceFont(style.font), m_device).height();
}

Flow::Flow(QRectF firstPage, QRectF laterPages) : m_first(firstPage), m_later(laterPages), m_area(firstPage)
{
    m_y = m_area.top();
    // There is a current page from the start, which place and paintHere rely on.
    m_pages.emplace_back();
}

void Flow::space(qreal height)
{
    if (!m_atTop)
        m_y += height;
}

void Flow::place(qreal height, std::function<void(QPainter &, QPointF)> paint)
{
    // Measured against the later pages, as a block that does not fit goes to one of them. The 0.01
    // absorbs rounding in summed heights.
    if (height > m_later.height() + 0.01)
        throw std::runtime_error("a piece of the report is taller than a page");
    // At the top of a page a new one would leave an empty page behind. This counts on the first
    // area being no shorter than the later ones.
    if (!fits(height) && !m_atTop)
        newPage();
    const QPointF at(m_area.left(), m_y);
    // The corner is fixed now; m_y has moved on by the time the painter runs.
    m_pages.back().push_back([paint = std::move(paint), at](QPainter &painter) { paint(painter, at); });
    m_y += height;
    m_atTop = false;
}

void Flow::paintHere(Paint paint)
{
    // m_y and m_atTop stay as they are, so this does not count as content. It is drawn over what
    // the page was given before.
    m_pages.back().push_back(std::move(paint));
}

void Flow::newPage()
{
    m_pages.emplace_back();
    m_area = m_later;
    m_y = m_area.top();
    m_atTop = true;
}

QList<qreal> columnWidths(const QList<Column> &columns, qreal width)
{
    qreal fixed = 0;
    qreal proportions = 0;
    for (const Column &column : columns) {
        fixed += column.fixed;
        proportions += column.proportion;
    }
    // In a width of 500, fixed columns of 80 and 120 leave 300; proportions of 1 and 2 then get
    // 100 and 200. Fixed columns wider than the table leave the others 0.
    const qreal share = proportions > 0 ? std::max<qreal>(0, width - fixed) / proportions : 0;
    QList<qreal> widths;
    // A fixed width wins, but a proportion set beside it would still count in the sum, so a column
    // should set just one.
    for (const Column &column : columns)
        widths.append(column.fixed > 0 ? column.fixed : column.proportion * share);
    return widths;
}

namespace {

// A cell measured for its column.
struct LaidCell {
    TextBlock text;
    qreal height = 0;
    // The height of the text's first line, which a dot is centred on.
    qreal firstLine = 0;
};

struct LaidRow {
    QList<LaidCell> cells;
    qreal height = 0;
};

constexpr qreal dotSize = 6;
constexpr qreal dotGap = 6;

LaidRow layRow(const Row &row, const QList<qreal> &widths, const TableLook &look, Typesetter &typesetter)
{
    LaidRow laid;
    for (qsizetype i = 0; i < row.cells.size(); ++i) {
        const Cell &cell = row.cells.at(i);
        LaidCell out;
        if (cell.drawing) {
            // A drawing gets no vertical padding, unlike a text.
            out.height = cell.drawingHeight;
        } else {
            // The painter in placeTable subtracts the same amounts and the two must agree. A
            // column of 100 with a padding of 7 leaves 86, or 74 beside a dot. At 0 or less the
            // text would not wrap.
            const qreal inner = widths.at(i) - 2 * look.cellPaddingX - (cell.dot ? dotSize + dotGap : 0);
            out.text = typesetter.block(cell.text, cell.style, inner, cell.maxLines);
            out.height = out.text.height() + 2 * look.bodyPaddingY;
            if (cell.dot)
                out.firstLine = typesetter.lineHeight(cell.style);
        }
        laid.height = std::max(laid.height, out.height);
        laid.cells.append(std::move(out));
    }
    return laid;
}

} // namespace

void placeTable(Flow &flow, const QList<Column> &columns, const QList<Row> &rows, const TableLook &look,
    Typesetter &typesetter, const std::function<void(qsizetype)> &placed)
{
    // Measured once for the whole table, so both areas of the flow need the same width.
    const QList<qreal> widths = columnWidths(columns, flow.width());
    QList<TextBlock> titles;
    qreal headerHeight = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        titles.append(
            typesetter.block(columns.at(i).title.toUpper(), look.header, widths.at(i) - 2 * look.cellPaddingX));
        headerHeight = std::max(headerHeight, titles.last().height() + 2 * look.headerPaddingY);
    }
    const qreal tableWidth = flow.width();

    const auto placeHeader = [&] {
        flow.place(headerHeight, [=](QPainter &painter, QPointF at) {
            painter.fillRect(QRectF(at, QSizeF(tableWidth, headerHeight)), look.headerFill);
            qreal x = at.x();
            for (qsizetype i = 0; i < columns.size(); ++i) {
                titles.at(i).paint(painter, QPointF(x + look.cellPaddingX, at.y() + look.headerPaddingY),
                    columns.at(i).alignment, widths.at(i) - 2 * look.cellPaddingX);
                x += widths.at(i);
            }
        });
    };
    const auto closePart = [&] {
        const qreal y = flow.y();
        const qreal left = flow.left();
        // The line's centre lies 0.3 above the end of the part, so its 0.6 covers the last strip
        // of the row. The position is read before a new page changes it.
        flow.paintHere([=](QPainter &painter) {
            painter.setPen(QPen(look.rule, 0.6));
            painter.drawLine(QPointF(left, y - 0.3), QPointF(left + tableWidth, y - 0.3));
        });
    };

    bool headerPlaced = false;
    int bodyIndex = 0;
    qsizetype count = 0;
    for (const Row &row : rows) {
        // Heard at 256, 512 and so on, just before that row is laid out; a shorter table reports
        // nothing.
        if (placed && ++count % 256 == 0)
            placed(count);
        LaidRow laid = layRow(row, widths, look, typesetter);
        // Every part repeats the header, so a row has to fit beneath it. Flow::place alone would
        // accept a slightly lower row and put it on a page without a header.
        if (laid.height + headerHeight > flow.pageHeight() + 0.01)
            throw std::runtime_error("a table row is taller than a page");
        // The header waits for the first row, so that it does not stand alone at the foot of a
        // page; a table without rows places nothing.
        if (!headerPlaced) {
            if (!flow.fits(headerHeight + laid.height))
                flow.newPage();
            placeHeader();
            headerPlaced = true;
        } else if (!flow.fits(laid.height)) {
            closePart();
            flow.newPage();
            placeHeader();
        }
        // The index runs on across pages: of body rows 0 to 3, rows 1 and 3 are filled.
        const bool banded = row.kind == RowKind::body && bodyIndex % 2 == 1;
        if (row.kind == RowKind::body)
            ++bodyIndex;
        // Moving `laid` copies its height, so the first argument is right in whichever order the
        // two are evaluated.
        flow.place(laid.height, [=, laid = std::move(laid)](QPainter &painter, QPointF at) {
            const QRectF rect(at, QSizeF(tableWidth, laid.height));
            if (row.kind == RowKind::total) {
                painter.fillRect(rect, look.totalFill);
                painter.setPen(QPen(look.totalRule, 0.8));
                painter.drawLine(QPointF(rect.left(), rect.top() + 0.4), QPointF(rect.right(), rect.top() + 0.4));
            } else if (banded) {
                painter.fillRect(rect, look.band);
            }
            qreal x = at.x();
            for (qsizetype i = 0; i < row.cells.size(); ++i) {
                const Cell &cell = row.cells.at(i);
                const LaidCell &laidCell = laid.cells.at(i);
                // In a row 22 high, a drawing of 5 starts 8.5 below the top.
                const qreal top = row.centred ? at.y() + (laid.height - laidCell.height) / 2 : at.y();
                qreal textX = x + look.cellPaddingX;
                const qreal inner = widths.at(i) - 2 * look.cellPaddingX;
                if (cell.drawing) {
                    cell.drawing(painter, QRectF(textX, top, inner, cell.drawingHeight));
                } else {
                    const qreal textTop = top + look.bodyPaddingY;
                    if (cell.dot) {
                        painter.setPen(Qt::NoPen);
                        painter.setBrush(*cell.dot);
                        // Centred on the first line, so it stays there when the text wraps: a line
                        // of 12 puts it 3 below the text's top.
                        painter.drawEllipse(
                            QRectF(textX, textTop + (laidCell.firstLine - dotSize) / 2, dotSize, dotSize));
                        textX += dotSize + dotGap;
                    }
                    laidCell.text.paint(painter, QPointF(textX, textTop), columns.at(i).alignment,
                        inner - (cell.dot ? dotSize + dotGap : 0));
                }
                x += widths.at(i);
            }
        });
    }
    if (headerPlaced)
        closePart();
}

} // namespace tallyn::pdf
