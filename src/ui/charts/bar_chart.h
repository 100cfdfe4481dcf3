#pragma once

#include "app_export.h"
#include "ui/charts/bar_chart_data.h"
#include "ui/charts/chart_item.h"
#include "ui/charts/chart_paint.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// A bar chart of groups of rods (bar_chart_data.h). Views give the groups as
// a list of objects:
//   { rods: [{ to, from, color, width, topRadius, track, trackTo, tooltip,
//              segments: [{ from, to, color }] }], rodSpace, label, labelStrong }
// and read taps and the pointer through groupAt/rodAt. With the transition
// Morph a change of data moves from what is shown to the new data over the
// duration (bars after none show at once, bars beyond the old ones grow from
// 0); with Grow every change of data grows the bars from 0.
class TALLYN_APP_EXPORT BarChart : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList groups READ groups WRITE setGroups NOTIFY groupsChanged)
    Q_PROPERTY(double maxY READ maxY WRITE setMaxY NOTIFY layoutChanged)
    Q_PROPERTY(double leftReserved READ leftReserved WRITE setLeftReserved NOTIFY layoutChanged)
    Q_PROPERTY(double bottomReserved READ bottomReserved WRITE setBottomReserved NOTIFY layoutChanged)
    Q_PROPERTY(double labelGap READ labelGap WRITE setLabelGap NOTIFY layoutChanged)
    Q_PROPERTY(bool showGrid READ showGrid WRITE setShowGrid NOTIFY layoutChanged)
    Q_PROPERTY(double hitMarginX READ hitMarginX WRITE setHitMarginX NOTIFY layoutChanged)
    Q_PROPERTY(double hitMarginY READ hitMarginY WRITE setHitMarginY NOTIFY layoutChanged)
    Q_PROPERTY(QStringList tickLabels READ tickLabels WRITE setTickLabels NOTIFY layoutChanged)
    Q_PROPERTY(QList<double> tickValues READ tickValues NOTIFY tickValuesChanged)
    Q_PROPERTY(Transition transition READ transition WRITE setTransition NOTIFY transitionChanged)

public:
    enum class Transition { Morph, Grow };
    Q_ENUM(Transition)

    explicit BarChart(QQuickItem *parent = nullptr);

    // Draws one frame: the data at progress on its way from `from` (empty:
    // from nothing), the part of a chart chartWidth wide (the size's width
    // when 0) that lies in [viewportX, viewportX + size.width()].
    static void paintFrame(QPainter &painter, QSizeF size, const charts::BarChartData &data, double progress,
        const charts::BarChartData &from, const charts::ChartStyle &style, double viewportX = 0, double chartWidth = 0);

    QVariantList groups() const { return m_groupList; }
    void setGroups(const QVariantList &groups);
    double maxY() const { return m_data.maxY; }
    void setMaxY(double maxY);
    double leftReserved() const { return m_data.leftReserved; }
    void setLeftReserved(double width);
    double bottomReserved() const { return m_data.bottomReserved; }
    void setBottomReserved(double height);
    double labelGap() const { return m_data.labelGap; }
    void setLabelGap(double gap);
    bool showGrid() const { return m_data.grid; }
    void setShowGrid(bool show);
    double hitMarginX() const { return m_data.hitMargins.left(); }
    void setHitMarginX(double margin);
    double hitMarginY() const { return m_data.hitMargins.top(); }
    void setHitMarginY(double margin);
    QStringList tickLabels() const { return m_data.tickLabels; }
    void setTickLabels(const QStringList &labels);
    // The values of the grid lines below the axis top, bottom first: the
    // values that tickLabels name.
    QList<double> tickValues() const { return m_tickValues; }
    Transition transition() const { return m_transition; }
    void setTransition(Transition transition);

    const charts::BarChartData &chartData() const { return m_to; }

    // The group and the rod (within its group) whose touch area holds the
    // point in the item; -1 for none.
    Q_INVOKABLE int groupAt(QPointF point) const;
    Q_INVOKABLE int rodAt(QPointF point) const;
    // A rod's rect in the item, for placing a tooltip.
    Q_INVOKABLE QRectF rodArea(int group, int rod) const;
    Q_INVOKABLE QString tooltipOf(int group, int rod) const;

signals:
    void groupsChanged();
    void layoutChanged();
    void tickValuesChanged();
    void transitionChanged();

protected:
    // For charts that build their groups in C++.
    void setChartGroups(QList<charts::BarGroup> groups, double maxY);

    // The key of the data: with colours for Morph (a change of colour moves
    // too), without for Grow (a change of theme does not replay the growth).
    virtual std::size_t dataKey() const;

    void paintChart(QPainter &painter) override;
    void keyChanged() override;
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void refresh();
    bool showsNothing() const;
    void updateTickValues();
    charts::BarHit hitAt(QPointF point) const;

    // The data as the properties set it, the data the current tween heads to
    // (what is drawn and hit), and what it started from.
    charts::BarChartData m_data;
    charts::BarChartData m_to;
    charts::BarChartData m_from;
    QVariantList m_groupList;
    QList<double> m_tickValues;
    Transition m_transition = Transition::Morph;
    bool m_shown = false;
};

} // namespace tallyn
