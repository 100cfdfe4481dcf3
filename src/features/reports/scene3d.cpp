#include "features/reports/scene3d.h"

#include "features/reports/banded_paint.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tallyn::scene3d {

namespace {

constexpr double pi = std::numbers::pi;
constexpr Point3 light {0.35, 0.85, -0.4};
// |light|, √1.005.
constexpr double lightLength = 1.002496882788171;
// The width of a face's outline.
constexpr double edgeWidth = 0.7;
// The radius of a selected marker's dot, and of any other's.
constexpr double selectedDotRadius = 8;
constexpr double dotRadius = 4.5;
// Half the width of the white ring around a dot.
constexpr double ringHalfWidth = 1;
// The camera's distance from the scene's origin, in scene units.
constexpr double eyeDistance = 5;

QColor colorOf(const Category &category)
{
    return QColor::fromRgb(category.color);
}

Point3 minus(const Point3 &a, const Point3 &b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Point3 cross(const Point3 &a, const Point3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const Point3 &a, const Point3 &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double length(const Point3 &a)
{
    return std::sqrt(dot(a, a));
}

// A face while sorting: its mean depth, its layer, how square it stands to
// the light, its position in the scene and where its projected corners start.
struct Sorted {
    double depth = 0;
    double light = 1;
    int phase = wallPhase;
    int face = 0;
    qsizetype corners = 0;
};

// The sines and cosines of one frame's turn and of the fixed tilt, taken once
// for all its points.
struct Turn {
    explicit Turn(double yaw) : cosYaw(std::cos(yaw)), sinYaw(std::sin(yaw)) { }

    Point3 operator()(const Point3 &p) const
    {
        const double x1 = p.x * cosYaw + p.z * sinYaw;
        const double z1 = -p.x * sinYaw + p.z * cosYaw;
        const double y2 = p.y * cosTilt + z1 * sinTilt;
        const double z2 = -p.y * sinTilt + z1 * cosTilt;
        return {x1, y2, z2};
    }

    double cosYaw;
    double sinYaw;
    double cosTilt = std::cos(tilt);
    double sinTilt = std::sin(tilt);
};

// The perspective projection into one frame.
struct Projection {
    explicit Projection(const Frame &frame) : scale(frame.scale), origin(frame.origin) { }

    QPointF operator()(const Point3 &rotated) const
    {
        const double p = eyeDistance / (rotated.z + eyeDistance);
        return {origin.x() + rotated.x * scale * p, origin.y() - rotated.y * scale * p};
    }

    double scale;
    QPointF origin;
};

// The label font at a label's size and weight.
QFont sizedLabelFont(const QFont &labelFont, double size)
{
    QFont font = labelFont;
    font.setPixelSize(int(std::lround(size)));
    font.setWeight(QFont::Bold);
    return font;
}

// How far one point of a scene sweeps on screen over a whole turn, in
// pixels per unit of scale from the origin (x to the right, y down), and
// what is drawn about it in pixels whatever the scale.
struct Sweep {
    double across = 0;
    double top = 0;
    double bottom = 0;
    QRectF around;
};

// Turning about the vertical axis moves a point (x, y, z) round a circle of
// radius r = √(x² + z²) at its height: after the turn x = r cos φ and
// z = r sin φ for some φ. After the tilt its perspective factor is
// 5 ÷ (a + b sin φ), with a = 5 − y sin(tilt) and b = r cos(tilt); its screen
// x, r cos φ times that factor, spans ±5r ÷ √(a² − b²); its screen y,
// −(y cos(tilt) + r sin(tilt) sin φ) times that factor, changes with sin φ
// alone and one way only, so its bounds lie at sin φ = ±1. Every
// scene stands well inside the camera's distance, so a > b.
Sweep sweepOf(const Point3 &point, const QRectF &around)
{
    const double r = std::hypot(point.x, point.z);
    const double a = eyeDistance - point.y * std::sin(tilt);
    const double b = r * std::cos(tilt);
    const auto screenY = [&](double sine) {
        return -eyeDistance * (point.y * std::cos(tilt) + r * std::sin(tilt) * sine) / (a + b * sine);
    };
    const double front = screenY(-1);
    const double back = screenY(1);
    return {eyeDistance * r / std::sqrt(a * a - b * b), std::min(front, back), std::max(front, back), around};
}

// Where the origin may stand along one side of the box for a scale, or an
// empty range (low above high) when nothing fits at that scale.
struct OriginRange {
    double low = 0;
    double high = 0;

    bool fits() const { return low <= high; }
    // The wanted place, or the nearest that fits; the middle when none does.
    double nearest(double wanted) const { return fits() ? std::clamp(wanted, low, high) : (low + high) / 2; }
};

OriginRange acrossRange(const QList<Sweep> &sweeps, double scale, double width)
{
    OriginRange range {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (const Sweep &sweep : sweeps) {
        range.low = std::max(range.low, scale * sweep.across - sweep.around.left());
        range.high = std::min(range.high, width - scale * sweep.across - sweep.around.right());
    }
    return range;
}

OriginRange downRange(const QList<Sweep> &sweeps, double scale, double height)
{
    OriginRange range {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (const Sweep &sweep : sweeps) {
        range.low = std::max(range.low, -scale * sweep.top - sweep.around.top());
        range.high = std::min(range.high, height - scale * sweep.bottom - sweep.around.bottom());
    }
    return range;
}

// Qt's raster engine hands a translucent fill of 96 scanlines or more to its
// thread pool, and waking the pool costs far more than filling one face. A
// face that tall is filled strip by strip under a clip of fewer scanlines,
// which leaves every pixel as one fill would. Strips wholly outside `reach`,
// the part of the image the painter can draw into, are passed over.
void fillInStrips(QPainter &painter, const QPolygonF &path, const std::optional<QRectF> &reach)
{
    constexpr double stripRows = 90;
    const double rowsPerUnit = std::abs(painter.deviceTransform().m22());
    const double strip = stripRows / (rowsPerUnit > 0 ? rowsPerUnit : 1);
    const QRectF bounds = path.boundingRect();
    if (bounds.height() * rowsPerUnit < stripRows) {
        painter.drawPolygon(path);
        return;
    }
    for (double top = std::floor(bounds.top() / strip) * strip; top < bounds.bottom(); top += strip) {
        if (reach && (top > reach->bottom() || top + strip < reach->top()))
            continue;
        painter.save();
        painter.setClipRect(QRectF(bounds.left() - 1, top, bounds.width() + 2, strip), Qt::IntersectClip);
        painter.drawPolygon(path);
        painter.restore();
    }
}

// The coverage of a pixel whose centre lies at distance d from the centre
// of a disc of radius r: the share of the pixel inside the edge, taken across
// the one pixel through which the edge passes.
float discCoverage(float r, float d)
{
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// The square of device pixels a marker's dot of this outer radius takes.
QRect dotSquare(QPointF centre, float outer)
{
    const int side = int(std::ceil(2 * outer)) + 3;
    return {int(std::floor(centre.x() - outer - 1)), int(std::floor(centre.y() - outer - 1)), side, side};
}

// One marker's dot: a disc in the fill colour under a ring 2 wide (1 on
// each side of the rim) in the ring colour, both antialiased, drawn into
// the top left of `dot` for the device pixels of its square.
void drawDot(QImage &dot, QRect square, QPointF centre, float radius, float ringHalfWidth, const QColor &fill,
    const QColor &ring)
{
    const float outer = radius + ringHalfWidth;
    const QPoint topLeft = square.topLeft();
    const int side = square.width();
    if (dot.width() < side)
        dot = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    const float fa = fill.alphaF();
    const float fill4[4] = {fa, fill.redF() * fa, fill.greenF() * fa, fill.blueF() * fa};
    const float ra = ring.alphaF();
    const float ring4[4] = {ra, ring.redF() * ra, ring.greenF() * ra, ring.blueF() * ra};
    const float reach = (outer + 0.5f) * (outer + 0.5f);
    // Pixels well inside the ring's inner edge take the fill whole: the same
    // value the blend below gives them, without a square root.
    const float inside = std::max(0.0f, radius - ringHalfWidth - 0.51f);
    const float within = inside * inside;
    const QRgb solid = qRgba(
        int(fill4[1] * 255 + 0.5f), int(fill4[2] * 255 + 0.5f), int(fill4[3] * 255 + 0.5f), int(fa * 255 + 0.5f));
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(dot.scanLine(y));
        const float dy = float(topLeft.y() + y + 0.5 - centre.y());
        for (int x = 0; x < side; ++x) {
            const float dx = float(topLeft.x() + x + 0.5 - centre.x());
            const float squared = dx * dx + dy * dy;
            if (squared >= reach) {
                line[x] = 0;
                continue;
            }
            if (squared < within) {
                line[x] = solid;
                continue;
            }
            const float d = std::sqrt(squared);
            const float inFill = discCoverage(radius, d);
            const float inRing = discCoverage(outer, d) - discCoverage(radius - ringHalfWidth, d);
            // The ring over the disc, premultiplied.
            const float keep = 1 - ra * inRing;
            float c[4];
            for (int k = 0; k < 4; ++k)
                c[k] = ring4[k] * inRing + fill4[k] * inFill * keep;
            line[x]
                = qRgba(int(c[1] * 255 + 0.5f), int(c[2] * 255 + 0.5f), int(c[3] * 255 + 0.5f), int(c[0] * 255 + 0.5f));
        }
    }
}

// Markers, in scene order above the faces: a dot of radius 8 when selected,
// else 4.5, dimmed when another series is selected. The dots are drawn from
// each pixel's distance to the centre: Qt draws an antialiased circle with
// a pen by stroking Bézier curves, which for a line chart's markers costs
// about as much as all of its faces.
void paintMarkers(QPainter &painter, const Rendered &rendered, const Selection &selection)
{
    const QTransform device = painter.deviceTransform();
    const bool scaledOnly = device.type() <= QTransform::TxScale && device.m11() > 0 && device.m11() == device.m22();
    QImage dot;
    painter.save();
    if (scaledOnly)
        painter.resetTransform();
    // A band's painter draws only the dots that reach its rows.
    const std::optional<QRectF> reach
        = painter.hasClipping() ? std::optional(painter.clipBoundingRect().adjusted(-1, -1, 1, 1)) : std::nullopt;
    for (qsizetype i = 0; i < rendered.markers.size(); ++i) {
        const Marker &marker = rendered.markers[i];
        const bool selected = selection.index == marker.series && selection.month == marker.month;
        const bool dimmed = selection.index && *selection.index != marker.series;
        const double radius = selected ? selectedDotRadius : dotRadius;
        QColor fill = marker.color;
        if (dimmed)
            fill.setAlphaF(0.4f);
        QColor ring = Qt::white;
        ring.setAlphaF(dimmed ? 0.4f : 0.95f);
        if (!scaledOnly) {
            painter.setPen(QPen(ring, 2 * ringHalfWidth));
            painter.setBrush(fill);
            painter.drawEllipse(rendered.markerPoints[i], radius, radius);
            continue;
        }
        const double scale = device.m11();
        const QPointF centre = device.map(rendered.markerPoints[i]);
        const QRect square = dotSquare(centre, float((radius + ringHalfWidth) * scale));
        if (reach && !reach->intersects(square))
            continue;
        drawDot(dot, square, centre, float(radius * scale), float(ringHalfWidth * scale), fill, ring);
        painter.drawImage(square.topLeft(), dot, QRect(QPoint(0, 0), square.size()));
    }
    painter.restore();
}

// What a painter with a clip under an axis-aligned transform can draw into:
// the clip with room for an outline's antialiased edge and mitred corners.
// A band's painter passes over the faces wholly outside it, which would
// draw nothing there.
std::optional<QRectF> reachOf(const QPainter &painter)
{
    const QTransform &device = painter.deviceTransform();
    if (!painter.hasClipping() || device.type() > QTransform::TxScale || !device.isInvertible())
        return std::nullopt;
    const double unitsPerPixel = 1 / std::min(std::abs(device.m11()), std::abs(device.m22()));
    const double margin = 2 * edgeWidth + 3 * unitsPerPixel;
    return painter.clipBoundingRect().adjusted(-margin, -margin, margin, margin);
}

// Whether a face's bounds touch the reach; unlike QRectF::intersects, also
// for a face without height or width, whose outline still draws a line.
bool reaches(const QRectF &reach, const QRectF &bounds)
{
    return bounds.left() <= reach.right() && bounds.right() >= reach.left() && bounds.top() <= reach.bottom()
        && bounds.bottom() >= reach.top();
}

// The faces in paint order, each filled and outlined, then the markers,
// clipped to the box. Drawn on several threads at once, each on its own
// band of rows: it reads the frame and draws, and touches no font.
void paintShapes(
    QPainter &painter, const QRectF &box, const Rendered &rendered, const Selection &selection, const QColor &edgeColor)
{
    painter.save();
    // Besides keeping floors inside the box, a rectangular clip lets Qt's
    // raster engine draw the thin outlines straight into the image, many
    // times faster than through its span functions without one.
    painter.setClipRect(box, Qt::IntersectClip);
    QPen edge(edgeColor, edgeWidth);
    edge.setJoinStyle(Qt::MiterJoin);
    // Made once: a pen or brush made from a style on every face costs an
    // allocation each time.
    const QPen noPen(Qt::NoPen);
    const QBrush noBrush(Qt::NoBrush);
    const std::optional<QRectF> reach = reachOf(painter);
    // Faces are filled without antialiasing and their antialiased outlines
    // smooth the edges: antialiased fills of hundreds of translucent
    // polygons cost several times as much for a difference the outline hides.
    for (const Drawn &face : rendered.faces) {
        if (reach && !reaches(*reach, face.path.boundingRect()))
            continue;
        const bool dimmed = selection.index && face.index >= 0 && face.index != *selection.index;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(noPen);
        const QColor fill = dimmed ? dim(face.color) : face.color;
        painter.setBrush(fill);
        if (fill.alpha() < 255)
            fillInStrips(painter, face.path, reach);
        else
            painter.drawPolygon(face.path);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(edge);
        painter.setBrush(noBrush);
        painter.drawPolygon(face.path);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintMarkers(painter, rendered, selection);
    painter.restore();
}

// Roughly what drawing each face and marker costs, and where: a face's
// fill by its pixels, its outline and its set-up by the rows it spans; a
// dot by its pixels, each worked out on its own.
bands::Workload workloadOf(const QPainter &painter, const Rendered &rendered)
{
    bands::Workload workload(painter);
    const QTransform &device = painter.deviceTransform();
    for (const Drawn &face : rendered.faces) {
        const QRectF bounds = face.path.boundingRect();
        const QRectF pixels = device.mapRect(bounds);
        workload.add(bounds, pixels.width() * pixels.height() / 2 + 16 * pixels.height() + 200);
    }
    for (const QPointF &point : rendered.markerPoints) {
        const QRectF dot(point - QPointF(6, 6), QSizeF(12, 12));
        const QRectF pixels = device.mapRect(dot);
        workload.add(dot, 4 * pixels.width() * pixels.height());
    }
    return workload;
}

} // namespace

std::optional<int> Rendered::hit(QPointF point) const
{
    for (qsizetype i = faces.size() - 1; i >= 0; --i) {
        const Drawn &face = faces[i];
        if (face.index < 0)
            continue;
        if (face.path.containsPoint(point, Qt::OddEvenFill))
            return face.index;
    }
    return std::nullopt;
}

std::optional<Marker> Rendered::nearestMarker(QPointF point) const
{
    std::optional<Marker> candidate;
    double best = 28;
    for (qsizetype i = 0; i < markers.size() && i < markerPoints.size(); ++i) {
        const QPointF d = markerPoints[i] - point;
        const double distance = std::hypot(d.x(), d.y());
        if (distance <= best) {
            candidate = markers[i];
            best = distance;
        }
    }
    return candidate;
}

Scene pieScene(const QList<ExplorerItem> &items, std::optional<int> selectedIndex, double t)
{
    Scene scene;
    double total = 0;
    for (const ExplorerItem &item : items)
        total += double(item.amount);
    double start = pi / 2;
    for (int i = 0; i < items.size(); ++i) {
        const QColor color = colorOf(items[i].category);
        const double pull = selectedIndex == i ? 0.14 : 0;
        const double share = total > 0 ? double(items[i].amount) / total : 0;
        const double sweep = share * 2 * pi * t;
        const double end = start - sweep;
        const double mid = (start + end) / 2;
        const double cx = pull * std::cos(mid);
        const double cz = pull * std::sin(mid);
        const int k = std::max(2, int(std::ceil(std::abs(sweep) / (pi / 30))));
        const auto rim = [&](double a, double y) {
            return Point3 {cx + 0.95 * std::cos(a), y, cz + 0.95 * std::sin(a)};
        };
        QList<double> angles;
        for (int j = 0; j <= k; ++j)
            angles.append(start + j * (end - start) / k);

        Face top {{{cx, 0.3, cz}}, color, i, topPhase};
        for (const double a : angles)
            top.points.append(rim(a, 0.3));
        scene.faces.append(top);
        for (int j = 0; j < k; ++j) {
            scene.faces.append(
                {{rim(angles[j], 0), rim(angles[j + 1], 0), rim(angles[j + 1], 0.3), rim(angles[j], 0.3)}, color, i,
                    wallPhase});
        }
        for (const double a : {start, end})
            scene.faces.append({{{cx, 0, cz}, rim(a, 0), rim(a, 0.3), {cx, 0.3, cz}}, color, i, wallPhase});
        if (share >= 0.06 && t > 0.9) {
            const QString text = QString::number(std::lround(share * 100)) + u'%';
            scene.labels.append({{cx + 0.589 * std::cos(mid), 0.3, cz + 0.589 * std::sin(mid)}, text, Qt::white, 11});
        }
        start = end;
    }
    return scene;
}

QList<Face> box(const QColor &color, int index, double x0, double x1, double h, double z0, double z1)
{
    return {
        {{{x0, h, z0}, {x1, h, z0}, {x1, h, z1}, {x0, h, z1}}, color, index, wallPhase},
        {{{x0, 0, z0}, {x1, 0, z0}, {x1, h, z0}, {x0, h, z0}}, color, index, wallPhase},
        {{{x0, 0, z1}, {x1, 0, z1}, {x1, h, z1}, {x0, h, z1}}, color, index, wallPhase},
        {{{x0, 0, z0}, {x0, 0, z1}, {x0, h, z1}, {x0, h, z0}}, color, index, wallPhase},
        {{{x1, 0, z0}, {x1, 0, z1}, {x1, h, z1}, {x1, h, z0}}, color, index, wallPhase},
    };
}

Scene barScene(const QList<ExplorerItem> &items, const QColor &floorColor, const QColor &labelColor, double t)
{
    Scene scene;
    const qsizetype n = items.size();
    if (n == 0)
        return scene;
    qint64 max = 0;
    for (const ExplorerItem &item : items)
        max = std::max(max, item.amount);
    const double w = std::min(1.9 / double(n) * 0.62, 0.2);
    scene.faces.append(
        {{{-1.15, 0, -0.4}, {1.15, 0, -0.4}, {1.15, 0, 0.4}, {-1.15, 0, 0.4}}, floorColor, -1, floorPhase});
    const int cut = shortNameLength(n);
    for (int i = 0; i < n; ++i) {
        const double x = n == 1 ? 0 : (i + 0.5) * 1.9 / double(n) - 0.95;
        const double h = max > 0 ? double(items[i].amount) / double(max) * 1.15 * t : 0;
        scene.faces.append(box(colorOf(items[i].category), i, x - w / 2, x + w / 2, h, -w / 2, w / 2));
        scene.labels.append({{x, 0, -0.56}, shortCategoryName(items[i].category, cut), labelColor, 10});
    }
    return scene;
}

Scene lineScene(const QList<ExplorerSeries> &series, const QStringList &monthLabels, const QColor &floorColor,
    const QColor &labelColor, double t)
{
    Scene scene;
    const qsizetype count = series.size();
    constexpr int months = 6;
    qint64 max = 0;
    for (const ExplorerSeries &s : series) {
        for (const qint64 value : s.values)
            max = std::max(max, value);
    }
    const auto X = [](int m) { return 2.0 * m / (months - 1) - 1; };
    const auto Y = [&](qint64 v) { return max > 0 ? double(v) / double(max) * 1.1 * t : 0; };
    const double g = count <= 1 ? 0 : std::min(1.1 / double(count - 1), 0.34);
    const double d = count <= 1 ? 0.2 : std::min(0.7 * g, 0.14);
    scene.faces.append(
        {{{-1.15, 0, -0.8}, {1.15, 0, -0.8}, {1.15, 0, 0.8}, {-1.15, 0, 0.8}}, floorColor, -1, floorPhase});
    for (int s = 0; s < count; ++s) {
        const QColor color = colorOf(series[s].category);
        const double zc = s * g - g * double(count - 1) / 2;
        const double zf = zc - d / 2;
        const double zb = zc + d / 2;
        const auto &values = series[s].values;
        for (int m = 0; m + 1 < months; ++m) {
            const double A = X(m);
            const double B = Y(values[m]);
            const double C = X(m + 1);
            const double D = Y(values[m + 1]);
            scene.faces.append({{{A, B, zf}, {C, D, zf}, {C, D, zb}, {A, B, zb}}, color, s, wallPhase});
            scene.faces.append({{{A, 0, zf}, {C, 0, zf}, {C, D, zf}, {A, B, zf}}, color, s, wallPhase});
            scene.faces.append({{{A, 0, zb}, {C, 0, zb}, {C, D, zb}, {A, B, zb}}, color, s, wallPhase});
        }
        for (int m = 0; m < months; ++m)
            scene.markers.append({{X(m), Y(values[m]), zc}, color, s, m});
    }
    for (int m = 0; m < months; ++m)
        scene.labels.append({{X(m), 0, -0.95}, monthLabels.value(m), labelColor, 10});
    return scene;
}

Point3 rotate(const Point3 &p, double yaw)
{
    return Turn(yaw)(p);
}

Frame boxFrame(QSizeF size)
{
    return {std::min(size.width() / 2.5, size.height() / 1.7), QPointF(size.width() / 2, size.height() * 0.66)};
}

QPointF project(const Point3 &rotated, const Frame &frame)
{
    return Projection(frame)(rotated);
}

double lightFactor(const Point3 &normal)
{
    const double n = length(normal);
    if (n == 0)
        return 1;
    return std::abs(dot(normal, light)) / (n * lightLength);
}

QColor shade(const QColor &color, double k)
{
    const double u = 0.5 * k + 0.62;
    const auto channel = [u](double c) { return u <= 1 ? c * u : c + (1 - c) * std::min(u - 1, 1.0); };
    return QColor::fromRgbF(
        float(channel(color.redF())), float(channel(color.greenF())), float(channel(color.blueF())), color.alphaF());
}

QColor dim(const QColor &color)
{
    QColor dimmed = color;
    dimmed.setAlphaF(color.alphaF() * 0.4f);
    return dimmed;
}

Rendered render(const Scene &scene, const Frame &frame, double yaw)
{
    Rendered rendered;
    render(scene, frame, yaw, rendered);
    return rendered;
}

void render(const Scene &scene, const Frame &frame, double yaw, Rendered &into)
{
    const Turn turn(yaw);
    const Projection project(frame);
    QVarLengthArray<Sorted, 512> sorted;
    sorted.reserve(scene.faces.size());
    QVarLengthArray<QPointF, 2048> corners;
    for (int f = 0; f < scene.faces.size(); ++f) {
        const QList<Point3> &points = scene.faces[f].points;
        Sorted face {0, 1, scene.faces[f].phase, f, corners.size()};
        Point3 first[3];
        for (qsizetype i = 0; i < points.size(); ++i) {
            const Point3 turned = turn(points[i]);
            if (i < 3)
                first[i] = turned;
            face.depth += turned.z;
            corners.append(project(turned));
        }
        face.depth /= double(std::max<qsizetype>(1, points.size()));
        if (points.size() >= 3)
            face.light = lightFactor(cross(minus(first[1], first[0]), minus(first[2], first[0])));
        sorted.append(face);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted &a, const Sorted &b) {
        if (a.phase != b.phase)
            return a.phase < b.phase;
        return a.depth > b.depth;
    });

    into.faces.resize(sorted.size());
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const Face &face = scene.faces[sorted[i].face];
        Drawn &drawn = into.faces[i];
        drawn.path.resize(face.points.size());
        std::copy_n(corners.constData() + sorted[i].corners, face.points.size(), drawn.path.begin());
        drawn.color = shade(face.color, sorted[i].light);
        drawn.index = face.index;
    }
    into.markers = scene.markers;
    into.markerPoints.resize(scene.markers.size());
    for (qsizetype i = 0; i < scene.markers.size(); ++i)
        into.markerPoints[i] = project(turn(scene.markers[i].position));
    into.labels = scene.labels;
    into.labelPoints.resize(scene.labels.size());
    for (qsizetype i = 0; i < scene.labels.size(); ++i)
        into.labelPoints[i] = project(turn(scene.labels[i].position));
}

void FrameCache::setScene(Scene scene)
{
    m_scene = std::move(scene);
    m_renderedAt.reset();
}

void FrameCache::dropScene()
{
    m_scene.reset();
    m_renderedAt.reset();
}

Scene fullScene(ExplorerKind kind, const QList<ExplorerItem> &items, const QList<ExplorerSeries> &series,
    const QStringList &monthLabels)
{
    Scene full = sceneFor(kind, items, series, monthLabels, std::nullopt, QColor(), QColor(), 1);
    if (kind != ExplorerKind::pie)
        return full;
    // A selected slab stands further out, its percentage with it; the
    // percentages of the others keep their places.
    const QList<Label> resting = full.labels;
    for (int i = 0; i < items.size(); ++i) {
        const Scene pulled = pieScene(items, i, 1);
        for (const Face &face : pulled.faces) {
            if (face.index == i)
                full.faces.append(face);
        }
        for (const Label &label : pulled.labels) {
            const bool moved = std::none_of(
                resting.begin(), resting.end(), [&](const Label &other) { return other.position == label.position; });
            if (moved)
                full.labels.append(label);
        }
    }
    return full;
}

Frame fit(const Scene &full, QSizeF size, const QFont &labelFont)
{
    // Room about each corner for the outline's mitred joins and its
    // antialiased edge, about a marker for its largest dot with its ring, and
    // about a label for the antialiased edge of its glyphs; a pixel more for
    // each, so that nothing touches the box's outermost pixels.
    constexpr double spare = 1;
    constexpr double cornerRoom = 2 * edgeWidth + spare;
    constexpr double markerRoom = selectedDotRadius + ringHalfWidth + 0.5 + spare;
    constexpr double labelRoom = 0.5 + spare;
    const auto square = [](double half) { return QRectF(-half, -half, 2 * half, 2 * half); };
    QList<Sweep> sweeps;
    for (const Face &face : full.faces) {
        for (const Point3 &corner : face.points)
            sweeps.append(sweepOf(corner, square(cornerRoom)));
    }
    for (const Marker &marker : full.markers)
        sweeps.append(sweepOf(marker.position, square(markerRoom)));
    QHash<std::pair<QString, double>, QRectF> extents;
    for (const Label &label : full.labels) {
        if (label.text.isEmpty())
            continue;
        auto extent = extents.constFind({label.text, label.size});
        if (extent == extents.constEnd())
            extent = extents.insert({label.text, label.size}, labelExtent(label, labelFont));
        sweeps.append(sweepOf(label.position, extent->adjusted(-labelRoom, -labelRoom, labelRoom, labelRoom)));
    }

    const Frame own = boxFrame(size);
    const auto fits = [&](double scale) {
        return acrossRange(sweeps, scale, size.width()).fits() && downRange(sweeps, scale, size.height()).fits();
    };
    double scale = own.scale;
    if (!fits(scale)) {
        // Whatever fits at a scale fits at every smaller one: halve the range
        // between a scale that fits and one that does not.
        double low = 0;
        double high = own.scale;
        for (int step = 0; step < 60; ++step) {
            const double middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        scale = low;
    }
    return {scale,
        QPointF(acrossRange(sweeps, scale, size.width()).nearest(own.origin.x()),
            downRange(sweeps, scale, size.height()).nearest(own.origin.y()))};
}

QRectF labelExtent(const Label &label, const QFont &labelFont)
{
    const QFontMetricsF metrics(sizedLabelFont(labelFont, label.size));
    const double width = metrics.horizontalAdvance(label.text);
    const double height = metrics.height();
    const QRectF line(-width / 2, -height / 2, width, height);
    // The ink from the baseline, which lies the ascent below the line's top.
    const QRectF ink = metrics.boundingRect(label.text).translated(-width / 2, -height / 2 + metrics.ascent());
    return line.united(ink);
}

const Rendered &FrameCache::rendered(const Frame &frame, double yaw)
{
    if (!m_scene)
        m_scene.emplace();
    const std::pair<Frame, double> at {frame, yaw};
    if (m_renderedAt != at) {
        render(*m_scene, frame, yaw, m_rendered);
        m_renderedAt = at;
    }
    return m_rendered;
}

const LabelLayouts::Layout &LabelLayouts::layout(qsizetype i, const Label &label, const QFont &labelFont)
{
    if (m_layouts.size() <= i)
        m_layouts.resize(i + 1);
    Layout &layout = m_layouts[i];
    if (layout.measured && layout.text == label.text && layout.size == label.size && layout.labelFont == labelFont)
        return layout;
    layout.measured = true;
    layout.text = label.text;
    layout.size = label.size;
    layout.labelFont = labelFont;
    layout.font = sizedLabelFont(labelFont, label.size);
    const QFontMetricsF metrics(layout.font);
    layout.width = metrics.horizontalAdvance(label.text);
    layout.height = metrics.height();
    layout.ascent = metrics.ascent();
    return layout;
}

Selection tap(ExplorerKind kind, const Rendered &rendered, QPointF point, const Selection &current)
{
    if (kind == ExplorerKind::line) {
        if (const std::optional<Marker> marker = rendered.nearestMarker(point)) {
            if (current.index == marker->series && current.month == marker->month)
                return {};
            return {marker->series, marker->month};
        }
    }
    const std::optional<int> index = rendered.hit(point);
    if (index && (index != current.index || current.month))
        return {index, std::nullopt};
    return {};
}

Scene sceneFor(ExplorerKind kind, const QList<ExplorerItem> &items, const QList<ExplorerSeries> &series,
    const QStringList &monthLabels, std::optional<int> selectedIndex, const QColor &floorColor,
    const QColor &labelColor, double t)
{
    switch (kind) {
    case ExplorerKind::pie:
        return pieScene(items, selectedIndex, t);
    case ExplorerKind::bar:
        return barScene(items, floorColor, labelColor, t);
    case ExplorerKind::line:
        break;
    }
    return lineScene(series, monthLabels, floorColor, labelColor, t);
}

void paint(QPainter &painter, QSizeF size, const Rendered &rendered, const Selection &selection,
    const QColor &edgeColor, const QFont &labelFont)
{
    LabelLayouts layouts;
    paint(painter, size, rendered, selection, edgeColor, labelFont, layouts);
}

void paint(QPainter &painter, QSizeF size, const Rendered &rendered, const Selection &selection,
    const QColor &edgeColor, const QFont &labelFont, LabelLayouts &layouts, int requestedBands)
{
    const QRectF box(QPointF(0, 0), size);
    const int count = bands::bandCount(painter, box, requestedBands);
    std::optional<bands::Workload> workload;
    if (count > 1)
        workload.emplace(workloadOf(painter, rendered));
    bands::drawInBands(
        painter, box, count, [&](QPainter &band) { paintShapes(band, box, rendered, selection, edgeColor); },
        workload ? &*workload : nullptr);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Each label centred on its point, on the baseline its font puts below
    // the top of its line.
    for (qsizetype i = 0; i < rendered.labels.size(); ++i) {
        const Label &label = rendered.labels[i];
        if (label.text.isEmpty())
            continue;
        const LabelLayouts::Layout &layout = layouts.layout(i, label, labelFont);
        const QPointF anchor = rendered.labelPoints[i];
        painter.setFont(layout.font);
        painter.setPen(label.color);
        painter.drawText(
            QPointF(anchor.x() - layout.width / 2, anchor.y() - layout.height / 2 + layout.ascent), label.text);
    }
    painter.restore();
}

} // namespace tallyn::scene3d
