/*
 * Computes the backdrop's shapes from phase, size and colours and paints them from back to front.
 * paintBackdrop draws the full stack in one go, while paintSmooth and shadedHatchAndCut divide it
 * into what lies below and above the ribbons, with the vignette worked into both. A change to a
 * layer's order or strength therefore has to hold for both routes. sampleRibbon gives the edges
 * that ribbon() closes into a band, and ribbonReach repeats its constants to bound them.
 */
#include "features/auth/auth_backdrop_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallyn {

namespace {

constexpr double tau = 2 * std::numbers::pi;

// Replaces the colour's alpha instead of scaling it, so a translucent input does not come out
// fainter.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

QColor hex(const char *name)
{
    return QColor(QString::fromLatin1(name));
}

} // namespace

std::array<AuthGlow, 4> AuthBackdropArt::glows(const QColor &accent)
{
    return {{
        {0.85, 0.12, 0.85, hex("#4F8BFF"), 0.42, 0.1, 0},
        {0.05, 0.6, 0.8, hex("#2F6FED"), 0.34, 0.12, 0.35},
        {0.55, 0.38, 0.55, hex("#17B8C7"), 0.2, 0.14, 0.7},
        {0.95, 0.7, 0.6, accent, 0.17, 0.1, 0.2},
    }};
}

AuthGlowPlacement AuthBackdropArt::glowAt(const AuthGlow &glow, double t, QSizeF size)
{
    // The first glow, with phase 0, is at 0.95 of the width and 0.12 of the height at t = 0, and
    // at 0.85 and 0.19 a quarter loop later. At t = 1 each glow is back where it began, so the
    // wrap does not show.
    const double theta = tau * (glow.phase + t);
    return {
        QPointF((glow.x + glow.drift * std::cos(theta)) * size.width(),
            (glow.y + 0.7 * glow.drift * std::sin(theta)) * size.height()),
        glow.radius * size.width(),
    };
}

QColor AuthBackdropArt::glowColor(const AuthGlow &glow)
{
    return withOpacity(glow.color, glow.opacity);
}

int AuthBackdropArt::glowStepsPerLoop(QSizeF size)
{
    // An empty area would divide by a zero width below.
    if (size.isEmpty())
        return 1;
    // A glow's centre runs an ellipse of drift × width by 0.7 × drift ×
    // height once per loop.
    const double reach = std::max(size.width(), 0.7 * size.height());
    double steps = 1;
    // The accent plays no part in the count, so any colour will do. While the width is the larger
    // reach it cancels out, and the second glow decides with 81.7, giving 82 steps; at 400 × 800
    // the reach is 560 and the count 115.
    for (const AuthGlow &glow : glows(Qt::white)) {
        const double pixelsPerLoop = tau * glow.drift * reach;
        const double levelsPerPixel = 255 * glow.opacity / (glow.radius * size.width());
        steps = std::max(steps, pixelsPerLoop * levelsPerPixel);
    }
    return int(std::ceil(steps));
}

double AuthBackdropArt::glowPhase(double t, QSizeF size)
{
    const int steps = glowStepsPerLoop(size);
    // With 82 steps, t = 0.1 falls back to 8 / 82, about 0.098.
    return std::floor(t * steps) / steps;
}

double AuthBackdropArt::curveDepth(double height)
{
    // A height of 400 gives 60; at 500 the cap replaces 75 by 70.
    return std::min(0.15 * height, 70.0);
}

QPainterPath AuthBackdropArt::keptShape(QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    const double c = curveDepth(h);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0, h - c);
    // A quadratic curve gets only halfway to its control point, so its middle lies at h - 0.2c,
    // still inside the area: with h = 400 and c = 60 the sides end at 340 and the middle at 388.
    path.quadTo(QPointF(w / 2, h + 0.6 * c), QPointF(w, h - c));
    path.lineTo(w, 0);
    path.closeSubpath();
    return path;
}

AuthRibbon AuthBackdropArt::ribbon(int index, double t, QSizeF size, const QColor &accent)
{
    AuthRibbon ribbon = ribbonStyle(index, accent);
    QPolygonF lower;
    sampleRibbon(index, t, size, ribbon.upperEdge, lower);
    ribbon.band = ribbon.upperEdge;
    for (auto point = lower.crbegin(); point != lower.crend(); ++point)
        ribbon.band.append(*point);
    return ribbon;
}

AuthRibbon AuthBackdropArt::ribbonStyle(int index, const QColor &accent)
{
    AuthRibbon ribbon;
    // The fill is left opaque, as paintRibbons gives it its fading opacity; the stroke carries its
    // own.
    ribbon.fill = index == 1 ? hex("#7FD6E6") : QColor(Qt::white);
    if (index == 0) {
        ribbon.stroke = withOpacity(accent, 0.4);
        ribbon.strokeWidth = 1.6;
    } else {
        ribbon.stroke = withOpacity(Qt::white, 0.16);
        ribbon.strokeWidth = 1.0;
    }
    return ribbon;
}

