/*
 * Draws the chart from two kept results, a fitted frame and a scene, which are rebuilt on demand.
 * Setters drop only what their value affects: kind, data and labels drop both, the floor and label
 * colours and the selection drop the scene, and yaw and edge colour just ask for a repaint.
 * Painting and tapping both go through rendered(), so a tap is tested against what is drawn.
 * Separately, refresh() hashes the data into the key that tells the base chart when to grow in
 * again.
 */
#include "features/reports/chart3d_item.h"

#include <QHash>
#include <QPainter>
#include <QVariantMap>

namespace tallyn {

namespace {

ExplorerItem itemFrom(const QVariantMap &map)
{
    return {Categories::byId(map.value(QStringLiteral("category")).toString()),
        map.value(QStringLiteral("amount")).toLongLong()};
}

ExplorerSeries seriesFrom(const QVariantMap &map)
{
    ExplorerSeries series {Categories::byId(map.value(QStringLiteral("category")).toString()), {}};
    const QVariantList values = map.value(QStringLiteral("values")).toList();
    // A short list leaves the later months at zero and surplus values are ignored: four values
    // fill months 0 to 3 of six.
    for (qsizetype m = 0; m < qsizetype(series.values.size()) && m < values.size(); ++m)
        series.values[m] = values[m].toLongLong();
    return series;
}

} // namespace

Chart3DItem::Chart3DItem(QQuickItem *parent) : ChartItem(parent)
{
    setCurve(Curve::OutCubic);
    // The fitted scene stays inside the box; a clip keeps it so whatever
    // else a frame draws.
    setClip(true);
}

void Chart3DItem::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // Dropped before the signal, so a handler that asks for rendered() gets a scene of the new
    // kind.
    dropData();
    emit kindChanged();
    refresh();
}

void Chart3DItem::setItems(const QVariantList &items)
{
    // Lists are not compared with the old ones; setting equal items rebuilds the scene but yields
    // the same data key.
    m_itemList = items;
    m_items.clear();
    for (const QVariant &item : items)
        m_items.append(itemFrom(item.toMap()));
    dropData();
    emit itemsChanged();
    refresh();
}

void Chart3DItem::setSeries(const QVariantList &series)
{
    m_seriesList = series;
    m_series.clear();
    for (const QVariant &entry : series)
        m_series.append(seriesFrom(entry.toMap()));
    dropData();
    emit seriesChanged();
    refresh();
}

void Chart3DItem::setMonthLabels(const QStringList &labels)
{
    if (labels == m_monthLabels)
        return;
    m_monthLabels = labels;
    // Labels are part of the fitted scene, so the frame goes too, but they are not in the data
    // key, so refresh() is not needed.
    dropData();
    emit monthLabelsChanged();
}

void Chart3DItem::setSelectedIndex(int index)
{
    scene3d::Selection next = m_selection;
    // Any negative index means none, and the copy keeps the selected month as it was.
    next.index = index >= 0 ? std::optional<int>(index) : std::nullopt;
    setSelection(next);
}

void Chart3DItem::setSelectedMonth(int month)
{
    scene3d::Selection next = m_selection;
    next.month = month >= 0 ? std::optional<int>(month) : std::nullopt;
    setSelection(next);
}

void Chart3DItem::setYaw(double yaw)
{
    if (yaw == m_yaw)
        return;
    m_yaw = yaw;
    emit yawChanged();
    update();
}

void Chart3DItem::setFloorColor(const QColor &color)
{
    if (color == m_floorColor)
        return;
    m_floorColor = color;
    dropScene();
    emit colorsChanged();
}

void Chart3DItem::setSceneLabelColor(const QColor &color)
{
    if (color == m_sceneLabelColor)
        return;
    m_sceneLabelColor = color;
    dropScene();
    emit colorsChanged();
}

void Chart3DItem::setEdgeColor(const QColor &color)
{
    if (color == m_edgeColor)
        return;
    m_edgeColor = color;
    emit colorsChanged();
    update();
}

