/*
 * Builds the spending report as a PDF in memory. buildPdfReport computes the figures, sets up the
 * writer and hands both to Report, which first lays the sections out over a Flow and then paints
 * page by page, adding the header and footer around the stored pieces. Layout and painting share
 * one Typesetter, so texts measured in the first pass come from its cache in the second. The
 * finished bytes then get their text spans and, last, their information entries.
 */
#include "features/export/pdf_report.h"

#include "base/isolated_text.h"
#include "features/export/pdf_flow.h"
#include "features/export/pdf_info.h"
#include "features/export/pdf_report_figures.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPainterPath>
#include <QPdfWriter>

#include <map>
#include <stdexcept>
#include <tuple>

namespace tallyn {

using namespace pdf;

namespace {

// The report's palette.
const QColor navy(0x0B, 0x1B, 0x3F);
const QColor ink(0x0F, 0x17, 0x2A);
const QColor muted(0x64, 0x74, 0x8B);
const QColor faint(0x94, 0xA3, 0xB8);
const QColor ruleColor(0xE2, 0xE8, 0xF0);
const QColor band(0xF8, 0xFA, 0xFC);
const QColor tint(0xEF, 0xF4, 0xFF);
const QColor blue(0x1D, 0x4E, 0xD8);
const QColor green(0x04, 0x78, 0x57);
const QColor red(0xB9, 0x1C, 0x1C);
const QColor teal(0x0F, 0x76, 0x6E);

// Maps a role from the figures to the palette, so that the figures need not know colours.
QColor colorOf(ReportInk role)
{
    switch (role) {
    case ReportInk::ink:
        return ink;
    case ReportInk::muted:
        return muted;
    case ReportInk::faint:
        return faint;
    case ReportInk::blue:
        return blue;
    case ReportInk::green:
        return green;
    case ReportInk::red:
        return red;
    // Teal leaves the switch, so the function returns a colour on every path.
    case ReportInk::teal:
        break;
    }
    return teal;
}

// A4 in points, and the margins of the page.
constexpr qreal marginLeft = 40;
constexpr qreal marginTop = 34;
constexpr qreal marginRight = 40;
constexpr qreal marginBottom = 26;
constexpr qreal thinRule = 0.6;

const QString middleDot = QStringLiteral("  ·  ");

// The texts and images of one report, and the device they are measured on.
class Report {
public:
    // Laying out is about as long as painting: each has half of the progress.
    Report(const PdfReportAssets &assets, const PdfReportFigures &figures, QPdfWriter &writer,
        std::function<void(double)> progress)
        : m_figures(figures),
          m_typesetter(&writer),
          m_pageWidth(writer.width()),
          m_pageHeight(writer.height()),
          m_progress(std::move(progress))
    {
        // Has to come before any text is set, as reportFont builds its fonts from the family names
        // stored here.
        const PdfReportFonts fonts = registerPdfReportFonts(assets);
        m_body = fonts.body;
        // The body face follows the heading face as its fallback.
        m_heading = {fonts.heading, fonts.body};
        // At most 40 points wide on the page, so 160 pixels give 4 per point, or 288 per inch. An
        // image that is not given stays null, and the code that draws it tests for that.
        if (assets.tileImage)
            m_tile = decoded(*assets.tileImage, QSize(160, 160));
        // Drawn 11 points high, so 44 pixels are again 4 per point.
        if (assets.makerLogo)
            m_logo = decoded(*assets.makerLogo, QSize(0, 44));
    }