void AuthBackdropArt::sampleRibbon(int index, double t, QSizeF size, QPolygonF &upper, QPolygonF &lower)
{
    const double w = size.width();
    const double h = size.height();
    const double speed = index == 1 ? 2 : 1;
    const double d = tau * t * speed + 2.1 * index;
    const double amplitude = 26 + 9 * index;
    const double base = (0.3 + 0.15 * index) * h;

    upper.resize(0);
    lower.resize(0);
    // The last sample always lies past the right side: with w = 395 they run from -10 to 400.
    for (double x = -ribbonStep; x <= w + ribbonStep; x += ribbonStep) {
        const double y
            = amplitude * std::sin(x / 120 + d) + base + 0.5 * amplitude * std::sin(x / 47 - 1.5 * d + index);
        // The swing of 16 leaves a thickness of at least 38, so the two edges never meet.
        const double thickness = 54 + 22 * index + 16 * std::sin(x / 90 + 0.5 * d);
        upper.append(QPointF(x, y));
        lower.append(QPointF(x, y + thickness));
    }
}

QRectF AuthBackdropArt::ribbonReach(QSizeF size)
{
    // At a height of 400 the first ribbon sets the top, 120 - 39 = 81, or 78 with the margin; the
    // third would reach 420 and is held to 400. New wave constants in sampleRibbon have to be
    // repeated here.
    double top = size.height();
    double bottom = 0;
    for (int index = 0; index < ribbonCount; ++index) {
        // As sampleRibbon: the edge swings 1.5 amplitudes about its base,
        // the band under it is at most 70 + 22 × index thick.
        const double amplitude = 26 + 9 * index;
        const double base = (0.3 + 0.15 * index) * size.height();
        top = std::min(top, base - 1.5 * amplitude);
        bottom = std::max(bottom, base + 1.5 * amplitude + 70 + 22 * index);
    }
    // The edge's stroke and its antialiasing reach a little above the edge.
    top = std::clamp(std::floor(top - 3), 0.0, size.height());
    // Bounded below by the clamped top, so the height cannot turn negative.
    bottom = std::clamp(std::ceil(bottom + 1), top, size.height());
    return QRectF(0, top, size.width(), bottom - top);
}

double AuthBackdropArt::ribbonFillOpacity(QPointF point, QSizeF size)
{
    // This is the squared diagonal, and the point is projected onto that diagonal as the linear
    // gradient in paintRibbons does. In 400 × 300 the top-right corner lies at 160000 / 250000 =
    // 0.64, which gives 0.056. The two end opacities must match those in paintRibbons.
    const double length = size.width() * size.width() + size.height() * size.height();
    if (length <= 0)
        return 0.12;
    const double along = std::clamp((point.x() * size.width() + point.y() * size.height()) / length, 0.0, 1.0);
    return 0.12 + (0.02 - 0.12) * along;
}

QList<QLineF> AuthBackdropArt::hatchLines(QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    QList<QLineF> lines;
    // A line leans right by the full height, so those starting up to h left of the area still
    // cross it: 400 × 300 takes starts from -300 to 388.
    for (double a = -h; a < w; a += hatchSpacing)
        lines.append(QLineF(a, h, a + h, 0));
    return lines;
}

void AuthBackdropArt::paintBackground(QPainter &painter, QSizeF size, const AuthBackdropColors &colors)
{
    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
    gradient.setColorAt(0, colors.heroStart);
    gradient.setColorAt(1, colors.heroEnd);
    painter.fillRect(QRectF(QPointF(0, 0), size), gradient);
}

void AuthBackdropArt::paintGlow(
    QPainter &painter, const AuthGlow &glow, const AuthGlowPlacement &placement, QSizeF size)
{
    if (placement.radius <= 0)
        return;
    const QColor color = glowColor(glow);
    QRadialGradient gradient(placement.centre, placement.radius);
    gradient.setColorAt(0, color);
    // Past the radius the gradient keeps this last, transparent stop, so filling the whole area
    // changes nothing there.
    gradient.setColorAt(1, withOpacity(color, 0));
    painter.fillRect(QRectF(QPointF(0, 0), size), gradient);
}

