#pragma once

#include "features/export/pdf_actual_text.h"
#include "features/export/pdf_emoji.h"
#include "features/export/pdf_shaped_line.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;

namespace tallyn::pdf {

// A font and its colour; sizes are points, as the page's unit is one point.
struct TextStyle {
    QFont font;
    QColor color;
    // Extra space between the lines of a wrapped text.
    qreal lineSpacing = 0;
};

// A text broken into lines no wider than a width, measured on the device it
// will be painted on. Emoji in it are drawn from `pictures`; the texts of
// its spans are numbered in `actualText`.
class TextBlock {
public:
    TextBlock() = default;
    // A width of 0 or less keeps each paragraph on one line. With maxLines,
    // the last line kept ends in "…" when the text needed more.
    TextBlock(const QString &text, const TextStyle &style, qreal width, QPaintDevice *device, EmojiPictures &pictures,
        ActualText &actualText, std::optional<int> maxLines = std::nullopt);

    qreal width() const { return m_width; }
    qreal height() const;
    int lineCount() const { return int(m_lines.size()); }
    // Paints the lines with their left edge at x (or their right edge, or
    // centred, within `width`) from the top y. The painter's font is only
    // set when it differs, as each font change costs the writer a lookup.
    void paint(QPainter &painter, QPointF topLeft, Qt::Alignment alignment = Qt::AlignLeft, qreal width = 0) const;
    // The glyphs each line is drawn with on `device`, the device the block
    // was laid out for, from the top left of the line.
    QList<QList<QGlyphRun>> glyphRuns(QPaintDevice *device) const;

private:
    struct Line {
        QString text;
        qreal width = 0;
        // Set for a line that is not drawn as plain text, which paints it.
        std::shared_ptr<const ShapedLine> shaped;
    };
    std::vector<Line> m_lines;
    TextStyle m_style;
    qreal m_lineHeight = 0;
    qreal m_ascent = 0;
    qreal m_width = 0;
};

// Lays texts out for one document: fonts are resolved for the device once
// per distinct font, and each distinct text is broken into lines once per
// style, width and line cap (dates, categories and payees repeat row after
// row). Emoji are drawn as images at 300 dots per inch.
class Typesetter {
public:
    explicit Typesetter(QPaintDevice *device);

    // The font as the device measures and paints it, shared by every text
    // set in it.
    QFont deviceFont(const QFont &font);
    // The text as a TextBlock, made once per distinct input.
    TextBlock block(
        const QString &text, const TextStyle &style, qreal width = 0, std::optional<int> maxLines = std::nullopt);
    // The height of one line of the style's font.
    qreal lineHeight(const TextStyle &style);
    // The texts of the spans that the blocks' lines are drawn with, by
    // number: the document's marks become spans of them (withActualText).
    const QStringList &actualTexts() const { return m_actualText.texts(); }

private:
    struct Key {
        QString text;
        QFont font;
        QRgb color;
        qreal lineSpacing;
        qreal width;
        int maxLines;
        bool operator==(const Key &other) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed);

    QPaintDevice *m_device;
    EmojiPictures m_emoji;
    ActualText m_actualText;
    QList<QFont> m_fonts;
    QHash<Key, TextBlock> m_blocks;
};

// Paints one piece of a page at absolute page coordinates.
using Paint = std::function<void(QPainter &)>;

// The pages of a document in two passes: blocks are placed one below the
// other in the content area of each page, starting a new page where one
// does not fit, and painted once every page is known.
class Flow {
public:
    // The content area of the first page and of the later ones.
    Flow(QRectF firstPage, QRectF laterPages);

    qreal left() const { return m_area.left(); }
    qreal width() const { return m_area.width(); }
    qreal y() const { return m_y; }
    // The height a block may have on a page after the first.
    qreal pageHeight() const { return m_later.height(); }
    // Whether a block of this height fits under what the page holds.
    bool fits(qreal height) const { return m_y + height <= m_area.bottom() + 0.01; }

    // Space below the last block; at the top of a page it is dropped.
    void space(qreal height);
    // Places a block of this height, on a new page when it does not fit on
    // this one; `paint` gets its top left corner. Throws std::runtime_error
    // for a block taller than a page.
    void place(qreal height, std::function<void(QPainter &, QPointF)> paint);
    // Paint on the current page at absolute coordinates, without moving on.
    void paintHere(Paint paint);
    void newPage();
    int pageNumber() const { return int(m_pages.size()); }

    const std::vector<std::vector<Paint>> &pages() const { return m_pages; }

private:
    QRectF m_first;
    QRectF m_later;
    QRectF m_area;
    qreal m_y = 0;
    bool m_atTop = true;
    std::vector<std::vector<Paint>> m_pages;
};

// A column of a table: a fixed width in points or a share of what the
// fixed columns leave.
struct Column {
    QString title;
    qreal fixed = 0;
    qreal proportion = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// One cell: a text, or a drawing of its own height with the cell's padding.
struct Cell {
    QString text;
    TextStyle style;
    // At most so many lines; the last one kept ends in "…".
    std::optional<int> maxLines;
    // A coloured dot before the text.
    std::optional<QColor> dot;
    // A drawing that fills the cell's width (a bar): its height and painter.
    qreal drawingHeight = 0;
    std::function<void(QPainter &, QRectF)> drawing;
};

// Body rows are banded (every second one filled); an unfilled row never is
// and does not count in the banding; a total row is tinted under a rule.
enum class RowKind { body, unfilled, total };

struct Row {
    QList<Cell> cells;
    RowKind kind = RowKind::body;
    // Cells centred in the row's height rather than at its top.
    bool centred = false;
};

// How a table looks; the report gives one.
struct TableLook {
    TextStyle header;
    QColor headerFill;
    QColor band;
    QColor totalFill;
    QColor totalRule;
    QColor rule;
    qreal cellPaddingX = 7;
    qreal headerPaddingY = 6;
    qreal bodyPaddingY = 5;
};

// Lays out a table over the flow: header row on top of every part, banded
// body rows, an optional total row, a thin rule under each part. A row
// taller than a page fails (cap long cells with maxLines).
// `placed` hears the number of rows placed now and then.
void placeTable(Flow &flow, const QList<Column> &columns, const QList<Row> &rows, const TableLook &look,
    Typesetter &typesetter, const std::function<void(qsizetype)> &placed = {});

// The widths of the columns in a table of this width.
QList<qreal> columnWidths(const QList<Column> &columns, qreal width);

} // namespace tallyn::pdf
