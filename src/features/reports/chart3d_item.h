#pragma once

#include "app_export.h"
#include "features/reports/explorer_data.h"
#include "features/reports/scene3d.h"
#include "ui/charts/chart_item.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

// The painted item of the explorer's three-dimensional view. Its scene,
// labels included, is fitted into its box whole at every yaw, and stays the
// same size while it turns; the box still clips. It grows in whenever the
// kind, the items (category, amount) or the series (category, total) change;
// a selection, a turn or a new size leaves the grow-in alone. Taps change the
// selection and horizontal drags the yaw (both also settable, as the explorer
// keeps them).
//
// Views give the items as [{ category, amount }] and the series as
// [{ category, values }] (six values, oldest first), with the six months'
// names in monthLabels.
class TALLYN_APP_EXPORT Chart3DItem : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(QVariantList series READ series WRITE setSeries NOTIFY seriesChanged)
    Q_PROPERTY(QStringList monthLabels READ monthLabels WRITE setMonthLabels NOTIFY monthLabelsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(int selectedMonth READ selectedMonth WRITE setSelectedMonth NOTIFY selectionChanged)
    Q_PROPERTY(double yaw READ yaw WRITE setYaw NOTIFY yawChanged)
    Q_PROPERTY(QColor floorColor READ floorColor WRITE setFloorColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor sceneLabelColor READ sceneLabelColor WRITE setSceneLabelColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor edgeColor READ edgeColor WRITE setEdgeColor NOTIFY colorsChanged)

public:
    enum class Kind { Pie, Bar, Line };
    Q_ENUM(Kind)

    explicit Chart3DItem(QQuickItem *parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QVariantList items() const { return m_itemList; }
    void setItems(const QVariantList &items);
    QVariantList series() const { return m_seriesList; }
    void setSeries(const QVariantList &series);
    QStringList monthLabels() const { return m_monthLabels; }
    void setMonthLabels(const QStringList &labels);
    // -1 for none.
    int selectedIndex() const { return m_selection.index.value_or(-1); }
    void setSelectedIndex(int index);
    int selectedMonth() const { return m_selection.month.value_or(-1); }
    void setSelectedMonth(int month);
    double yaw() const { return m_yaw; }
    void setYaw(double yaw);
    QColor floorColor() const { return m_floorColor; }
    void setFloorColor(const QColor &color);
    QColor sceneLabelColor() const { return m_sceneLabelColor; }
    void setSceneLabelColor(const QColor &color);
    QColor edgeColor() const { return m_edgeColor; }
    void setEdgeColor(const QColor &color);

    void setData(ExplorerKind kind, QList<ExplorerItem> items, QList<ExplorerSeries> series, QStringList monthLabels);
    // The frame as it is drawn now, kept until the data, the selection, the
    // colours, the grow-in, the size or the yaw change.
    const scene3d::Rendered &rendered() const;
    // The frame that holds the whole scene in the box at every yaw, kept
    // until the kind, the data, the size or the label font change.
    scene3d::Frame frame() const;

    // A tap at a point of the item.
    Q_INVOKABLE void tapAt(QPointF point);
    // A horizontal drag: its start, then its whole translation so far; each
    // update turns by the movement since the one before.
    Q_INVOKABLE void beginTurn();
    Q_INVOKABLE void turnTo(double translationX);

signals:
    void kindChanged();
    void itemsChanged();
    void seriesChanged();
    void monthLabelsChanged();
    void selectionChanged();
    void yawChanged();
    void colorsChanged();
    // A tap changed the selection, or a drag the yaw (not a new value set).
    void tapped();
    void turned();

protected:
    void paintChart(QPainter &painter) override;
    void componentComplete() override;

private:
    ExplorerKind explorerKind() const;
    void refresh();
    // Drops the kept scene after a change of what it is built from, and
    // schedules a repaint.
    void dropScene();
    // Drops the kept scene and its frame after a change of its kind or data.
    void dropData();
    void setSelection(const scene3d::Selection &selection);

    Kind m_kind = Kind::Pie;
    QVariantList m_itemList;
    QVariantList m_seriesList;
    QList<ExplorerItem> m_items;
    QList<ExplorerSeries> m_series;
    QStringList m_monthLabels;
    scene3d::Selection m_selection;
    double m_yaw = scene3d::initialYaw;
    double m_turnedTo = 0;
    QColor m_floorColor;
    QColor m_sceneLabelColor;
    QColor m_edgeColor;
    mutable scene3d::FrameCache m_frames;
    // The fitted frame, and the size and label font it was fitted for.
    mutable std::optional<scene3d::Frame> m_frame;
    mutable QSizeF m_frameSize;
    mutable QFont m_frameFont;
    // The grow-in's progress when the kept scene was built.
    mutable double m_sceneProgress = 0;
    scene3d::LabelLayouts m_labelLayouts;
};

} // namespace tallyn
