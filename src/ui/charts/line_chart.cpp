#include "ui/charts/line_chart.h"

#include "ui/charts/axis_scale.h"
#include "ui/charts/chart_motion.h"
#include "ui/charts/curve_geometry.h"
#include "ui/theme/color_scheme.h"

#include <QHash>
#include <QPainter>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace tallyn {

using namespace charts;

namespace charts {

QRectF linePlotRect(const LineChartData &data, QSizeF size)
{
    return QRectF(data.leftReserved, 0, std::max(0.0, size.width() - data.leftReserved),
        std::max(0.0, size.height() - data.bottomReserved));
}

int linePointCount(const LineChartData &data)
{
    qsizetype count = 0;
    for (const ChartLine &line : data.lines)
        count = std::max(count, line.values.size());
    return int(count);
}

QPointF linePoint(const LineChartData &data, QSizeF size, int index, double value)
{
    const QRectF plot = linePlotRect(data, size);
    const int count = linePointCount(data);
    const double x = count > 1 ? plot.left() + double(index) / (count - 1) * plot.width() : plot.left();
    const double y = data.maxY > 0 ? (1 - value / data.maxY) * plot.height() : plot.height();
    return QPointF(x, plot.top() + y);
}

int nearestLineIndex(const LineChartData &data, QSizeF size, double x)
{
    const int count = linePointCount(data);
    if (count == 0)
        return -1;
    if (count == 1)
        return 0;
    const QRectF plot = linePlotRect(data, size);
    const double step = plot.width() / (count - 1);
    if (step <= 0)
        return 0;
    return std::clamp(int(std::lround((x - plot.left()) / step)), 0, count - 1);
}

LineChartData lerpLines(const LineChartData &from, const LineChartData &to, double t)
{
    LineChartData data = to;
    data.maxY = from.lines.isEmpty() ? to.maxY : lerp(from.maxY, to.maxY, t);
    for (qsizetype l = 0; l < data.lines.size(); ++l) {
        ChartLine &line = data.lines[l];
        const ChartLine *origin = l < from.lines.size() ? &from.lines[l] : nullptr;
        if (!origin)
            continue;
        for (qsizetype i = 0; i < line.values.size(); ++i)
            line.values[i] = lerp(origin->values.value(i, 0), line.values[i], t);
        for (qsizetype i = 0; i < line.dotRadii.size(); ++i)
            line.dotRadii[i] = lerp(origin->dotRadii.value(i, line.dotRadii[i]), line.dotRadii[i], t);
        line.width = lerp(origin->width, line.width, t);
        line.color = lerpColor(origin->color, line.color, t);
        if (origin->fillColor.isValid() && line.fillColor.isValid())
            line.fillColor = lerpColor(origin->fillColor, line.fillColor, t);
    }
    return data;
}

} // namespace charts

namespace {

QColor colorOf(const QVariant &value)
{
    return value.isValid() ? value.value<QColor>() : QColor();
}

QList<double> numbersOf(const QVariant &value)
{
    QList<double> numbers;
    for (const QVariant &entry : value.toList())
        numbers.append(entry.toDouble());
    return numbers;
}

std::size_t lineKey(const LineChartData &data)
{
    std::size_t seed = qHashMulti(0, data.maxY, data.leftReserved, data.bottomReserved, data.labels);
    for (const ChartLine &line : data.lines) {
        seed = qHashRange(line.values.begin(), line.values.end(), seed);
        seed = qHashRange(line.dotRadii.begin(), line.dotRadii.end(), seed);
        seed = qHashMulti(seed, line.color.rgba(), line.width, line.smoothness,
            line.fillColor.isValid() ? line.fillColor.rgba() : 0u);
    }
    return seed;
}

} // namespace

LineChart::LineChart(QQuickItem *parent) : ChartItem(parent)
{
}

