#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// Where a picture lies in a viewport that shows it whole, centred, at zoom
// 1 and lets the user zoom in to 4 times that and pan. The picture never
// leaves the viewport: along a side where it is smaller than the viewport
// it stays centred, along a side where it is larger it always covers it.
class TALLYN_APP_EXPORT ImageZoom {
public:
    static constexpr double maxZoom = 4.0;
    // A double click zooms a fitted picture in this far.
    static constexpr double doubleClickZoom = 2.5;
    // One notch of a mouse wheel (an angle of 120) zooms by this factor.
    static constexpr double notchFactor = 1.25;

    void setViewport(QSizeF size);
    void setImageSize(QSizeF size);

    double zoom() const { return m_zoom; }
    bool isZoomed() const;
    // The picture's place in the viewport's coordinates.
    QRectF imageRect() const;

    // Zooms by the factor (kept within 1 to maxZoom), keeping the point of
    // the picture under `anchor` where it is, as far as the bounds allow.
    void zoomAt(double factor, QPointF anchor);
    // A wheel turned by the angle (positive away from the user) zooms in.
    void wheelAt(double angleDelta, QPointF anchor);
    // Back to the fitted picture when zoomed, else in to doubleClickZoom
    // around the point.
    void toggleAt(QPointF point);
    void panBy(QPointF delta);

private:
    double fitScale() const;
    QSizeF shownSize() const;
    void clamp();

    QSizeF m_viewport;
    QSizeF m_image;
    double m_zoom = 1.0;
    QPointF m_topLeft;
};

// A receipt photo decoded from its bytes and drawn as ImageZoom places it
// in the item; the gestures of the viewer feed it.
class TALLYN_APP_EXPORT ReceiptImageView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray bytes READ bytes WRITE setBytes NOTIFY bytesChanged)
    Q_PROPERTY(bool decoded READ isDecoded NOTIFY bytesChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY viewChanged)
    Q_PROPERTY(bool zoomed READ isZoomed NOTIFY viewChanged)
    Q_PROPERTY(QRectF imageRect READ imageRect NOTIFY viewChanged)

public:
    explicit ReceiptImageView(QQuickItem *parent = nullptr);

    QByteArray bytes() const { return m_bytes; }
    void setBytes(const QByteArray &bytes);
    bool isDecoded() const { return !m_image.isNull(); }
    double zoom() const { return m_zoom.zoom(); }
    bool isZoomed() const { return m_zoom.isZoomed(); }
    QRectF imageRect() const { return m_zoom.imageRect(); }

    Q_INVOKABLE void wheelAt(double angleDelta, double x, double y);
    Q_INVOKABLE void toggleAt(double x, double y);
    // A drag: where it starts, then each point it moves to.
    Q_INVOKABLE void beginPan(double x, double y);
    Q_INVOKABLE void panTo(double x, double y);
    // A pinch: its start, then its scale since the start around its centre.
    Q_INVOKABLE void beginPinch();
    Q_INVOKABLE void pinchTo(double scale, double x, double y);

    void paint(QPainter *painter) override;

signals:
    void bytesChanged();
    void viewChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void changed();

    QByteArray m_bytes;
    QImage m_image;
    ImageZoom m_zoom;
    QPointF m_panPoint;
    double m_pinchStartZoom = 1.0;
};

} // namespace tallyn
