/*
 * Draws the ribbons of one animation frame into a premultiplied image, blending the bands pixel by
 * pixel and leaving the edge strokes to QPainter. resize() must come before paint(), as it sets
 * the area, the image and the values that stay the same between frames. paint() then samples each
 * ribbon, has fillBand() blend its band and strokes the upper edge over it. Colours come from
 * cached opaque tint pictures, which resize() and setCut() discard. The rows touched by a frame
 * are gathered in m_firstPaintedRow and m_endPaintedRow.
 */
#include "features/auth/auth_ribbon_picture.h"

#include "features/auth/auth_backdrop_art.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tallyn {

void AuthRibbonPicture::resize(QSizeF area, QRectF shown, QSize pixels)
{
    if (m_area == area && m_shown == shown && m_image.size() == pixels)
        return;
    m_area = area;
    m_shown = shown;
    m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_tints.clear();
    m_toPixels = QTransform();
    // An empty part would divide by zero here; the transform then stays the identity and paint()
    // returns before it draws.
    if (!shown.isEmpty()) {
        m_toPixels.scale(pixels.width() / shown.width(), pixels.height() / shown.height());
        // Acts before the scale: with the part starting at 100 and two pixels per unit, x = 150
        // lands on pixel 100.
        m_toPixels.translate(-shown.left(), -shown.top());
    }
    const std::size_t columns = std::size_t(std::max(0, pixels.width()));
    m_top.assign(columns, 0);
    m_bottom.assign(columns, 0);
    // The fill's opacity is linear in x and y: its part that depends on the
    // column is the same in every frame.
    m_columnOpacity.resize(columns);
    const QTransform toBand = m_toPixels.inverted();
    // Taken at the column's middle and at y = 0, so it includes the constant part of the opacity;
    // fillBand() adds only what y contributes.
    for (std::size_t column = 0; column < columns; ++column)
        m_columnOpacity[column] = float(
            AuthBackdropArt::ribbonFillOpacity(QPointF(toBand.map(QPointF(double(column) + 0.5, 0)).x(), 0), area));
}

void AuthRibbonPicture::setCut(const QColor &cut)
{
    if (m_cut == cut)
        return;
    m_cut = cut;
    m_tints.clear();
}

const QImage &AuthRibbonPicture::tintOf(const QColor &colour)
{
    // rgb() leaves out the alpha, so colours that differ only in opacity share one tint; the
    // opacity is applied when the tint is drawn.
    const QRgb rgb = colour.rgb();
    for (const Tint &tint : m_tints) {
        if (tint.colour == rgb)
            return tint.picture;
    }
    // Colours of an earlier theme go once the ribbons' few are not enough.
    if (m_tints.size() >= maxTints)
        m_tints.clear();
    QImage picture(m_image.size(), QImage::Format_RGB32);
    picture.fill(rgb);
    if (m_cut.isValid() && !picture.isNull()) {
        QPainter painter(&picture);
        painter.setTransform(m_toPixels);
        AuthBackdropArt::paintOverlay(painter, m_area, m_cut);
    }
    m_tints.push_back({rgb, picture});
    return m_tints.back().picture;
}

const QImage &AuthRibbonPicture::paint(double t, const QColor &accent)
{
    m_image.fill(Qt::transparent);
    // Starts as an empty range, so the first span replaces it: with 100 rows, 100 and 0 become 20
    // and 45 after a band over rows 20 to 44.
    m_firstPaintedRow = m_image.height();
    m_endPaintedRow = 0;
    if (m_image.isNull() || m_area.isEmpty() || m_shown.isEmpty())
        return m_image;
    // Every tint is made before the first is used: making one moves the
    // others.
    for (int i = 0; i < AuthBackdropArt::ribbonCount; ++i) {
        const AuthRibbon style = AuthBackdropArt::ribbonStyle(i, accent);
        tintOf(style.fill);
        tintOf(style.stroke);
    }
    for (int i = 0; i < AuthBackdropArt::ribbonCount; ++i) {
        const AuthRibbon style = AuthBackdropArt::ribbonStyle(i, accent);
        AuthBackdropArt::sampleRibbon(i, t, m_area, m_upper, m_lower);
        fillBand(tintOf(style.fill));
        markStroke(style.strokeWidth);

        // The painter lives only for this stroke, so none is active on the image when the next
        // fillBand() writes its scan lines.
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(m_toPixels);
        // The stroke takes its colour from the tint, pixel for pixel.
        QBrush tint(tintOf(style.stroke));
        // The inverse cancels the painter's transform for the brush, which would otherwise scale
        // and shift the tint along with the line.
        tint.setTransform(m_toPixels.inverted());
        QPen edge(tint, style.strokeWidth);
        edge.setJoinStyle(Qt::RoundJoin);
        painter.setOpacity(style.stroke.alphaF());
        painter.setPen(edge);
        painter.drawPolyline(m_upper);
    }
    return m_image;
}

