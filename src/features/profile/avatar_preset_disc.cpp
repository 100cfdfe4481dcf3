/*
 * Looks the preset up by its identifier at each repaint, so the setter only stores the new
 * identifier, schedules a repaint and notifies bindings.
 */
#include "features/profile/avatar_preset_disc.h"

#include "features/profile/avatar_preset.h"

#include <QPainter>

namespace tallyn {

AvatarPresetDisc::AvatarPresetDisc(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AvatarPresetDisc::setPresetId(const QString &id)
{
    if (m_presetId == id)
        return;
    m_presetId = id;
    update();
    emit presetIdChanged();
}

void AvatarPresetDisc::paint(QPainter *painter)
{
    const std::optional<AvatarPreset> preset = AvatarPreset::find(m_presetId);
    const double side = std::min(width(), height());
    if (!preset || side <= 0)
        return;
    // The preset paints from (0, 0), so the origin moves first: an item of 100 × 60 shifts by 20
    // and 0.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    preset->paint(*painter, side, AvatarPreset::Shape::disc);
}

} // namespace tallyn