    void write(QPdfWriter &writer)
    {
        const qreal contentWidth = m_pageWidth - marginLeft - marginRight;
        // The footer's height is measured, not assumed, so the content ends above it whichever of
        // logo or name it shows.
        const qreal bottom = m_pageHeight - marginBottom - footerHeight();
        const qreal laterTop = marginTop + headerHeight();
        // The first page has no running header, so its area starts at the margin and is the taller
        // of the two.
        Flow flow(QRectF(marginLeft, marginTop, contentWidth, bottom - marginTop),
            QRectF(marginLeft, laterTop, contentWidth, bottom - laterTop));
        // The layout is finished before painting starts, because each footer names the total
        // number of pages.
        layOut(flow);
        report(0.5);

        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        // PNGs stay PNGs instead of turning into JPEG.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        const int pages = int(flow.pages().size());
        for (int page = 0; page < pages; ++page) {
            // The writer already stands on its first page, so a new one is started only before the
            // later ones.
            if (page > 0) {
                writer.newPage();
                paintHeader(painter);
            }
            // The pieces run in the order they were placed, which puts a table's closing rule over
            // its last row.
            for (const Paint &paint : flow.pages().at(size_t(page)))
                paint(painter);
            paintFooter(painter, page + 1, pages);
            // With 4 pages the first one reports 0.625 and the last one 1.
            report(0.5 + 0.5 * (page + 1) / pages);
        }
        // Ended by hand because the destructor could not report that the file was not finished.
        if (!painter.end())
            throw std::runtime_error("the PDF writer failed");
    }

    // The texts of the spans the pages were drawn with (withActualText).
    const QStringList &actualTexts() const { return m_typesetter.actualTexts(); }

private:
    void report(double done) const
    {
        if (m_progress)
            m_progress(done);
    }