void AuthRibbonPicture::fillBand(const QImage &tint)
{
    const qsizetype samples = m_upper.size();
    if (samples < 2)
        return;
    const QPointF *upper = m_upper.constData();
    const QPointF *lower = m_lower.constData();
    const int width = m_image.width();
    const int height = m_image.height();
    const double scaleX = m_toPixels.m11();
    const double scaleY = m_toPixels.m22();
    const double left = m_shown.left();
    const double top = m_shown.top();
    const double first = upper[0].x();

    // Where the band runs in each column, in pixel rows. Its edges are
    // straight between samples, so the share of a pixel that the run covers
    // is the run's height at the column's middle.
    float highest = float(height);
    float lowest = 0;
    for (int column = 0; column < width; ++column) {
        const double x = (column + 0.5) / scaleX + left;
        const double at = std::clamp((x - first) / AuthBackdropArt::ribbonStep, 0.0, double(samples - 1));
        // Keeps sample + 1 within the array at the far end: with 5 samples, at = 4 gives sample 3
        // and share 1, which is the last point.
        const qsizetype sample = std::min(qsizetype(at), samples - 2);
        const double share = at - double(sample);
        m_top[std::size_t(column)]
            = float((upper[sample].y() + share * (upper[sample + 1].y() - upper[sample].y()) - top) * scaleY);
        m_bottom[std::size_t(column)]
            = float((lower[sample].y() + share * (lower[sample + 1].y() - lower[sample].y()) - top) * scaleY);
        highest = std::min(highest, m_top[std::size_t(column)]);
        lowest = std::max(lowest, m_bottom[std::size_t(column)]);
    }

    // As the opacity is linear, the difference between y = 1 and y = 0 is its slope for each unit
    // of y.
    const double opacityAtOrigin = AuthBackdropArt::ribbonFillOpacity(QPointF(0, 0), m_area);
    const double opacityPerY = AuthBackdropArt::ribbonFillOpacity(QPointF(0, 1), m_area) - opacityAtOrigin;
    const float *rowsTop = m_top.data();
    const float *rowsBottom = m_bottom.data();
    const float *columnOpacity = m_columnOpacity.data();
    const int firstRow = std::max(0, int(std::floor(highest)));
    const int endRow = std::min(height, int(std::ceil(lowest)));
    if (firstRow < endRow) {
        m_firstPaintedRow = std::min(m_firstPaintedRow, firstRow);
        m_endPaintedRow = std::max(m_endPaintedRow, endRow);
    }
    for (int row = firstRow; row < endRow; ++row) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(row));
        const auto *colours = reinterpret_cast<const QRgb *>(tint.constScanLine(row));
        const float rowOpacity = float(opacityPerY * ((row + 0.5) / scaleY + top));
        const float rowTop = float(row);
        const float rowBottom = float(row + 1);
        for (int column = 0; column < width; ++column) {
            // A run from 10.25 to 14 covers 0.75 of row 10 and all of rows 11 to 13; a zero or
            // negative result means that the run misses this row.
            const float covered = std::min(rowBottom, rowsBottom[column]) - std::max(rowTop, rowsTop[column]);
            if (covered <= 0)
                continue;
            const float opacity = (columnOpacity[column] + rowOpacity) * std::min(covered, 1.0f);
            const float keep = 1 - opacity;
            const QRgb pixel = line[column];
            const QRgb colour = colours[column];
            // Source over destination in premultiplied form, rounded by the added half: red 200 at
            // opacity 0.5 over an empty pixel gives red 100 and alpha 128.
            line[column] = qRgba(int(float(qRed(colour)) * opacity + float(qRed(pixel)) * keep + 0.5f),
                int(float(qGreen(colour)) * opacity + float(qGreen(pixel)) * keep + 0.5f),
                int(float(qBlue(colour)) * opacity + float(qBlue(pixel)) * keep + 0.5f),
                int(255 * opacity + float(qAlpha(pixel)) * keep + 0.5f));
        }
    }
}

void AuthRibbonPicture::markStroke(double strokeWidth)
{
    if (m_upper.isEmpty())
        return;
    double highest = m_upper.constFirst().y();
    double lowest = highest;
    for (const QPointF &point : std::as_const(m_upper)) {
        highest = std::min(highest, point.y());
        lowest = std::max(lowest, point.y());
    }
    // Half the pen and a pixel of its antialiasing on either side.
    const double margin = strokeWidth / 2 + 1;
    // The margin is in the area's units, so it is added before the mapping, and the rows are
    // rounded outward: at scale 1 with no shift, a highest point of 50.4 and a pen of 2 give 48.4,
    // hence row 48.
    const int firstRow = std::max(0, int(std::floor(m_toPixels.map(QPointF(0, highest - margin)).y())));
    const int endRow = std::min(m_image.height(), int(std::ceil(m_toPixels.map(QPointF(0, lowest + margin)).y())));
    if (firstRow < endRow) {
        m_firstPaintedRow = std::min(m_firstPaintedRow, firstRow);
        m_endPaintedRow = std::max(m_endPaintedRow, endRow);
    }
}

} // namespace tallyn
