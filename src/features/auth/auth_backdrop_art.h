#pragma once

#include "app_export.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <array>

class QPainter;

namespace tallyn {

// The colours of the account pages' backdrop, from the current theme.
struct AuthBackdropColors {
    QColor heroStart;
    QColor heroEnd;
    // The theme's gold.
    QColor accent;

    friend bool operator==(const AuthBackdropColors &, const AuthBackdropColors &) = default;
};

// One drifting glow: a radial gradient from its colour at `opacity` in the
// centre to transparent at the radius. Centre and drift are fractions of the
// area, the radius a fraction of its width, the phase a fraction of a turn.
struct AuthGlow {
    double x = 0;
    double y = 0;
    double radius = 0;
    QColor color;
    double opacity = 0;
    double drift = 0;
    double phase = 0;
};

// Where a glow is at one loop phase, in pixels.
struct AuthGlowPlacement {
    QPointF centre;
    double radius = 0;
};

// One waving ribbon at one loop phase: the samples of its upper edge, the
// closed band (the upper edge, then the lower edge backwards) and its paint.
struct AuthRibbon {
    QPolygonF upperEdge;
    QPolygonF band;
    QColor fill;
    QColor stroke;
    double strokeWidth = 1;
};

// The geometry and painting of the account pages' backdrop band: a diagonal
// gradient, four drifting glows, three waving ribbons, a fine diagonal hatch
// and a vignette, cut off at the bottom by a sagging curve. Everything is a
// pure function of the loop phase t (0 to 1 over 18 s), the area's size and
// the colours, so the layers can be painted apart and cached.
class TALLYN_APP_EXPORT AuthBackdropArt {
public:
    static constexpr int ribbonCount = 3;
    static constexpr double ribbonStep = 10;
    static constexpr double hatchSpacing = 16;
    // The ribbons are soft translucent bands: painted at this share of the
    // resolution and scaled up, they keep their look at a quarter of the
    // work per frame.
    static constexpr double ribbonQuality = 0.5;
    // The background, the glows and the vignette are smooth: painted at this
    // share of the resolution and scaled up, they keep their look.
    static constexpr double smoothQuality = 0.25;

    // The glows in painting order; the last one takes the accent.
    static std::array<AuthGlow, 4> glows(const QColor &accent);
    static AuthGlowPlacement glowAt(const AuthGlow &glow, double t, QSizeF size);
    // A glow's colour at its opacity.
    static QColor glowColor(const AuthGlow &glow);
    // How many places per loop the glows take: so many that between two
    // of them no glow changes any pixel by more than one level of colour
    // (its steepest slope, its opacity over its radius, times the farthest
    // it moves), which looks like a glide.
    static int glowStepsPerLoop(QSizeF size);
    // The loop phase the glows show at phase t: t at the last of those steps.
    static double glowPhase(double t, QSizeF size);

    // How far the curve cuts into the bottom: 0.15 of the height, at most 70.
    static double curveDepth(double height);
    // What the curve keeps: down the left side, along a quadratic curve that
    // sags below the cut's corners, up the right side.
    static QPainterPath keptShape(QSizeF size);

    // Ribbon i (0, 1 or 2), sampled every 10 pixels from 10 before the left
    // edge to 10 past the right one.
    static AuthRibbon ribbon(int index, double t, QSizeF size, const QColor &accent);
    // Ribbon i's paint (fill and stroke), without its shape.
    static AuthRibbon ribbonStyle(int index, const QColor &accent);
    // Ribbon i's edges at those samples into buffers the caller keeps, so
    // that a frame allocates nothing once they have grown.
    static void sampleRibbon(int index, double t, QSizeF size, QPolygonF &upper, QPolygonF &lower);
    // The rows any ribbon reaches at some phase of the loop, its edge's
    // stroke included, within the area.
    static QRectF ribbonReach(QSizeF size);
    // The ribbons' fill at a point: its opacity runs from 0.12 at the
    // top-left corner to 0.02 at the bottom-right one.
    static double ribbonFillOpacity(QPointF point, QSizeF size);

    // The hatch's lines, rising at 45° to the right, 16 apart.
    static QList<QLineF> hatchLines(QSizeF size);

    // The layers; each paints over the whole area of `size`.
    static void paintBackground(QPainter &painter, QSizeF size, const AuthBackdropColors &colors);
    // One glow as the area's radial fill.
    static void paintGlow(QPainter &painter, const AuthGlow &glow, const AuthGlowPlacement &placement, QSizeF size);
    static void paintRibbons(QPainter &painter, double t, QSizeF size, const QColor &accent);
    static void paintHatch(QPainter &painter, QSizeF size);
    static void paintVignette(QPainter &painter, QSizeF size);
    // Everything below the curve in `cut`, the colour the band lies on.
    static void paintCut(QPainter &painter, QSizeF size, const QColor &cut);
    // What lies over the ribbons: the hatch, the vignette and the cut.
    static void paintOverlay(QPainter &painter, QSizeF size, const QColor &cut);

    // The band split for caching. The overlay is, in each pixel, the same
    // blend over whatever lies below, so it can be applied to what lies
    // below (the smooth part and the glows) and, apart, to the colours of
    // the ribbons drawn over that: the result is the same.
    // The smooth part: the background, the glows at phase t and the
    // vignette.
    static void paintSmooth(QPainter &painter, double t, QSizeF size, const AuthBackdropColors &colors);
    // What lies over the smooth part: the hatch as the vignette shades it,
    // and the cut, as a transparent picture of `pixels` over the area.
    static QImage shadedHatchAndCut(QSizeF size, QSize pixels, const QColor &cut);

    // The whole band at one phase at full quality, every layer painted anew
    // and the cut filled with `cut`: what the cached layers must look like.
    static void paintBackdrop(
        QPainter &painter, double t, QSizeF size, const AuthBackdropColors &colors, const QColor &cut);
};

} // namespace tallyn