    // The image scaled to `size` (a width of 0 keeps its proportions),
    // decoded once per distinct bytes and size in the process: every report
    // draws the same two images.
    static QImage decoded(const QByteArray &bytes, QSize size)
    {
        // Held while decoding too, so that two reports built at once do not both decode the same
        // image.
        static QMutex mutex;
        // Nothing is removed from it, so it suits a few fixed images and not pictures that change
        // from report to report.
        static QHash<std::pair<QByteArray, QSize>, QImage> images;
        const QMutexLocker lock(&mutex);
        if (const auto found = images.constFind({bytes, size}); found != images.cend())
            return *found;
        const QImage image = QImage::fromData(bytes);
        // Thrown before the insert, so a failure is not remembered and the next report tries
        // again.
        if (image.isNull())
            throw std::runtime_error("a report image cannot be read");
        // With a width of 0, an image of 300 by 100 scaled to a height of 44 becomes 300 * 44 /
        // 100 = 132 wide. Multiplying first keeps the integer division from losing the proportion.
        const QImage scaled
            = image.scaled(size.width() > 0 ? size.width() : image.width() * size.height() / image.height(),
                size.height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        images.insert({bytes, size}, scaled);
        return scaled;
    }

    // One font per face, size and letter spacing for the whole report, so
    // that every text in it shares the font's loaded glyphs and metrics.
    QFont reportFont(bool isHeading, qreal size, qreal letterSpacing) const
    {
        // The sizes are compared exactly, which works because callers pass the same literals each
        // time.
        const auto key = std::make_tuple(isHeading, size, letterSpacing);
        if (const auto found = m_fonts.find(key); found != m_fonts.end())
            return found->second;
        const QFont font = pdfReportFont(isHeading ? m_heading : QStringList {m_body}, size, letterSpacing);
        // Stored as the typesetter's device font, which Typesetter::block then finds again by
        // comparison when it sets a text in this style.
        return m_fonts.emplace(key, m_typesetter.deviceFont(font)).first->second;
    }

    TextStyle body(qreal size, QColor color, qreal letterSpacing = 0, qreal lineSpacing = 0) const
    {
        return {reportFont(false, size, letterSpacing), color, lineSpacing};
    }

    TextStyle heading(qreal size, QColor color, qreal letterSpacing = 0) const
    {
        return {reportFont(true, size, letterSpacing), color, 0};
    }

    TextBlock text(
        const QString &value, const TextStyle &style, qreal width = 0, std::optional<int> maxLines = std::nullopt) const
    {
        // Callers ask for the same text again freely, in measuring and in painting: the typesetter
        // returns the block it already made.
        return m_typesetter.block(value, style, width, maxLines);
    }

    static void paintImage(QPainter &painter, const QImage &image, QRectF rect, qreal radius)
    {
        // The clip would otherwise stay on the painter and cut off whatever is drawn after the
        // image.
        painter.save();
        if (radius > 0) {
            QPainterPath clip;
            clip.addRoundedRect(rect, radius, radius);
            painter.setClipPath(clip);
        }
        painter.drawImage(rect, image);
        painter.restore();
    }

    static void paintRule(QPainter &painter, qreal x, qreal y, qreal width, qreal thickness, QColor color)
    {
        painter.fillRect(QRectF(x, y, width, thickness), color);
    }

    // The page header from the second page: tile, brand, report name, and
    // the wallet, period and days at the right.
    qreal headerRowHeight() const
    {
        // Needed before the layout, to place the top of the later pages, and again by paintHeader;
        // both must get the same height.
        const qreal brand = text(QStringLiteral("Tallyn"), heading(9, navy)).height();
        return std::max(
            {m_tile.isNull() ? 0.0 : 14.0, brand, text(QStringLiteral("Spending report"), body(7.5, muted)).height()});
    }
    // A gap of 6, the rule, and 14 down to the content. A row of 14 makes 34.6, so with the top
    // margin of 34 the content of later pages starts at 68.6.
    qreal headerHeight() const { return headerRowHeight() + 6 + thinRule + 14; }

    void paintHeader(QPainter &painter) const
    {
        const qreal row = headerRowHeight();
        qreal x = marginLeft;
        const qreal y = marginTop;
        if (!m_tile.isNull()) {
            // The pieces of the header are centred on the row, whatever their own heights.
            paintImage(painter, m_tile, QRectF(x, y + (row - 14) / 2, 14, 14), 3);
            x += 14 + 6;
        }
        const TextBlock brand = text(QStringLiteral("Tallyn"), heading(9, navy));
        brand.paint(painter, QPointF(x, y + (row - brand.height()) / 2));
        x += brand.width() + 6;
        const TextBlock name = text(QStringLiteral("Spending report"), body(7.5, muted));
        name.paint(painter, QPointF(x, y + (row - name.height()) / 2));
        x += name.width() + 12;
        const qreal right = m_pageWidth - marginRight;
        // Gets the room left after the brand and the report name, on one line: a long wallet name
        // ends in "…" instead of running into them.
        const TextBlock about
            = text(isolated(m_figures.walletName) + middleDot + m_figures.periodTitle + middleDot + m_figures.rangeText,
                body(7.5, muted), right - x, 1);
        about.paint(painter, QPointF(x, y + (row - about.height()) / 2), Qt::AlignRight, right - x);
        paintRule(painter, marginLeft, y + row + 6, right - marginLeft, thinRule, ruleColor);
    }

    // The footer of every page: the maker, the line of small print, and the
    // page's number of the count.
    qreal footerRowHeight() const
    {
        // Without the logo the maker's name stands in its place, and paintFooter makes the same
        // choice.
        const qreal maker = m_logo.isNull() ? text(QStringLiteral("Quendo Labs"), heading(8, navy)).height() : 11.0;
        return std::max({maker, text(QStringLiteral("Page"), body(7, muted)).height(),
            text(QStringLiteral("Tallyn"), body(6.8, faint)).height()});
    }
    // From the top: 12 of space under the content, the rule, 7, and the row. paintFooter draws
    // from the page's bottom upwards, so a change to the 7 has to be made in both.
    qreal footerHeight() const { return 12 + thinRule + 7 + footerRowHeight(); }

    void paintFooter(QPainter &painter, int page, int pages) const
    {
        const qreal row = footerRowHeight();
        const qreal top = m_pageHeight - marginBottom - row;
        const qreal right = m_pageWidth - marginRight;
        paintRule(painter, marginLeft, top - 7 - thinRule, right - marginLeft, thinRule, ruleColor);
        qreal x = marginLeft;
        if (!m_logo.isNull()) {
            // The 11.0 makes this a floating-point division, so the logo keeps its proportions.
            const qreal width = 11.0 * m_logo.width() / m_logo.height();
            paintImage(painter, m_logo, QRectF(x, top + (row - 11) / 2, width, 11), 0);
            x += width;
        } else {
            const TextBlock maker = text(QStringLiteral("Quendo Labs"), heading(8, navy));
            maker.paint(painter, QPointF(x, top + (row - maker.height()) / 2));
            x += maker.width();
        }
        x += 10;
        const TextBlock line
            = text(QStringLiteral("Tallyn is a Quendo Labs product  ·  Prepared for personal use"), body(6.8, faint));
        line.paint(painter, QPointF(x, top + (row - line.height()) / 2));
        const TextBlock number = text(QStringLiteral("Page %1 of %2").arg(page).arg(pages), body(7, muted));
        // Placed by its own width, as the number of digits changes from page to page.
        number.paint(painter, QPointF(right - number.width(), top + (row - number.height()) / 2));
    }

    // Places the sections in reading order. sectionHeading numbers them as they come, so a section
    // that is left out leaves no gap in the numbers.
    void layOut(Flow &flow)
    {
        const qreal width = flow.width();
        brandBlock(flow);
        flow.space(14);
        flow.place(
            2.5, [width](QPainter &painter, QPointF at) { paintRule(painter, at.x(), at.y(), width, 2.5, navy); });
        factsStrip(flow);
        sectionHeading(flow, QStringLiteral("Summary"), m_figures.summaryNote);
        // tiles divides by the number of tiles, so it is called only when there are transactions.
        // The narrative is placed either way and is the last piece of an empty report.
        if (m_figures.hasTransactions()) {
            tiles(flow);
            flow.space(12);
        }
        narrative(flow);
        if (!m_figures.hasTransactions())
            return;
        if (m_figures.showsCategories())
            categories(flow);
        if (m_figures.showsBuckets())
            buckets(flow);
        transactions(flow);
        flow.space(12);
        const TextBlock note = text(QStringLiteral("How Tallyn counts: refunds reduce spending; money put into "
                                                   "investments and savings is shown as invested, not spent; "
                                                   "\"Left over\" is income minus spending and investments. "
                                                   "Amounts in other currencies are not included. All figures "
                                                   "come from the transactions recorded in Tallyn."),
            body(7, faint, 0, 2), width);
        // The block is captured by value, as the painter runs after this method has returned.
        flow.place(note.height(), [note](QPainter &painter, QPointF at) { note.paint(painter, at); });
    }

    void brandBlock(Flow &flow) const
    {
        const TextBlock name = text(QStringLiteral("Tallyn"), heading(19, navy));
        const TextBlock tagline = text(QStringLiteral("Know what you can spend today"), body(7.5, muted));
        const TextBlock kind = text(QStringLiteral("SPENDING REPORT"), body(8, blue, 1.6));
        // Held to half the width and two lines, so that a long period does not run into the brand
        // at the left.
        const TextBlock period = text(m_figures.periodTitle, heading(15, ink), flow.width() / 2, 2);
        const qreal left = name.height() + tagline.height();
        const qreal right = kind.height() + 2 + period.height();
        // The tallest of the tile, the left stack and the right stack sets the height, and each is
        // then centred in it.
        const qreal height = std::max({m_tile.isNull() ? 0.0 : 40.0, left, right});
        const qreal width = flow.width();
        // The image is copied under a name of its own, so that the painter does not need the
        // Report's `this`.
        flow.place(height, [=, tile = m_tile](QPainter &painter, QPointF at) {
            qreal x = at.x();
            if (!tile.isNull()) {
                paintImage(painter, tile, QRectF(x, at.y() + (height - 40) / 2, 40, 40), 9);
                x += 40 + 10;
            }
            const qreal leftTop = at.y() + (height - left) / 2;
            name.paint(painter, QPointF(x, leftTop));
            tagline.paint(painter, QPointF(x, leftTop + name.height()));
            const qreal rightTop = at.y() + (height - right) / 2;
            // Both texts take the whole width and align right, so they share a right edge.
            kind.paint(painter, QPointF(at.x(), rightTop), Qt::AlignRight, width);
            period.paint(painter, QPointF(at.x(), rightTop + kind.height() + 2), Qt::AlignRight, width);
        });
    }

    void factsStrip(Flow &flow) const
    {
        // Four equal columns, of which the text leaves 8 free as a gap: a width of 515 gives
        // columns of 128.75 and texts of 120.75.
        const qreal column = flow.width() / 4;
        const QList<std::pair<QString, QString>> facts {
            {QStringLiteral("Wallet"), m_figures.walletName},
            {QStringLiteral("Period"), m_figures.rangeText},
            {QStringLiteral("Currency"), m_figures.currency},
            {QStringLiteral("Prepared"), m_figures.prepared},
        };
        QList<std::pair<TextBlock, TextBlock>> blocks;
        qreal tallest = 0;
        for (const auto &[label, value] : facts) {
            blocks.append(
                {text(label.toUpper(), body(6.5, faint, 0.8), column - 8), text(value, body(8.5, ink), column - 8, 3)});
            // One height for the strip: the tallest pair of label and value decides, with 2
            // between the two.
            tallest = std::max(tallest, blocks.last().first.height() + 2 + blocks.last().second.height());
        }
        // The rule is part of the height, so what follows starts below it.
        const qreal height = 9 + tallest + 9 + thinRule;
        const qreal width = flow.width();
        flow.place(height, [=](QPainter &painter, QPointF at) {
            for (qsizetype i = 0; i < blocks.size(); ++i) {
                const QPointF top(at.x() + column * qreal(i), at.y() + 9);
                blocks.at(i).first.paint(painter, top);
                blocks.at(i).second.paint(painter, top + QPointF(0, blocks.at(i).first.height() + 2));
            }
            paintRule(painter, at.x(), at.y() + height - thinRule, width, thinRule, ruleColor);
        });
    }

    // A numbered section heading with an optional note at its right.
    void sectionHeading(Flow &flow, const QString &title, const QString &note)
    {
        ++m_sections;
        // Padded to two digits: section 1 reads "01".
        const TextBlock number
            = text(QStringLiteral("%1").arg(m_sections, 2, 10, QLatin1Char('0')), heading(10, blue, 1));
        const TextBlock name = text(title, heading(14, ink));
        const TextBlock aside = text(note, body(7.5, muted));
        // The three texts differ in size and are set on a common bottom edge, so the tallest gives
        // the row.
        const qreal row = std::max({number.height(), name.height(), aside.height()});
        const qreal height = row + 5 + 1.2;
        flow.space(22);
        // A heading stays with the start of what it introduces.
        if (!flow.fits(height + 8 + 48))
            flow.newPage();
        const qreal width = flow.width();
        flow.place(height, [=](QPainter &painter, QPointF at) {
            number.paint(painter, QPointF(at.x(), at.y() + row - number.height()));
            name.paint(painter, QPointF(at.x() + number.width() + 8, at.y() + row - name.height()));
            if (!note.isEmpty())
                aside.paint(painter, QPointF(at.x(), at.y() + row - aside.height()), Qt::AlignRight, width);
            paintRule(painter, at.x(), at.y() + row + 5, 28, 1.2, blue);
        });
        flow.space(8);
    }

    void tiles(Flow &flow) const
    {
        const qreal share = flow.width() / qreal(m_figures.tiles.size());
        // The 8 is the 4 left free at either side of a box, the 22 its padding of 11 at either
        // side. With five tiles in a width of 515, a share of 103 leaves a box of 95 and a text
        // width of 73.
        const qreal inner = share - 8 - 22;
        struct Tile {
            TextBlock label, amount, note;
            QColor color;
        };
        QList<Tile> tiles;
        qreal tallest = 0;
        for (const ReportTile &tile : m_figures.tiles) {
            const QColor color = colorOf(tile.ink);
            tiles.append(
                {text(tile.label.toUpper(), body(7, muted, 0.8), inner), text(tile.amount, body(13, color), inner, 1),
                    text(tile.note.isEmpty() ? QStringLiteral(" ") : tile.note, body(7, muted), inner, 2), color});
            const Tile &last = tiles.last();
            // The boxes share the height of the tallest tile; the 5 and 3 are the gaps that the
            // painter steps over below.
            tallest = std::max(tallest, last.label.height() + 5 + last.amount.height() + 3 + last.note.height());
        }
        // The coloured strip on top, then a padding of 10 above and below the texts.
        const qreal height = 2.5 + 10 + tallest + 10;
        flow.place(height, [=](QPainter &painter, QPointF at) {
            for (qsizetype i = 0; i < tiles.size(); ++i) {
                const Tile &tile = tiles.at(i);
                // The 4 centres the box in its share, so neighbouring boxes stand 8 apart.
                const QRectF box(at.x() + share * qreal(i) + 4, at.y(), share - 8, height);
                painter.fillRect(box, band);
                painter.fillRect(QRectF(box.topLeft(), QSizeF(box.width(), 2.5)), tile.color);
                QPointF cursor(box.left() + 11, box.top() + 2.5 + 10);
                tile.label.paint(painter, cursor);
                cursor.ry() += tile.label.height() + 5;
                tile.amount.paint(painter, cursor);
                cursor.ry() += tile.amount.height() + 3;
                tile.note.paint(painter, cursor);
            }
        });
    }

    void narrative(Flow &flow) const
    {
        const qreal width = flow.width();
        // The painter starts the text 12 to the right of the 2.5 bar; the 24 leaves the same 12
        // free at the right edge.
        const TextBlock story = text(m_figures.narrative, body(9, ink, 0, 2.5), width - 2.5 - 24);
        const qreal height = 9 + story.height() + 9;
        flow.place(height, [=](QPainter &painter, QPointF at) {
            painter.fillRect(QRectF(at, QSizeF(width, height)), tint);
            painter.fillRect(QRectF(at, QSizeF(2.5, height)), blue);
            story.paint(painter, at + QPointF(2.5 + 12, 9));
        });
    }

    // Fills the first six fields; the paddings keep their defaults of 7, 6 and 5.
    TableLook tableLook() const { return {body(6.8, Qt::white, 0.6), navy, band, tint, blue, ruleColor}; }

    // Sets no line cap, dot or drawing; callers add these to the copy they get.
    Cell cell(const QString &value, QColor color) const { return {value, body(8.5, color), {}, {}, 0, {}}; }

    void categories(Flow &flow)
    {
        sectionHeading(flow, QStringLiteral("Spending by category"),
            QStringLiteral("Refunds taken off; investments not included"));
        // The numbers are the fixed width, then the proportion. In a width of 515 the fixed
        // columns take 156, and the other 359 are shared 3 to 4, about 154 and 205.
        const QList<Column> columns {
            {QStringLiteral("Category"), 0, 3, Qt::AlignLeft},
            {QStringLiteral("Share of spending"), 0, 4, Qt::AlignLeft},
            {QStringLiteral("Share"), 42, 0, Qt::AlignRight},
            {QStringLiteral("No."), 30, 0, Qt::AlignRight},
            {QStringLiteral("Amount"), 84, 0, Qt::AlignRight},
        };
        QList<Row> rows;
        for (const ReportCategoryRow &category : m_figures.categories) {
            const QColor color = QColor::fromRgb(category.color);
            Cell label = cell(category.label, ink);
            label.dot = color;
            // With a drawing set, the cell's text is not laid out.
            Cell bar;
            bar.drawingHeight = 5;
            // Copies the share and the colour, so the painter does not refer to the category.
            bar.drawing = [share = category.share, color](QPainter &painter, QRectF rect) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(ruleColor);
                painter.drawRoundedRect(rect, 2.5, 2.5);
                // Without a positive share just the grey track shows. A small one is drawn at
                // least 5 wide, the least that leaves room for two round ends of 2.5: in a track
                // of 190, a share of 0.01 would be 1.9.
                if (share > 0) {
                    painter.setBrush(color);
                    painter.drawRoundedRect(
                        QRectF(rect.topLeft(), QSizeF(std::max(5.0, rect.width() * share), rect.height())), 2.5, 2.5);
                }
            };
            rows.append({{label, bar, cell(category.shareText, muted), cell(QString::number(category.count), muted),
                             cell(category.amount, ink)},
                RowKind::body, true});
        }
        // This row has no dot, bar or share, and being unfilled it is left out of the banding.
        if (m_figures.refundsBeyondSpending)
            rows.append({{cell(QStringLiteral("Refunds beyond spending"), muted), cell({}, ink), cell({}, muted),
                             cell({}, muted), cell(*m_figures.refundsBeyondSpending, blue)},
                RowKind::unfilled, true});
        // The cells have to stand in the order of the columns, so the empty one holds the place of
        // the bar.
        rows.append(
            {{cell(QStringLiteral("Total spending"), ink), cell({}, ink), cell(m_figures.categoryTotalShare, muted),
                 cell(QString::number(m_figures.categoryTotalCount), muted), cell(m_figures.categoryTotal, ink)},
                RowKind::total, true});
        placeTable(flow, columns, rows, tableLook(), m_typesetter);
    }

