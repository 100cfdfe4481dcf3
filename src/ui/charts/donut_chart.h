#pragma once

#include "app_export.h"
#include "ui/charts/chart_item.h"
#include "ui/charts/donut_geometry.h"

#include <QColor>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

namespace charts {

struct TALLYN_APP_EXPORT DonutSlice {
    double value = 0;
    QColor color;
    // The ring's width outside the hole.
    double thickness = 0;

    friend bool operator==(const DonutSlice &, const DonutSlice &) = default;
};

struct TALLYN_APP_EXPORT DonutChartData {
    QList<DonutSlice> slices;
    double holeRadius = 0;
    // The width of the band left empty between neighbouring sections.
    double gap = 0;
    // Where the first section starts, in degrees clockwise from the right; −90 is the top.
    double startAngle = -90;

    friend bool operator==(const DonutChartData &, const DonutChartData &) = default;
};

TALLYN_APP_EXPORT QList<DonutSection> donutLayout(const DonutChartData &data);
// Part-way from one state to the next by position; slices that the first
// lacks grow from 0.
TALLYN_APP_EXPORT DonutChartData lerpDonut(const DonutChartData &from, const DonutChartData &to, double t);

} // namespace charts

// A donut of sections around the item's centre, each with its own value,
// colour and ring width ("radius" outside the hole). Views give the sections
// as [{ value, color, radius }]; a change moves from what is shown to the new
// sections over the duration.
class TALLYN_APP_EXPORT DonutChart : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList sections READ sections WRITE setSections NOTIFY sectionsChanged)
    Q_PROPERTY(double holeRadius READ holeRadius WRITE setHoleRadius NOTIFY layoutChanged)
    Q_PROPERTY(double gap READ gap WRITE setGap NOTIFY layoutChanged)
    Q_PROPERTY(double startAngle READ startAngle WRITE setStartAngle NOTIFY layoutChanged)

public:
    explicit DonutChart(QQuickItem *parent = nullptr);

    static void paintFrame(QPainter &painter, QSizeF size, const charts::DonutChartData &data, double progress,
        const charts::DonutChartData &from);

    QVariantList sections() const { return m_sectionList; }
    void setSections(const QVariantList &sections);
    double holeRadius() const { return m_data.holeRadius; }
    void setHoleRadius(double radius);
    double gap() const { return m_data.gap; }
    void setGap(double gap);
    double startAngle() const { return m_data.startAngle; }
    void setStartAngle(double angle);

    // The section whose ring holds the point in the item, -1 for none.
    Q_INVOKABLE int sectionAt(QPointF point) const;

signals:
    void sectionsChanged();
    void layoutChanged();

protected:
    void paintChart(QPainter &painter) override;
    void keyChanged() override;
    void componentComplete() override;

private:
    void refresh();

    charts::DonutChartData m_data;
    charts::DonutChartData m_to;
    charts::DonutChartData m_from;
    QVariantList m_sectionList;
    bool m_shown = false;
};

} // namespace tallyn
