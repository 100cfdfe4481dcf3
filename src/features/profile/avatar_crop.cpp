/*
 * Holds the zoom and offset of a photo under a square viewport and converts them into a placement
 * for drawing or output. Every change of zoom, offset or viewport ends in clampOffset() or a reset
 * to the centre, which keeps the square covered.
 */
#include "features/profile/avatar_crop.h"

#include <algorithm>

namespace tallyn {

double AvatarCrop::viewportFor(QSizeF space)
{
    return std::max(0.0, std::min(space.width(), space.height()) - viewportMargin);
}

double AvatarCrop::scrollDistance(double pixelDeltaY, double angleDeltaY)
{
    // Qt's deltas are positive away from the user, so the sign is turned: an angle of -120 becomes
    // 60 downwards.
    return pixelDeltaY != 0 ? -pixelDeltaY : -angleDeltaY / 2;
}

void AvatarCrop::setImageSize(QSizeF size)
{
    m_image = size;
    reset();
}

void AvatarCrop::setViewport(double viewport)
{
    if (viewport == m_viewport)
        return;
    m_viewport = viewport;
    clampOffset();
}

double AvatarCrop::pixelScale() const
{
    const double shorter = std::min(m_image.width(), m_image.height());
    return shorter > 0 ? m_viewport / shorter * m_zoom : 0;
}

// A 2000 by 1000 photo in a 300 square at zoom 1 has scale 0.3 and measures 600 by 300, so it may
// shift 150 sideways and 0 vertically.
QPointF AvatarCrop::maxShift() const
{
    const double scale = pixelScale();
    return {std::max(0.0, (m_image.width() * scale - m_viewport) / 2),
        std::max(0.0, (m_image.height() * scale - m_viewport) / 2)};
}

void AvatarCrop::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, minZoom, maxZoom);
    clampOffset();
}

void AvatarCrop::scroll(double distanceDown)
{
    // Distances of 600 or more make the factor zero or negative; setZoom() then clamps to the
    // minimum.
    setZoom(m_zoom * (1 - distanceDown / scrollSpan));
}

void AvatarCrop::beginGesture(QPointF focalPoint)
{
    m_gestureZoom = m_zoom;
    m_gestureOffset = m_offset;
    m_gestureFocal = focalPoint;
}

// Each update starts from the values saved by beginGesture(), so scale and focal point are totals
// since the start and clamping does not accumulate.
void AvatarCrop::updateGesture(double scale, QPointF focalPoint)
{
    m_zoom = std::clamp(m_gestureZoom * scale, minZoom, maxZoom);
    m_offset = m_gestureOffset + focalPoint - m_gestureFocal;
    clampOffset();
}

void AvatarCrop::reset()
{
    m_zoom = minZoom;
    m_offset = {};
}

AvatarCrop::Placement AvatarCrop::placementIn(double side) const
{
    if (m_viewport <= 0)
        return {};
    // A 300 viewport and a side of 600 give k = 2, so a centred photo has its origin at (300,
    // 300).
    const double k = side / m_viewport;
    return {QPointF((m_offset.x() + m_viewport / 2) * k, (m_viewport / 2 + m_offset.y()) * k), pixelScale() * k};
}

void AvatarCrop::clampOffset()
{
    const QPointF shift = maxShift();
    m_offset = {std::clamp(m_offset.x(), -shift.x(), shift.x()), std::clamp(m_offset.y(), -shift.y(), shift.y())};
}

} // namespace tallyn
