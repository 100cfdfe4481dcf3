#pragma once

#include <QPointF>
#include <QSizeF>

namespace tallyn {

// Where a photo lies under the square crop area of the avatar crop page, and
// how the user's gestures move it. The photo's centre sits at `offset` from
// the square's centre, scaled by pixelScale(): at zoom 1 its shorter side
// spans the square exactly; the zoom runs from 1 to 6. The offset is always
// clamped so that the photo covers the whole square.
class AvatarCrop {
public:
    static constexpr double minZoom = 1.0;
    static constexpr double maxZoom = 6.0;
    static constexpr double startViewport = 300.0;
    // A scroll of this many pixels downwards would zoom out to nothing; one
    // of 60 multiplies the zoom by 0.9.
    static constexpr double scrollSpan = 600.0;
    // The side of the crop area is the smaller side of the space for it,
    // less this margin.
    static constexpr double viewportMargin = 24.0;

    // Where the square lands in the output picture of `side` pixels, which
    // shows exactly the square: the photo's centre goes to `origin` and each
    // of its pixels becomes `scale` output pixels.
    struct Placement {
        QPointF origin;
        double scale = 0;
    };

    // The crop area's side for the space the page gives it.
    static double viewportFor(QSizeF space);
    // How far a wheel event scrolls down: by its pixel delta where the
    // device gives one (a touchpad), else half its angle (60 for a mouse
    // wheel's notch). Both deltas are positive away from the user.
    static double scrollDistance(double pixelDeltaY, double angleDeltaY);

    // The photo's size in pixels; resets zoom and offset.
    void setImageSize(QSizeF size);
    QSizeF imageSize() const { return m_image; }
    // A new side of the square; the offset is clamped again.
    void setViewport(double viewport);
    double viewport() const { return m_viewport; }

    double zoom() const { return m_zoom; }
    QPointF offset() const { return m_offset; }
    // Logical pixels per photo pixel; 0 without a photo.
    double pixelScale() const;
    // How far the offset may go each way from the centre.
    QPointF maxShift() const;

    // The slider or the wheel: the zoom clamped to 1..6, then the offset.
    void setZoom(double zoom);
    // A pointer scroll over the area; `distanceDown` is positive when
    // scrolling down, which zooms out.
    void scroll(double distanceDown);
    // A drag or pinch: its start at the focal point, then each update with
    // the scale since the start and the focal point now.
    void beginGesture(QPointF focalPoint);
    void updateGesture(double scale, QPointF focalPoint);
    // Back to zoom 1, centred (a rotated photo starts over).
    void reset();

    Placement placementIn(double side) const;

private:
    void clampOffset();

    QSizeF m_image;
    double m_viewport = startViewport;
    double m_zoom = minZoom;
    QPointF m_offset;
    double m_gestureZoom = minZoom;
    QPointF m_gestureOffset;
    QPointF m_gestureFocal;
};

} // namespace tallyn
