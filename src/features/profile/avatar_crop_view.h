#pragma once

#include "app_export.h"
#include "features/profile/avatar_crop.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The working part of the avatar crop page: decodes the picked photo, shows
// it under the round guide in the largest square the item allows (less a
// margin), follows the slider, the wheel, drags and pinches, turns the
// photo, and makes the 512 × 512 JPEG of what the square shows.
class TALLYN_APP_EXPORT AvatarCropView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray bytes READ bytes WRITE setBytes NOTIFY bytesChanged)
    // The photo is decoded and shown.
    Q_PROPERTY(bool ready READ isReady NOTIFY stateChanged)
    // The bytes are no picture.
    Q_PROPERTY(bool failed READ isFailed NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ isSaving NOTIFY stateChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY placementChanged)
    Q_PROPERTY(double minZoom READ minZoom CONSTANT)
    Q_PROPERTY(double maxZoom READ maxZoom CONSTANT)
    Q_PROPERTY(double viewport READ viewport NOTIFY placementChanged)
    Q_PROPERTY(QPointF offset READ offset NOTIFY placementChanged)
    Q_PROPERTY(QSizeF imageSize READ imageSize NOTIFY placementChanged)

public:
    // The picture the page answers, in pixels a side.
    static constexpr int outputSide = 512;

    explicit AvatarCropView(QQuickItem *parent = nullptr);

    QByteArray bytes() const { return m_bytes; }
    // Decoding starts once control returns to the event loop, so the page
    // shows its progress ring first.
    void setBytes(const QByteArray &bytes);
    bool isReady() const { return !m_photo.isNull(); }
    bool isFailed() const { return m_failed; }
    bool isSaving() const { return m_saving; }
    double zoom() const { return m_crop.zoom(); }
    void setZoom(double zoom);
    static double minZoom() { return AvatarCrop::minZoom; }
    static double maxZoom() { return AvatarCrop::maxZoom; }
    double viewport() const { return m_crop.viewport(); }
    QPointF offset() const { return m_crop.offset(); }
    QSizeF imageSize() const { return m_crop.imageSize(); }

    // A drag or pinch in the item's coordinates: its start, then each update
    // with the scale since the start.
    Q_INVOKABLE void beginGesture(double x, double y);
    Q_INVOKABLE void updateGesture(double scale, double x, double y);
    // A wheel event's vertical deltas (AvatarCrop::scrollDistance).
    Q_INVOKABLE void scroll(double pixelDeltaY, double angleDeltaY);
    // The photo a quarter turn clockwise, at zoom 1 and centred.
    Q_INVOKABLE void rotate();
    // Sets saving and, once the event loop has run, makes the JPEG: emits
    // `cropped` with it (saving stays set), or on failure clears saving and
    // shows the error toast "Could not prepare that photo.".
    Q_INVOKABLE void usePhoto();

    // The picture usePhoto encodes.
    QImage croppedImage() const;

    void paint(QPainter *painter) override;

signals:
    void bytesChanged();
    void stateChanged();
    void placementChanged();
    void cropped(const QByteArray &jpeg);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void decode();
    void save();
    void setPhoto(QImage photo);
    void placed();
    QRectF square() const;

    QByteArray m_bytes;
    QImage m_photo;
    AvatarCrop m_crop;
    bool m_failed = false;
    bool m_saving = false;
};

} // namespace tallyn
