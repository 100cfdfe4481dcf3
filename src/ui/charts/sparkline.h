#pragma once

#include "app_export.h"
#include "ui/charts/chart_item.h"
#include "ui/charts/curve_geometry.h"

#include <QColor>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

namespace charts {

// The sparkline's points in a box: a 4-pixel margin on every side, higher
// values nearer the top; a flat series runs through the middle.
TALLYN_APP_EXPORT QList<QPointF> sparkPoints(const QList<double> &values, QSizeF size);
// Its curve: each point joined to the one before by a cubic piece whose two
// control points lie at their horizontal midpoint, at the earlier point's
// height and at the later one's.
TALLYN_APP_EXPORT QList<CubicSegment> sparkSegments(const QList<QPointF> &points);
// The drawing progress at the animation's linear value t: 0 during the delay,
// then ease-out cubic up to 1.
TALLYN_APP_EXPORT double sparkProgress(double t, int delayMs, int durationMs);

} // namespace charts

// A tiny trend line that draws itself from the left with a soft fill below
// and a dot at its moving end. Nothing shows with fewer than two values. The
// line replays when the values change, over the delay plus 1100 ms, or at
// once with reduced motion.
class TALLYN_APP_EXPORT SparklineItem : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool drawable READ isDrawable NOTIFY valuesChanged)
    Q_PROPERTY(double drawProgress READ drawProgress NOTIFY progressChanged)

public:
    static constexpr int drawMs = 1100;

    explicit SparklineItem(QQuickItem *parent = nullptr);

    // The painter: the line up to progress of its length, its fill and its end dot.
    static void paintSpark(
        QPainter &painter, QSizeF size, const QList<double> &values, const QColor &color, double progress);

    QList<double> values() const { return m_values; }
    void setValues(const QList<double> &values);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int delay() const { return m_delay; }
    void setDelay(int ms);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    bool isDrawable() const { return m_values.size() >= 2; }
    double drawProgress() const;

signals:
    void valuesChanged();
    void colorChanged();
    void delayChanged();
    void reduceMotionChanged();

protected:
    void paintChart(QPainter &painter) override;
    void componentComplete() override;

private:
    void refresh();

    QList<double> m_values;
    QColor m_color;
    int m_delay = 0;
    bool m_reduceMotion = false;
};

} // namespace tallyn
