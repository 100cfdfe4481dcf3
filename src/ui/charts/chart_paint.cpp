#include "ui/charts/chart_paint.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallyn::charts {

QPainterPath roundedTopRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    const double r = std::clamp(radius, 0.0, std::min(rect.width() / 2, rect.height()));
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    path.moveTo(rect.left(), rect.bottom());
    path.lineTo(rect.left(), rect.top() + r);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(rect.right() - r, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

void paintDashedLines(QPainter &painter, const QList<double> &ys, double left, double right, const QColor &color)
{
    if (right <= left)
        return;
    QPen pen(color, 1);
    pen.setDashPattern({4, 4});
    pen.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setPen(pen);
    for (const double y : ys)
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    painter.restore();
}

void paintValueTitles(QPainter &painter, const QList<double> &ticks, const QStringList &titles, double plotLeft,
    const LinearScale &scale, const ChartStyle &style)
{
    for (qsizetype i = 0; i < ticks.size() && i < titles.size(); ++i) {
        drawLabel(painter, QPointF(plotLeft - 6, scale.map(ticks[i])), Qt::AlignRight | Qt::AlignVCenter, titles[i],
            style.labelFont, style.labelColor);
    }
}

void drawLabel(QPainter &painter, QPointF anchor, Qt::Alignment alignment, const QString &text, const QFont &font,
    const QColor &color)
{
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    const double height = metrics.height();
    double x = anchor.x();
    if (alignment & Qt::AlignHCenter)
        x -= width / 2;
    else if (alignment & Qt::AlignRight)
        x -= width;
    double y = anchor.y();
    if (alignment & Qt::AlignVCenter)
        y -= height / 2;
    else if (alignment & Qt::AlignBottom)
        y -= height;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
    painter.restore();
}

void drawBottomTitle(QPainter &painter, double centerX, double top, const QString &text, const QFont &font,
    const QColor &color, double left, double right)
{
    if (text.isEmpty())
        return;
    const double half = QFontMetricsF(font).horizontalAdvance(text) / 2;
    const double x = std::max(left + half, std::min(right - half, centerX));
    drawLabel(painter, QPointF(x, top), Qt::AlignHCenter | Qt::AlignTop, text, font, color);
}

QPainterPath donutSectionPath(QPointF centre, const DonutSection &section, double gap)
{
    QPainterPath ring;
    if (section.sweep <= 0 || section.outerRadius <= section.innerRadius)
        return ring;
    const QRectF outer(centre.x() - section.outerRadius, centre.y() - section.outerRadius, 2 * section.outerRadius,
        2 * section.outerRadius);
    const QRectF inner(centre.x() - section.innerRadius, centre.y() - section.innerRadius, 2 * section.innerRadius,
        2 * section.innerRadius);
    if (section.sweep >= 360) {
        ring.addEllipse(outer);
        if (section.innerRadius > 0)
            ring.addEllipse(inner);
        ring.setFillRule(Qt::OddEvenFill);
        return ring;
    }
    // QPainterPath turns counter-clockwise for positive angles with y up;
    // the sections turn clockwise on screen, so the angles change sign.
    ring.arcMoveTo(outer, -section.startAngle);
    ring.arcTo(outer, -section.startAngle, -section.sweep);
    ring.arcTo(inner, -(section.startAngle + section.sweep), section.sweep);
    ring.closeSubpath();
    if (gap <= 0)
        return ring;
    QPainterPath edges;
    for (const double angle : {section.startAngle, section.startAngle + section.sweep}) {
        const QPointF from = centre;
        const QPointF to = polarPoint(centre, angle, section.outerRadius + 1);
        const QPointF along = to - from;
        const double length = std::hypot(along.x(), along.y());
        const QPointF across = QPointF(-along.y(), along.x()) * (gap / 2 / length);
        QPolygonF band({from + across, to + across, to - across, from - across});
        edges.addPolygon(band);
        edges.closeSubpath();
    }
    return ring.subtracted(edges);
}

QPainterPath curvePath(QPointF start, const QList<CubicSegment> &segments)
{
    QPainterPath path(start);
    for (const CubicSegment &segment : segments)
        path.cubicTo(segment.control1, segment.control2, segment.end);
    return path;
}

} // namespace tallyn::charts