void Chart3DItem::setData(
    ExplorerKind kind, QList<ExplorerItem> items, QList<ExplorerSeries> series, QStringList monthLabels)
{
    m_kind = kind == ExplorerKind::pie ? Kind::Pie : kind == ExplorerKind::bar ? Kind::Bar : Kind::Line;
    m_items = std::move(items);
    m_series = std::move(series);
    m_monthLabels = std::move(monthLabels);
    // All four fields are in place before anything is dropped or signalled, so no handler draws
    // new items with old labels.
    dropData();
    emit kindChanged();
    emit itemsChanged();
    emit seriesChanged();
    emit monthLabelsChanged();
    refresh();
}

const scene3d::Rendered &Chart3DItem::rendered() const
{
    // The grow-in advances without dropping the scene, so its progress is compared here.
    if (!m_frames.hasScene() || m_sceneProgress != progress()) {
        m_frames.setScene(scene3d::sceneFor(explorerKind(), m_items, m_series, m_monthLabels, m_selection.index,
            m_floorColor, m_sceneLabelColor, progress()));
        m_sceneProgress = progress();
    }
    return m_frames.rendered(frame(), m_yaw);
}

scene3d::Frame Chart3DItem::frame() const
{
    const QSizeF size = chartSize();
    // Size and font have no setter here that drops the frame, so they are compared on each call.
    // The fit uses the full scene, without progress or selection, so the scale holds still while
    // the chart grows or a slab moves.
    if (!m_frame || m_frameSize != size || m_frameFont != labelFont()) {
        m_frame = scene3d::fit(scene3d::fullScene(explorerKind(), m_items, m_series, m_monthLabels), size, labelFont());
        m_frameSize = size;
        m_frameFont = labelFont();
    }
    return *m_frame;
}

void Chart3DItem::tapAt(QPointF point)
{
    setSelection(scene3d::tap(explorerKind(), rendered(), point, m_selection));
    emit tapped();
}

void Chart3DItem::beginTurn()
{
    m_turnedTo = 0;
}

void Chart3DItem::turnTo(double translationX)
{
    // Translations of 10 and then 25 turn by 10 and then 15 pixels' worth; moving right lowers the
    // yaw. beginTurn() must reset the mark, or a new drag would start by undoing the last one.
    const double dx = translationX - m_turnedTo;
    m_turnedTo = translationX;
    setYaw(m_yaw - dx * scene3d::yawPerPixel);
    emit turned();
}

void Chart3DItem::paintChart(QPainter &painter)
{
    scene3d::paint(painter, chartSize(), rendered(), m_selection, m_edgeColor, labelFont(), m_labelLayouts);
}

void Chart3DItem::componentComplete()
{
    ChartItem::componentComplete();
    // Has to follow the base call, as refresh() does nothing until the item counts as complete;
    // the initial properties thus give one key together.
    refresh();
}

ExplorerKind Chart3DItem::explorerKind() const
{
    switch (m_kind) {
    case Kind::Pie:
        return ExplorerKind::pie;
    case Kind::Bar:
        return ExplorerKind::bar;
    case Kind::Line:
        break;
    }
    return ExplorerKind::line;
}

void Chart3DItem::refresh()
{
    if (!isComponentComplete())
        return;
    // The kind, the items as (category, amount) and the series as
    // (category, total), in order.
    std::size_t key = ::qHash(int(m_kind));
    for (const ExplorerItem &item : m_items)
        key = qHashMulti(key, item.category.id, item.amount);
    key = qHashMulti(key, m_series.size());
    // Only totals count: changing a series from 100, 200 to 200, 100 redraws it but keeps the key.
    for (const ExplorerSeries &series : m_series)
        key = qHashMulti(key, series.category.id, series.total());
    setDataKey(key);
}

void Chart3DItem::dropScene()
{
    m_frames.dropScene();
    update();
}

void Chart3DItem::dropData()
{
    m_frame.reset();
    dropScene();
}

void Chart3DItem::setSelection(const scene3d::Selection &selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    // The selected slab is pulled out of the pie.
    dropScene();
    emit selectionChanged();
}

} // namespace tallyn