    // Used for the buckets and for their total, so both keep the same columns and colours; a
    // negative rest shows in red.
    Row bucketRow(const ReportBucketRow &bucket, RowKind kind) const
    {
        return {
            {cell(bucket.label, ink), cell(bucket.income, green), cell(bucket.spent, ink), cell(bucket.invested, ink),
                cell(bucket.leftOver, bucket.leftOverNegative ? red : ink), cell(QString::number(bucket.count), muted)},
            kind, false};
    }

    void buckets(Flow &flow)
    {
        // The same word heads the first column and, in lower case, ends the section's title.
        const QString unit = breakdownBucketLabel(m_figures.bucket);
        sectionHeading(flow, QStringLiteral("Totals by ") + unit.toLower(), {});
        const QList<Column> columns {
            {unit, 0, 3, Qt::AlignLeft},
            {QStringLiteral("Income"), 0, 2, Qt::AlignRight},
            {QStringLiteral("Spent"), 0, 2, Qt::AlignRight},
            {QStringLiteral("Invested"), 0, 2, Qt::AlignRight},
            {QStringLiteral("Left over"), 0, 2, Qt::AlignRight},
            {QStringLiteral("No."), 30, 0, Qt::AlignRight},
        };
        QList<Row> rows;
        for (const ReportBucketRow &bucket : m_figures.buckets)
            rows.append(bucketRow(bucket, RowKind::body));
        rows.append(bucketRow(m_figures.bucketTotal, RowKind::total));
        placeTable(flow, columns, rows, tableLook(), m_typesetter);
    }

