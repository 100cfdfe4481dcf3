#pragma once

#include "app_export.h"
#include "features/reports/explorer_data.h"
#include "features/reports/scene3d.h"
#include "features/reports/snapshot_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

// The spending explorer's state and what its charts draw. Its inputs are the
// snapshot, the period's spending by category (`totals`, as { category,
// amount }, largest first) and the period's title; its state (the kind, the
// 3D switch, the hidden categories, the selection as positions, the yaw)
// lives as long as the card and survives new inputs. The six monthly
// summaries are worked out again only when the inputs change, never on a
// tap, a switch or a turn.
class TALLYN_APP_EXPORT SpendingExplorerModel : public SnapshotModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList totals READ totals WRITE setTotals NOTIFY totalsChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor ringColor READ ringColor WRITE setRingColor NOTIFY colorsChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY changed)
    Q_PROPERTY(bool show3d READ show3d NOTIFY changed)
    Q_PROPERTY(QStringList hiddenCategories READ hiddenCategories NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(int selectedMonth READ selectedMonth NOTIFY changed)
    Q_PROPERTY(double yaw READ yaw WRITE setYaw NOTIFY yawChanged)
    Q_PROPERTY(QVariantList kinds READ kinds CONSTANT)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(QVariantList series READ series NOTIFY changed)
    Q_PROPERTY(QStringList monthLabels READ monthLabels NOTIFY changed)
    Q_PROPERTY(bool nothingToChart READ nothingToChart NOTIFY changed)
    Q_PROPERTY(QVariantList pieSections READ pieSections NOTIFY changed)
    Q_PROPERTY(QString centerLabel READ centerLabel NOTIFY changed)
    Q_PROPERTY(QString centerAmount READ centerAmount NOTIFY changed)
    Q_PROPERTY(QVariantList barGroups READ barGroups NOTIFY changed)
    Q_PROPERTY(double barMaxY READ barMaxY NOTIFY changed)
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    Q_PROPERTY(double lineMaxY READ lineMaxY NOTIFY changed)
    Q_PROPERTY(bool readoutSelected READ readoutSelected NOTIFY changed)
    Q_PROPERTY(QColor readoutColor READ readoutColor NOTIFY changed)
    Q_PROPERTY(QString readoutLabel READ readoutLabel NOTIFY changed)
    Q_PROPERTY(QString readoutDetail READ readoutDetail NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)

public:
    enum class Kind { Pie = int(ExplorerKind::pie), Bar = int(ExplorerKind::bar), Line = int(ExplorerKind::line) };
    Q_ENUM(Kind)

    static constexpr double dimmedAlpha = 0.4;

    explicit SpendingExplorerModel(QObject *parent = nullptr);

    QVariantList totals() const { return m_totalsList; }
    void setTotals(const QVariantList &totals);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor &color);
    QColor ringColor() const { return m_ringColor; }
    void setRingColor(const QColor &color);

    Kind kind() const { return Kind(m_kind); }
    bool show3d() const { return m_show3d; }
    QStringList hiddenCategories() const { return m_hidden; }
    // -1 for none.
    int selectedIndex() const { return m_selection.index.value_or(-1); }
    int selectedMonth() const { return m_selection.month.value_or(-1); }
    double yaw() const { return m_yaw; }
    void setYaw(double yaw);
    // How many times the six months were summed up.
    int preparations() const { return m_preparations; }

    // The kinds for the selector: { value, label, icon }.
    static QVariantList kinds();
    // One per category of the chip order: { category, label, color, selected }.
    QVariantList chips() const;
    // What the three-dimensional view draws (Chart3DItem's items and series).
    QVariantList items() const;
    QVariantList series() const;
    QStringList monthLabels() const;
    bool nothingToChart() const;
    // The donut: { value, color, radius }, and the two lines over its centre.
    QVariantList pieSections() const;
    QString centerLabel() const;
    QString centerAmount() const;
    // The bars (BarChart's groups) and the top of their axis.
    QVariantList barGroups() const;
    double barMaxY() const;
    // The six-month lines (LineChart's lines) and the top of their axis.
    QVariantList lines() const;
    double lineMaxY() const;
    // The readout: a category is selected (its colour, label and detail), or
    // the hint shows.
    bool readoutSelected() const;
    QColor readoutColor() const;
    QString readoutLabel() const;
    QString readoutDetail() const;
    QString hint() const;
    QString footer() const;

    // The user's changes; each but the yaw clears the selection.
    Q_INVOKABLE void chooseKind(tallyn::SpendingExplorerModel::Kind kind);
    Q_INVOKABLE void setShow3d(bool on);
    Q_INVOKABLE void setCategoryShown(const QString &category, bool shown);
    // Taps: the donut's section or the bar's group under the tap (-1 for
    // none), a tap at a point of the line chart's w × h box, and the
    // selection the three-dimensional view made.
    Q_INVOKABLE void tapSection(int position);
    Q_INVOKABLE void tapLines(double x, double y, double w, double h);
    Q_INVOKABLE void select(int index, int month);

signals:
    void totalsChanged();
    void titleChanged();
    void colorsChanged();
    void yawChanged();

protected:
    void compute() override;

private:
    void setSelection(const scene3d::Selection &selection);
    bool hasSelection() const { return m_selection.index.has_value(); }
    QColor colorOf(const Category &category, int position) const;

    // Inputs.
    QVariantList m_totalsList;
    CategoryTotals m_totals;
    QString m_title;
    QColor m_trackColor;
    QColor m_ringColor;
    // State.
    ExplorerKind m_kind = ExplorerKind::pie;
    bool m_show3d = false;
    QStringList m_hidden;
    scene3d::Selection m_selection;
    double m_yaw = scene3d::initialYaw;
    // Worked out from the inputs, then from the state.
    bool m_dataStale = true;
    int m_preparations = 0;
    ExplorerData m_data;
    QList<ExplorerItem> m_items;
    QList<ExplorerSeries> m_series;
};

} // namespace tallyn
