#pragma once

#include "app_export.h"
#include "ui/charts/chart_paint.h"

#include <QFont>
#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <optional>

class QPainter;

namespace tallyn {

// The base of the painted charts. A chart hands the data it draws to
// setDataKey as a hash; a new key runs one tween of `progress` from 0 to 1 on
// Qt's animation clock over `duration` (at once when it is 0, as with reduced
// motion), and the same key leaves a running or finished tween alone. The
// chart's paint function takes the painter, the size, its data and the
// progress, so tests paint frames on images without a window.
//
// A chart wider than its place scrolls inside a horizontal Flickable as an
// item the size of the viewport: `contentWidth` is the whole chart's width,
// `viewportX` the Flickable's contentX, and only what lies in view is drawn.
//
// Dots and halos may reach beyond the chart's box: with `bleed` the item is
// that much larger on every side (its view sets negative margins), the chart
// is drawn in the box inside and the room around takes what reaches out.
//
// Colours and fonts are properties that the views bind to the theme; a
// change of any of them repaints.
class TALLYN_APP_EXPORT ChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the charts")
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(Curve curve READ curve WRITE setCurve NOTIFY curveChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool animating READ isAnimating NOTIFY animatingChanged)
    Q_PROPERTY(double contentWidth READ contentWidth WRITE setContentWidth NOTIFY contentWidthChanged)
    Q_PROPERTY(double viewportX READ viewportX WRITE setViewportX NOTIFY viewportXChanged)
    Q_PROPERTY(double bleed READ bleed WRITE setBleed NOTIFY bleedChanged)
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY styleChanged)
    Q_PROPERTY(QFont strongLabelFont READ strongLabelFont WRITE setStrongLabelFont NOTIFY styleChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY styleChanged)
    Q_PROPERTY(QColor strongLabelColor READ strongLabelColor WRITE setStrongLabelColor NOTIFY styleChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY styleChanged)

public:
    enum class Curve { Linear, OutCubic };
    Q_ENUM(Curve)

    explicit ChartItem(QQuickItem *parent = nullptr);

    int duration() const { return m_duration; }
    void setDuration(int ms);
    Curve curve() const { return m_curve; }
    void setCurve(Curve curve);
    // The eased progress of the current tween, 1 when it is done.
    double progress() const { return m_progress; }
    bool isAnimating() const;
    double contentWidth() const { return m_contentWidth; }
    void setContentWidth(double width);
    double viewportX() const { return m_viewportX; }
    void setViewportX(double x);
    double bleed() const { return m_bleed; }
    void setBleed(double bleed);
    // The chart's box: the item less the bleed.
    QSizeF chartSize() const;
    // A point of the item in the chart's box.
    QPointF toChart(QPointF itemPoint) const { return itemPoint - QPointF(m_bleed, m_bleed); }
    // A point or a rect of the chart's box in the item.
    QPointF toItem(QPointF chartPoint) const { return chartPoint + QPointF(m_bleed, m_bleed); }
    QRectF toItem(const QRectF &chartRect) const { return chartRect.translated(m_bleed, m_bleed); }
    // The whole chart's width: contentWidth when given, else the box's.
    double chartWidth() const;

    QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &font);
    QFont strongLabelFont() const { return m_strongLabelFont; }
    void setStrongLabelFont(const QFont &font);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color);
    QColor strongLabelColor() const { return m_strongLabelColor; }
    void setStrongLabelColor(const QColor &color);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color);
    // The titles' and grid's look as the paint functions take it.
    charts::ChartStyle chartStyle() const;

    void paint(QPainter *painter) override;

signals:
    void durationChanged();
    void curveChanged();
    void progressChanged();
    void animatingChanged();
    void contentWidthChanged();
    void viewportXChanged();
    void bleedChanged();
    void styleChanged();

protected:
    // Draws the frame at the current progress in the chart's box (the
    // painter's origin is the box's top left).
    virtual void paintChart(QPainter &painter) = 0;
    // Called with a new key before its tween starts (at progress 0, or at
    // once at 1 without a duration), so the chart can keep what it showed.
    virtual void keyChanged() { }
    // Starts a tween when the key is new (or, without animate, shows the
    // end at once); returns whether the key was new.
    bool setDataKey(std::size_t key, bool animate = true);
    // Forgets the key, so the next one starts a tween whatever it is.
    void resetDataKey() { m_key.reset(); }

private:
    void onProgress(const QVariant &value);

    int m_duration = 0;
    Curve m_curve = Curve::Linear;
    double m_progress = 1;
    double m_contentWidth = 0;
    double m_viewportX = 0;
    double m_bleed = 0;
    std::optional<std::size_t> m_key;
    QVariantAnimation m_tween;
    QFont m_labelFont;
    QFont m_strongLabelFont;
    QColor m_labelColor;
    QColor m_strongLabelColor;
    QColor m_gridColor;
};

} // namespace tallyn