    void transactions(Flow &flow)
    {
        sectionHeading(flow, QStringLiteral("Transactions"), QStringLiteral("Oldest first"));
        const QList<Column> columns {
            {QStringLiteral("Date"), 66, 0, Qt::AlignLeft},
            {QStringLiteral("Payee"), 0, 3.2, Qt::AlignLeft},
            {QStringLiteral("Category"), 0, 2.4, Qt::AlignLeft},
            {QStringLiteral("Type"), 0, 1.7, Qt::AlignLeft},
            {QStringLiteral("Amount"), 80, 0, Qt::AlignRight},
        };
        // A long note is cut so that its row fits on a page under the
        // repeated header row; the spreadsheet keeps the whole note.
        const TableLook look = tableLook();
        // placeTable sets its titles in capitals and this style, so this is its header's height as
        // long as the titles take one line.
        const qreal headerRow = text(QStringLiteral("DATE"), look.header).height() + 2 * look.headerPaddingY;
        const TextBlock oneLine = text(QStringLiteral("Ag"), body(8.5, ink));
        // With a page of 700, a header of 20, a padding of 5 above and below and lines of 10, 67
        // lines fit and one is kept spare, so the cap is 66. Without a cap, a very long payee
        // would make placeTable throw.
        const int payeeLines
            = std::max(1, int((flow.pageHeight() - headerRow - 2 * look.bodyPaddingY) / oneLine.height()) - 1);
        QList<Row> rows;
        rows.reserve(m_figures.transactions.size());
        for (const ReportTransactionRow &transaction : m_figures.transactions) {
            Cell payee = cell(transaction.payee, ink);
            payee.maxLines = payeeLines;
            rows.append({{cell(transaction.date, muted), payee, cell(transaction.category, ink),
                             cell(transaction.type, muted), cell(transaction.amount, colorOf(transaction.amountInk))},
                RowKind::body, false});
        }
        const double total = double(rows.size());
        // Laying out is the first half of the progress: of 1000 rows, the 256th reports 0.128. The
        // shorter tables before this one report nothing. The division is reached only once 256
        // rows are counted, so the total is not zero.
        placeTable(flow, columns, rows, look, m_typesetter, [&](qsizetype placed) { report(0.5 * placed / total); });
    }