void LineChart::paintFrame(QPainter &painter, QSizeF size, const LineChartData &data, double progress,
    const LineChartData &from, const ChartStyle &style)
{
    const LineChartData frame = lerpLines(from, data, progress);
    const QRectF plot = linePlotRect(frame, size);
    const LinearScale scale {0, frame.maxY, plot.bottom(), plot.top()};
    const QList<double> ticks = axisTicks(0, data.maxY, autoStep(data.maxY, plot.height()));
    if (data.grid) {
        QList<double> ys;
        for (const double tick : ticks) {
            if (tick <= frame.maxY)
                ys.append(scale.map(tick));
        }
        paintDashedLines(painter, ys, plot.left(), plot.right(), style.gridColor);
    }
    if (data.leftReserved > 0)
        paintValueTitles(painter, titledTicks(ticks, data.maxY), data.tickLabels, plot.left(), scale, style);
    for (int i = 0; i < data.labels.size() && i < linePointCount(frame); ++i) {
        drawBottomTitle(painter, linePoint(frame, size, i, 0).x(), plot.bottom() + data.labelGap, data.labels[i],
            style.labelFont, style.labelColor, 0, size.width());
    }

    QList<QPainterPath> curves;
    for (const ChartLine &line : frame.lines) {
        QList<QPointF> points;
        for (int i = 0; i < line.values.size(); ++i)
            points.append(linePoint(frame, size, i, line.values[i]));
        curves.append(
            points.isEmpty() ? QPainterPath() : curvePath(points.front(), monotoneCurve(points, line.smoothness)));
    }
    // Areas under every line, then the lines, then the dots above them all.
    for (qsizetype l = 0; l < frame.lines.size(); ++l) {
        const ChartLine &line = frame.lines[l];
        if (!line.fillColor.isValid() || line.values.size() < 2)
            continue;
        QPainterPath area = curves[l];
        area.lineTo(curves[l].currentPosition().x(), plot.bottom());
        area.lineTo(curves[l].elementAt(0).x, plot.bottom());
        area.closeSubpath();
        painter.fillPath(area, line.fillColor);
    }
    for (qsizetype l = 0; l < frame.lines.size(); ++l) {
        const ChartLine &line = frame.lines[l];
        QPen pen(line.color, line.width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(curves[l], pen);
    }
    for (const ChartLine &line : frame.lines) {
        for (int i = 0; i < line.dotRadii.size() && i < line.values.size(); ++i) {
            const double radius = line.dotRadii[i];
            if (radius <= 0)
                continue;
            painter.setPen(line.ringWidth > 0 ? QPen(line.ringColor, line.ringWidth) : QPen(Qt::NoPen));
            painter.setBrush(line.dotColor.isValid() ? line.dotColor : line.color);
            painter.drawEllipse(linePoint(frame, size, i, line.values[i]), radius, radius);
        }
    }
}

void LineChart::setLines(const QVariantList &lines)
{
    m_lineList = lines;
    QList<ChartLine> parsed;
    for (const QVariant &entry : lines) {
        const QVariantMap map = entry.toMap();
        ChartLine line;
        line.values = numbersOf(map.value(QStringLiteral("values")));
        line.color = colorOf(map.value(QStringLiteral("color")));
        line.width = map.value(QStringLiteral("width"), 2.0).toDouble();
        line.smoothness = map.value(QStringLiteral("smoothness"), 0.35).toDouble();
        line.fillColor = colorOf(map.value(QStringLiteral("fill")));
        line.dotRadii = numbersOf(map.value(QStringLiteral("dots")));
        line.dotColor = colorOf(map.value(QStringLiteral("dotColor")));
        line.ringColor = colorOf(map.value(QStringLiteral("ring")));
        line.ringWidth = map.value(QStringLiteral("ringWidth")).toDouble();
        parsed.append(line);
    }
    m_data.lines = std::move(parsed);
    emit linesChanged();
    refresh();
}

void LineChart::setMaxY(double maxY)
{
    if (maxY == m_data.maxY)
        return;
    m_data.maxY = maxY;
    emit layoutChanged();
    refresh();
}

void LineChart::setLeftReserved(double width)
{
    if (width == m_data.leftReserved)
        return;
    m_data.leftReserved = width;
    emit layoutChanged();
    refresh();
}

void LineChart::setBottomReserved(double height)
{
    if (height == m_data.bottomReserved)
        return;
    m_data.bottomReserved = height;
    emit layoutChanged();
    refresh();
}

void LineChart::setLabelGap(double gap)
{
    if (gap == m_data.labelGap)
        return;
    m_data.labelGap = gap;
    emit layoutChanged();
    refresh();
}

void LineChart::setLabels(const QStringList &labels)
{
    if (labels == m_data.labels)
        return;
    m_data.labels = labels;
    emit layoutChanged();
    refresh();
}

void LineChart::setTickLabels(const QStringList &labels)
{
    if (labels == m_data.tickLabels)
        return;
    m_data.tickLabels = labels;
    emit layoutChanged();
    refresh();
}

QPointF LineChart::pointAt(int line, int index) const
{
    if (line < 0 || line >= m_to.lines.size() || index < 0 || index >= m_to.lines[line].values.size())
        return {};
    return toItem(linePoint(m_to, chartSize(), index, m_to.lines[line].values[index]));
}

int LineChart::indexNearest(double x) const
{
    return nearestLineIndex(m_to, chartSize(), toChart(QPointF(x, 0)).x());
}

void LineChart::paintChart(QPainter &painter)
{
    paintFrame(painter, chartSize(), m_to, progress(), m_from, chartStyle());
}

void LineChart::keyChanged()
{
    m_from = m_shown ? lerpLines(m_from, m_to, progress()) : m_to;
}

void LineChart::componentComplete()
{
    ChartItem::componentComplete();
    refresh();
}

void LineChart::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    ChartItem::geometryChange(newGeometry, oldGeometry);
    updateTickValues();
}

void LineChart::refresh()
{
    updateTickValues();
    if (!isComponentComplete())
        return;
    setDataKey(lineKey(m_data), m_shown);
    m_to = m_data;
    m_shown = true;
}

void LineChart::updateTickValues()
{
    const QRectF plot = linePlotRect(m_data, chartSize());
    const QList<double> values
        = titledTicks(axisTicks(0, m_data.maxY, autoStep(m_data.maxY, plot.height())), m_data.maxY);
    if (values == m_tickValues)
        return;
    m_tickValues = values;
    emit tickValuesChanged();
}

} // namespace tallyn
