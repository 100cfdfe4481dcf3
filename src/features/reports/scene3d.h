#pragma once

#include "app_export.h"
#include "features/reports/banded_paint.h"
#include "features/reports/explorer_data.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QPainter;

// The spending explorer's three-dimensional view: the donut as slabs of a
// round cake, the bars as boxes on a floor, the six-month series as ribbons
// with a marker on every month. Scenes are built in scene units (x to the
// right, y up, z away from the viewer), turned about the vertical axis by the
// yaw, tilted by a fixed angle, projected in perspective, flat-shaded from
// one light and painted back to front.
namespace tallyn::scene3d {

struct TALLYN_APP_EXPORT Point3 {
    double x = 0;
    double y = 0;
    double z = 0;

    friend bool operator==(const Point3 &, const Point3 &) = default;
};

// Drawing layers: floors first, then walls and sides, then pie tops.
enum Phase { floorPhase = -1, wallPhase = 0, topPhase = 1 };

// One flat polygon; index is the item or series it belongs to, −1 for a
// floor, which is never selected.
struct TALLYN_APP_EXPORT Face {
    QList<Point3> points;
    QColor color;
    int index = -1;
    int phase = wallPhase;
};

struct TALLYN_APP_EXPORT Label {
    Point3 position;
    QString text;
    QColor color;
    double size = 10;
};

struct TALLYN_APP_EXPORT Marker {
    Point3 position;
    QColor color;
    int series = 0;
    int month = 0;

    friend bool operator==(const Marker &, const Marker &) = default;
};

struct TALLYN_APP_EXPORT Scene {
    QList<Face> faces;
    QList<Marker> markers;
    QList<Label> labels;
};

// A projected face: its closed polygon on screen and its shaded colour.
struct TALLYN_APP_EXPORT Drawn {
    QPolygonF path;
    QColor color;
    int index = -1;
};

// The explorer's selection: a position in its items or series, and a month.
struct TALLYN_APP_EXPORT Selection {
    std::optional<int> index;
    std::optional<int> month;

    friend bool operator==(const Selection &, const Selection &) = default;
};

// A projected scene: faces in paint order, markers and labels with their
// screen points in scene order.
struct TALLYN_APP_EXPORT Rendered {
    QList<Drawn> faces;
    QList<Marker> markers;
    QList<QPointF> markerPoints;
    QList<Label> labels;
    QList<QPointF> labelPoints;

    // The index of the topmost selectable face holding the point (even-odd
    // rule, from the last painted to the first; floors are passed over).
    std::optional<int> hit(QPointF point) const;
    // The marker nearest to the point within 28 pixels (a marker exactly 28
    // away counts; of equally near markers the later one wins).
    std::optional<Marker> nearestMarker(QPointF point) const;
};

// Where a scene stands in its box: pixels per scene unit, and the point of
// the box on which the scene's origin falls.
struct TALLYN_APP_EXPORT Frame {
    double scale = 0;
    QPointF origin;