    // A reference, so the figures have to outlive the Report; buildPdfReport holds them.
    const PdfReportFigures &m_figures;
    // Fonts and measures are caches: the header and footer measure while
    // painting.
    mutable Typesetter m_typesetter;
    // Filled from const methods such as paintHeader, hence mutable; one Report must therefore not
    // be used from two threads at once.
    mutable std::map<std::tuple<bool, qreal, qreal>, QFont> m_fonts;
    qreal m_pageWidth;
    qreal m_pageHeight;
    QString m_body;
    QStringList m_heading;
    QImage m_tile;
    QImage m_logo;
    std::function<void(double)> m_progress;
    // The number of the last section heading placed.
    int m_sections = 0;
};

} // namespace

QByteArray buildPdfReport(const PdfReportAssets &assets, const QString &currency, const QDateTime &preparedAt,
    const QString &periodTitle, const PeriodRange &range, const QList<Transaction> &transactions,
    const QString &walletName, const std::function<void(double)> &progress)
{
    const PdfReportFigures figures
        = PdfReportFigures::build(currency, preparedAt, periodTitle, range, transactions, walletName);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QStringList actualTexts;
    {
        // The block ends the painter's device before the buffer is read, and the texts are copied
        // out because they belong to the Report.
        QPdfWriter writer(&buffer);
        // One unit is one point from here on. This, the page size and the margins have to be set
        // before the Report is made, as its constructor reads the page's width and height.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The report keeps its own margins, so its coordinates count from the corner of the sheet.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(figures.documentTitle);
        writer.setCreator(QStringLiteral("Tallyn"));
        Report report(assets, figures, writer, progress);
        report.write(writer);
        actualTexts = report.actualTexts();
    }
    // The information entries go on last, because the offsets they add hold only for the exact
    // bytes they are appended to.
    return withPdfInfo(withActualText(buffer.data(), actualTexts),
        {figures.documentTitle, QStringLiteral("Tallyn by Quendo Labs"), QStringLiteral("Spending report"),
            QStringLiteral("Tallyn"), QStringLiteral("Qt ") + QLatin1String(qVersion())});
}

} // namespace tallyn