void AuthBackdropArt::paintRibbons(QPainter &painter, double t, QSizeF size, const QColor &accent)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < ribbonCount; ++i) {
        const AuthRibbon band = ribbon(i, t, size, accent);
        QLinearGradient fill(QPointF(0, 0), QPointF(size.width(), size.height()));
        fill.setColorAt(0, withOpacity(band.fill, 0.12));
        fill.setColorAt(1, withOpacity(band.fill, 0.02));
        // No pen here: the band's sides and lower edge stay without an outline, and only the upper
        // edge is stroked afterwards.
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPolygon(band.band);

        QPen edge(band.stroke, band.strokeWidth);
        edge.setJoinStyle(Qt::RoundJoin);
        painter.setPen(edge);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(band.upperEdge);
    }
    painter.restore();
}

void AuthBackdropArt::paintHatch(QPainter &painter, QSizeF size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(withOpacity(Qt::white, 0.035), 1.0));
    painter.drawLines(hatchLines(size));
    painter.restore();
}

void AuthBackdropArt::paintVignette(QPainter &painter, QSizeF size)
{
    // Measured on the shorter side: 400 × 300 gives a radius of 345 around (240, 105). Beyond it
    // the darkening stays at its full 0.22.
    const double radius = 1.15 * std::min(size.width(), size.height());
    if (radius <= 0)
        return;
    QRadialGradient gradient(QPointF(0.6 * size.width(), 0.35 * size.height()), radius);
    gradient.setColorAt(0, withOpacity(Qt::black, 0));
    gradient.setColorAt(1, withOpacity(Qt::black, 0.22));
    painter.fillRect(QRectF(QPointF(0, 0), size), gradient);
}

void AuthBackdropArt::paintCut(QPainter &painter, QSizeF size, const QColor &cut)
{
    QPainterPath area;
    area.addRect(QRectF(QPointF(0, 0), size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cut);
    painter.drawPath(area.subtracted(keptShape(size)));
    painter.restore();
}

void AuthBackdropArt::paintOverlay(QPainter &painter, QSizeF size, const QColor &cut)
{
    paintHatch(painter, size);
    paintVignette(painter, size);
    // Last, so that neither hatch nor vignette tints the cut's colour.
    paintCut(painter, size, cut);
}

void AuthBackdropArt::paintSmooth(QPainter &painter, double t, QSizeF size, const AuthBackdropColors &colors)
{
    paintBackground(painter, size, colors);
    for (const AuthGlow &glow : glows(colors.accent))
        paintGlow(painter, glow, glowAt(glow, t, size), size);
    paintVignette(painter, size);
}

QImage AuthBackdropArt::shadedHatchAndCut(QSizeF size, QSize pixels, const QColor &cut)
{
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // The picture is null for zero pixels or a failed allocation, and an empty size would divide
    // by zero in the scale.
    if (picture.isNull() || size.isEmpty())
        return picture;
    const QTransform toPixels = QTransform::fromScale(pixels.width() / size.width(), pixels.height() / size.height());
    QPainter painter(&picture);
    painter.setTransform(toPixels);
    paintHatch(painter, size);
    // Ended before the pixels are read and written directly below.
    painter.end();

    // The vignette over a line of the hatch darkens the line as it darkens
    // what lies below: the line, drawn over the vignette, is darkened by the
    // vignette's share at that pixel.
    QImage shade(pixels, QImage::Format_RGB32);
    // White under the vignette becomes a grey whose channels hold the share of light that is left,
    // about 199 of 255 at full strength.
    shade.fill(Qt::white);
    painter.begin(&shade);
    painter.setTransform(toPixels);
    paintVignette(painter, size);
    painter.end();
    for (int y = 0; y < pixels.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const auto *kept = reinterpret_cast<const QRgb *>(shade.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // A premultiplied pixel of 0 is fully transparent and has nothing to darken.
            if (!line[x])
                continue;
            const int share = qGreen(kept[x]);
            // Only the premultiplied colours are scaled: a channel of 8 at share 199 becomes 6.
            // The alpha stays, so the line covers as much of what lies below as before.
            line[x] = qRgba(qRed(line[x]) * share / 255, qGreen(line[x]) * share / 255, qBlue(line[x]) * share / 255,
                qAlpha(line[x]));
        }
    }

    painter.begin(&picture);
    painter.setTransform(toPixels);
    // Drawn after the shading loop, which would otherwise darken the cut as well.
    paintCut(painter, size, cut);
    painter.end();
    return picture;
}

void AuthBackdropArt::paintBackdrop(
    QPainter &painter, double t, QSizeF size, const AuthBackdropColors &colors, const QColor &cut)
{
    paintBackground(painter, size, colors);
    for (const AuthGlow &glow : glows(colors.accent))
        paintGlow(painter, glow, glowAt(glow, t, size), size);
    // Below the overlay, so that the hatch crosses the ribbons and the vignette darkens them.
    paintRibbons(painter, t, size, colors.accent);
    paintOverlay(painter, size, cut);
}

} // namespace tallyn