    friend bool operator==(const Frame &, const Frame &) = default;
};

inline constexpr double tilt = 0.78;
inline constexpr double yawPerPixel = 0.012;
inline constexpr double initialYaw = -0.45;

// The slabs, with t the grow-in progress from 0 to 1; the selected slab is
// pulled 0.14 outwards.
TALLYN_APP_EXPORT Scene pieScene(const QList<ExplorerItem> &items, std::optional<int> selectedIndex, double t);
TALLYN_APP_EXPORT Scene barScene(
    const QList<ExplorerItem> &items, const QColor &floorColor, const QColor &labelColor, double t);
// The five faces of one box (no bottom): top, front, back, left, right.
TALLYN_APP_EXPORT QList<Face> box(const QColor &color, int index, double x0, double x1, double h, double z0, double z1);
// monthLabels: the six months' names, oldest first.
TALLYN_APP_EXPORT Scene lineScene(const QList<ExplorerSeries> &series, const QStringList &monthLabels,
    const QColor &floorColor, const QColor &labelColor, double t);

// A point turned about the vertical axis by the yaw, then about the
// horizontal axis by the tilt.
TALLYN_APP_EXPORT Point3 rotate(const Point3 &point, double yaw);
// A box's own frame: min(W ÷ 2.5, H ÷ 1.7) pixels a unit, the origin at
// (W ÷ 2, 0.66 H).
TALLYN_APP_EXPORT Frame boxFrame(QSizeF size);
// A turned point on screen in a frame.
TALLYN_APP_EXPORT QPointF project(const Point3 &rotated, const Frame &frame);
// How square a face with this normal stands to the light, 0 to 1; 1 for a
// face without a normal.
TALLYN_APP_EXPORT double lightFactor(const Point3 &normal);
// The colour darkened down to 62 % (edge-on to the light) or lightened up to
// 12 % towards white (square to it); alpha kept.
TALLYN_APP_EXPORT QColor shade(const QColor &color, double k);
// The colour at 0.4 times its alpha.
TALLYN_APP_EXPORT QColor dim(const QColor &color);

TALLYN_APP_EXPORT Rendered render(const Scene &scene, const Frame &frame, double yaw);
// The same frame rendered into `into`, reusing its lists and polygons: a drag
// renders the same scene at a new yaw on every step.
TALLYN_APP_EXPORT void render(const Scene &scene, const Frame &frame, double yaw, Rendered &into);

// Everything a kind's scene can cover through its grow-in and any selection:
// the finished scene, and for the pie each slab pulled out as well.
TALLYN_APP_EXPORT Scene fullScene(ExplorerKind kind, const QList<ExplorerItem> &items,
    const QList<ExplorerSeries> &series, const QStringList &monthLabels);
// The frame in which all of the full scene is drawn inside a box of the given size
// at every yaw: its faces with their outlines, its markers at their largest
// and its labels as they are drawn in labelFont's family. One frame serves
// every yaw, so the scene keeps its size while it turns. It is the box's own
// frame where that holds; else the largest scale that fits, its origin moved
// from the box's own no further than needed.
TALLYN_APP_EXPORT Frame fit(const Scene &full, QSizeF size, const QFont &labelFont);
// What a label's text covers about its anchor point as it is drawn in
// labelFont's family: its line and any ink beyond it.
TALLYN_APP_EXPORT QRectF labelExtent(const Label &label, const QFont &labelFont);

// What one view keeps between frames: its scene, until the view drops it
// (its data, selection, colours or progress changed), and the frame rendered
// from it, until the fit or the yaw change.
class TALLYN_APP_EXPORT FrameCache {
public:
    bool hasScene() const { return m_scene.has_value(); }
    void setScene(Scene scene);
    void dropScene();
    // The scene rendered in this frame at this yaw.
    const Rendered &rendered(const Frame &frame, double yaw);

private:
    std::optional<Scene> m_scene;
    Rendered m_rendered;
    std::optional<std::pair<Frame, double>> m_renderedAt;
};

// The labels' measured texts, kept between frames: a drag moves the labels
// but leaves their texts and fonts alone.
class TALLYN_APP_EXPORT LabelLayouts {
public:
    struct Layout {
        bool measured = false;
        QString text;
        double size = 0;
        QFont labelFont;
        QFont font;
        double width = 0;
        double height = 0;
        double ascent = 0;
    };

    // The layout of the i-th label in labelFont's family, measured again
    // only when its text, size or that font changed.
    const Layout &layout(qsizetype i, const Label &label, const QFont &labelFont);

private:
    QList<Layout> m_layouts;
};

// The explorer's new selection after a tap at the point.
TALLYN_APP_EXPORT Selection tap(ExplorerKind kind, const Rendered &rendered, QPointF point, const Selection &current);

// The scene for a kind at progress t.
TALLYN_APP_EXPORT Scene sceneFor(ExplorerKind kind, const QList<ExplorerItem> &items,
    const QList<ExplorerSeries> &series, const QStringList &monthLabels, std::optional<int> selectedIndex,
    const QColor &floorColor, const QColor &labelColor, double t);

// Paints one frame clipped to a box of the given size: faces filled and
// outlined in edgeColor, then markers, then labels (weight 700 in the
// family of labelFont).
TALLYN_APP_EXPORT void paint(QPainter &painter, QSizeF size, const Rendered &rendered, const Selection &selection,
    const QColor &edgeColor, const QFont &labelFont);
// The same, measuring the labels through layouts kept between frames, with
// the faces and markers drawn in the requested number of bands of rows at
// once (see bands::bandCount); the labels follow on the calling thread.
TALLYN_APP_EXPORT void paint(QPainter &painter, QSizeF size, const Rendered &rendered, const Selection &selection,
    const QColor &edgeColor, const QFont &labelFont, LabelLayouts &layouts, int requestedBands = bands::automatic);

} // namespace tallyn::scene3d
