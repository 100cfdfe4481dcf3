#pragma once

#include "app_export.h"

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTransform>

#include <vector>

namespace tallyn {

// The backdrop's three ribbons as one picture, made anew for each loop phase
// into buffers kept from frame to frame. Each column of a band is one run
// of rows, softened at both ends by the share of the pixel it covers, so the
// bands are filled directly, at a fraction of the cost of an antialiased
// gradient fill; the edges are stroked as AuthBackdropArt does.
//
// With a cut colour the ribbons are tinted by the band's overlay (hatch,
// vignette and cut) as if it lay over them: drawn over the rest of the band
// with its overlay already applied, they look as they do under it.
class TALLYN_APP_EXPORT AuthRibbonPicture {
public:
    // The band's size in logical pixels, the part of it the picture shows
    // and the picture's size in pixels.
    void resize(QSizeF area, QRectF shown, QSize pixels);
    // The colour below the band's curve; an invalid colour: no overlay.
    void setCut(const QColor &cut);

    // The ribbons at loop phase t over a transparent picture.
    const QImage &paint(double t, const QColor &accent);

    const QImage &image() const { return m_image; }
    // The picture's rows the last paint touched (first and past the last);
    // every other row is transparent.
    int firstPaintedRow() const { return m_firstPaintedRow; }
    int endPaintedRow() const { return m_endPaintedRow; }

private:
    // Each colour the ribbons use, as the overlay makes it in each pixel.
    struct Tint {
        QRgb colour = 0;
        QImage picture;
    };

    // The ribbons use three colours: the fills' two and the accent.
    static constexpr std::size_t maxTints = 3;

    const QImage &tintOf(const QColor &colour);
    void fillBand(const QImage &tint);
    // Widens the painted rows to the stroke along the upper edge.
    void markStroke(double strokeWidth);

    QSizeF m_area;
    QRectF m_shown;
    QColor m_cut;
    // Band coordinates to the picture's pixels.
    QTransform m_toPixels;
    QImage m_image;
    std::vector<Tint> m_tints;
    QPolygonF m_upper;
    QPolygonF m_lower;
    // Per column of the picture: where the band being filled runs, and the
    // fill's opacity at the top row of the band.
    std::vector<float> m_top;
    std::vector<float> m_bottom;
    std::vector<float> m_columnOpacity;
    int m_firstPaintedRow = 0;
    int m_endPaintedRow = 0;
};

} // namespace tallyn
