#include "ui/charts/donut_chart.h"

#include "ui/charts/chart_motion.h"
#include "ui/charts/chart_paint.h"
#include "ui/theme/color_scheme.h"

#include <QHash>
#include <QPainter>
#include <QVariantMap>

namespace tallyn {

using namespace charts;

namespace charts {

QList<DonutSection> donutLayout(const DonutChartData &data)
{
    QList<double> values;
    QList<double> thicknesses;
    for (const DonutSlice &slice : data.slices) {
        values.append(slice.value);
        thicknesses.append(slice.thickness);
    }
    return donutSections(values, thicknesses, data.holeRadius, data.startAngle);
}

DonutChartData lerpDonut(const DonutChartData &from, const DonutChartData &to, double t)
{
    DonutChartData data = to;
    for (qsizetype i = 0; i < data.slices.size(); ++i) {
        const DonutSlice &target = to.slices[i];
        const DonutSlice origin
            = i < from.slices.size() ? from.slices[i] : DonutSlice {0, target.color, target.thickness};
        data.slices[i] = {lerp(origin.value, target.value, t), lerpColor(origin.color, target.color, t),
            lerp(origin.thickness, target.thickness, t)};
    }
    return data;
}

} // namespace charts

namespace {

std::size_t donutKey(const DonutChartData &data)
{
    std::size_t seed = qHashMulti(0, data.holeRadius, data.gap, data.startAngle);
    for (const DonutSlice &slice : data.slices)
        seed = qHashMulti(seed, slice.value, slice.color.rgba(), slice.thickness);
    return seed;
}

QPointF centreOf(QSizeF size)
{
    return QPointF(size.width() / 2, size.height() / 2);
}

} // namespace

DonutChart::DonutChart(QQuickItem *parent) : ChartItem(parent)
{
}

void DonutChart::paintFrame(
    QPainter &painter, QSizeF size, const DonutChartData &data, double progress, const DonutChartData &from)
{
    const DonutChartData frame = lerpDonut(from, data, progress);
    const QList<DonutSection> sections = donutLayout(frame);
    for (qsizetype i = 0; i < sections.size(); ++i)
        painter.fillPath(donutSectionPath(centreOf(size), sections[i], frame.gap), frame.slices[i].color);
}

void DonutChart::setSections(const QVariantList &sections)
{
    m_sectionList = sections;
    QList<DonutSlice> slices;
    for (const QVariant &entry : sections) {
        const QVariantMap map = entry.toMap();
        slices.append({map.value(QStringLiteral("value")).toDouble(),
            map.value(QStringLiteral("color")).value<QColor>(), map.value(QStringLiteral("radius")).toDouble()});
    }
    m_data.slices = std::move(slices);
    emit sectionsChanged();
    refresh();
}

void DonutChart::setHoleRadius(double radius)
{
    if (radius == m_data.holeRadius)
        return;
    m_data.holeRadius = radius;
    emit layoutChanged();
    refresh();
}

void DonutChart::setGap(double gap)
{
    if (gap == m_data.gap)
        return;
    m_data.gap = gap;
    emit layoutChanged();
    refresh();
}

void DonutChart::setStartAngle(double angle)
{
    if (angle == m_data.startAngle)
        return;
    m_data.startAngle = angle;
    emit layoutChanged();
    refresh();
}

int DonutChart::sectionAt(QPointF point) const
{
    return donutSectionAt(donutLayout(m_to), centreOf(chartSize()), toChart(point));
}

void DonutChart::paintChart(QPainter &painter)
{
    paintFrame(painter, chartSize(), m_to, progress(), m_from);
}

void DonutChart::keyChanged()
{
    m_from = m_shown ? lerpDonut(m_from, m_to, progress()) : m_to;
}

void DonutChart::componentComplete()
{
    ChartItem::componentComplete();
    refresh();
}

void DonutChart::refresh()
{
    if (!isComponentComplete())
        return;
    setDataKey(donutKey(m_data), m_shown);
    m_to = m_data;
    m_shown = true;
}

} // namespace tallyn
