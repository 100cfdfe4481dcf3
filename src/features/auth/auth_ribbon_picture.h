#pragma once

#include "app_export.h"

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <QSizeF>

#include <vector>

namespace tallyn {

// The backdrop's three ribbons as one picture, made anew for each loop phase
// into buffers kept from frame to frame. Each column of a band is one run
// of rows, softened at both ends by the share of the pixel it covers, so the
// bands are filled directly, at a fraction of the cost of an antialiased
// gradient fill; the edges are stroked as AuthBackdropArt does.
class TALLYN_APP_EXPORT AuthRibbonPicture {
public:
    // The band's size in logical pixels and the picture's in pixels.
    void resize(QSizeF area, QSize pixels);

    // The ribbons at loop phase t over a transparent picture.
    const QImage &paint(double t, const QColor &accent);

    const QImage &image() const { return m_image; }

private:
    void fillBand(const QColor &colour);

    QSizeF m_area;
    QImage m_image;
    QPolygonF m_upper;
    QPolygonF m_lower;
    // Per column of the picture: where the band being filled runs, and the
    // fill's opacity at the top row.
    std::vector<float> m_top;
    std::vector<float> m_bottom;
    std::vector<float> m_columnOpacity;
};

} // namespace tallyn
