#include "features/auth/auth_ribbon_picture.h"

#include "features/auth/auth_backdrop_art.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace tallyn {

void AuthRibbonPicture::resize(QSizeF area, QSize pixels)
{
    if (m_area == area && m_image.size() == pixels)
        return;
    m_area = area;
    m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    const std::size_t columns = std::size_t(std::max(0, pixels.width()));
    m_top.assign(columns, 0);
    m_bottom.assign(columns, 0);
    // The fill's opacity is linear in x and y: its part that depends on the
    // column is the same in every frame.
    m_columnOpacity.resize(columns);
    const double scaleX = area.isEmpty() ? 1 : pixels.width() / area.width();
    for (std::size_t column = 0; column < columns; ++column)
        m_columnOpacity[column]
            = float(AuthBackdropArt::ribbonFillOpacity(QPointF((double(column) + 0.5) / scaleX, 0), area));
}

const QImage &AuthRibbonPicture::paint(double t, const QColor &accent)
{
    m_image.fill(Qt::transparent);
    if (m_image.isNull() || m_area.isEmpty())
        return m_image;
    const double scaleX = m_image.width() / m_area.width();
    const double scaleY = m_image.height() / m_area.height();
    for (int i = 0; i < AuthBackdropArt::ribbonCount; ++i) {
        const AuthRibbon style = AuthBackdropArt::ribbonStyle(i, accent);
        AuthBackdropArt::sampleRibbon(i, t, m_area, m_upper, m_lower);
        fillBand(style.fill);

        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(scaleX, scaleY);
        QPen edge(style.stroke, style.strokeWidth);
        edge.setJoinStyle(Qt::RoundJoin);
        painter.setPen(edge);
        painter.drawPolyline(m_upper);
    }
    return m_image;
}

void AuthRibbonPicture::fillBand(const QColor &colour)
{
    const qsizetype samples = m_upper.size();
    if (samples < 2)
        return;
    const QPointF *upper = m_upper.constData();
    const QPointF *lower = m_lower.constData();
    const int width = m_image.width();
    const int height = m_image.height();
    const double scaleX = width / m_area.width();
    const double scaleY = height / m_area.height();
    const double first = upper[0].x();

    // Where the band runs in each column, in pixel rows. Its edges are
    // straight between samples, so the share of a pixel that the run covers
    // is the run's height at the column's middle.
    float highest = float(height);
    float lowest = 0;
    for (int column = 0; column < width; ++column) {
        const double x = (column + 0.5) / scaleX;
        const double at = std::clamp((x - first) / AuthBackdropArt::ribbonStep, 0.0, double(samples - 1));
        const qsizetype sample = std::min(qsizetype(at), samples - 2);
        const double share = at - double(sample);
        m_top[std::size_t(column)]
            = float((upper[sample].y() + share * (upper[sample + 1].y() - upper[sample].y())) * scaleY);
        m_bottom[std::size_t(column)]
            = float((lower[sample].y() + share * (lower[sample + 1].y() - lower[sample].y())) * scaleY);
        highest = std::min(highest, m_top[std::size_t(column)]);
        lowest = std::max(lowest, m_bottom[std::size_t(column)]);
    }

    const float red = float(colour.redF() * 255);
    const float green = float(colour.greenF() * 255);
    const float blue = float(colour.blueF() * 255);
    const double opacityAtOrigin = AuthBackdropArt::ribbonFillOpacity(QPointF(0, 0), m_area);
    const double opacityPerY = AuthBackdropArt::ribbonFillOpacity(QPointF(0, 1), m_area) - opacityAtOrigin;
    const float *top = m_top.data();
    const float *bottom = m_bottom.data();
    const float *columnOpacity = m_columnOpacity.data();
    const int firstRow = std::max(0, int(std::floor(highest)));
    const int endRow = std::min(height, int(std::ceil(lowest)));
    for (int row = firstRow; row < endRow; ++row) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(row));
        const float rowOpacity = float(opacityPerY * ((row + 0.5) / scaleY));
        const float rowTop = float(row);
        const float rowBottom = float(row + 1);
        for (int column = 0; column < width; ++column) {
            const float covered = std::min(rowBottom, bottom[column]) - std::max(rowTop, top[column]);
            if (covered <= 0)
                continue;
            const float opacity = (columnOpacity[column] + rowOpacity) * std::min(covered, 1.0f);
            const float keep = 1 - opacity;
            const QRgb pixel = line[column];
            line[column] = qRgba(int(red * opacity + float(qRed(pixel)) * keep + 0.5f),
                int(green * opacity + float(qGreen(pixel)) * keep + 0.5f),
                int(blue * opacity + float(qBlue(pixel)) * keep + 0.5f),
                int(255 * opacity + float(qAlpha(pixel)) * keep + 0.5f));
        }
    }
}

} // namespace tallyn
