#pragma once

#include "app_export.h"
#include "ui/charts/chart_item.h"
#include "ui/charts/chart_paint.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

namespace charts {

// One curve through the values at x = 0, 1, 2 …
struct TALLYN_APP_EXPORT ChartLine {
    QList<double> values;
    QColor color;
    double width = 2;
    // See monotoneCurve.
    double smoothness = 0.35;
    // The area between the curve and the axis; none when invalid.
    QColor fillColor;
    // A dot per point of these radii (none when empty), filled in dotColor
    // (the line's colour when invalid) with a ring around it.
    QList<double> dotRadii;
    QColor dotColor;
    QColor ringColor;
    double ringWidth = 0;

    friend bool operator==(const ChartLine &, const ChartLine &) = default;
};

struct TALLYN_APP_EXPORT LineChartData {
    QList<ChartLine> lines;
    double maxY = 1;
    double leftReserved = 0;
    double bottomReserved = 0;
    double labelGap = 8;
    // Under each x; none where empty.
    QStringList labels;
    // The value titles, one per grid line below the axis top.
    QStringList tickLabels;
    bool grid = true;

    friend bool operator==(const LineChartData &, const LineChartData &) = default;
};

// The plot: the chart less the reserved room at the left and the bottom.
TALLYN_APP_EXPORT QRectF linePlotRect(const LineChartData &data, QSizeF size);
// The number of x positions: the longest line's.
TALLYN_APP_EXPORT int linePointCount(const LineChartData &data);
// Where value v at x index i stands: x = i ÷ (count − 1) across the plot,
// y = (1 − v ÷ maxY) × the plot's height.
TALLYN_APP_EXPORT QPointF linePoint(const LineChartData &data, QSizeF size, int index, double value);
// The x index nearest to a horizontal position; -1 without points.
TALLYN_APP_EXPORT int nearestLineIndex(const LineChartData &data, QSizeF size, double x);
TALLYN_APP_EXPORT LineChartData lerpLines(const LineChartData &from, const LineChartData &to, double t);

} // namespace charts

// Smooth lines that never overshoot their points, with optional dots and
// filled areas, dashed grid lines and titles. Views give the lines as
//   [{ values, color, width, smoothness, fill, dots, dotColor, ring, ringWidth }]
// (dots: one radius per point); a change moves from what is shown to the new
// lines over the duration.
class TALLYN_APP_EXPORT LineChart : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList lines READ lines WRITE setLines NOTIFY linesChanged)
    Q_PROPERTY(double maxY READ maxY WRITE setMaxY NOTIFY layoutChanged)
    Q_PROPERTY(double leftReserved READ leftReserved WRITE setLeftReserved NOTIFY layoutChanged)
    Q_PROPERTY(double bottomReserved READ bottomReserved WRITE setBottomReserved NOTIFY layoutChanged)
    Q_PROPERTY(double labelGap READ labelGap WRITE setLabelGap NOTIFY layoutChanged)
    Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY layoutChanged)
    Q_PROPERTY(QStringList tickLabels READ tickLabels WRITE setTickLabels NOTIFY layoutChanged)
    Q_PROPERTY(QList<double> tickValues READ tickValues NOTIFY tickValuesChanged)

public:
    explicit LineChart(QQuickItem *parent = nullptr);

    static void paintFrame(QPainter &painter, QSizeF size, const charts::LineChartData &data, double progress,
        const charts::LineChartData &from, const charts::ChartStyle &style);

    QVariantList lines() const { return m_lineList; }
    void setLines(const QVariantList &lines);
    double maxY() const { return m_data.maxY; }
    void setMaxY(double maxY);
    double leftReserved() const { return m_data.leftReserved; }
    void setLeftReserved(double width);
    double bottomReserved() const { return m_data.bottomReserved; }
    void setBottomReserved(double height);
    double labelGap() const { return m_data.labelGap; }
    void setLabelGap(double gap);
    QStringList labels() const { return m_data.labels; }
    void setLabels(const QStringList &labels);
    QStringList tickLabels() const { return m_data.tickLabels; }
    void setTickLabels(const QStringList &labels);
    QList<double> tickValues() const { return m_tickValues; }

    // Where a point of a line stands in the item (of the data heading to).
    Q_INVOKABLE QPointF pointAt(int line, int index) const;
    // The x index nearest to the horizontal position, -1 without points.
    Q_INVOKABLE int indexNearest(double x) const;

signals:
    void linesChanged();
    void layoutChanged();
    void tickValuesChanged();

protected:
    void paintChart(QPainter &painter) override;
    void keyChanged() override;
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void refresh();
    void updateTickValues();

    charts::LineChartData m_data;
    charts::LineChartData m_to;
    charts::LineChartData m_from;
    QVariantList m_lineList;
    QList<double> m_tickValues;
    bool m_shown = false;
};

} // namespace tallyn
