/*
 * Blends colours, singly and for a whole scheme. ColorScheme::lerp() passes each role through
 * lerpColor(), so both share its rounding.
 */
#include "ui/theme/color_scheme.h"

#include <cmath>

namespace tallyn {

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    // Rounds to the nearest step where a plain cast would cut off: 0 to 255 at t = 0.5 is 127.5
    // and gives 128. With t from 0 to 1 the result stays between the two ends.
    const auto mix = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
    const QRgb x = a.rgba();
    const QRgb y = b.rgba();
    return QColor::fromRgba(
        qRgba(mix(qRed(x), qRed(y)), mix(qGreen(x), qGreen(y)), mix(qBlue(x), qBlue(y)), mix(qAlpha(x), qAlpha(y))));
}

ColorScheme ColorScheme::lerp(const ColorScheme &a, const ColorScheme &b, double t)
{
    ColorScheme s;
    // Brightness has no middle, so it flips at the half; t = 0.5 already takes b's.
    s.brightness = t < 0.5 ? a.brightness : b.brightness;
    // Works through member pointers, so a role left out of the list below would stay an invalid
    // QColor in the blend.
    const auto mix = [&](QColor ColorScheme::*role) { s.*role = lerpColor(a.*role, b.*role, t); };
    for (QColor ColorScheme::*role :
        {&ColorScheme::primary, &ColorScheme::onPrimary, &ColorScheme::primaryContainer,
            &ColorScheme::onPrimaryContainer, &ColorScheme::inversePrimary, &ColorScheme::secondary,
            &ColorScheme::onSecondary, &ColorScheme::secondaryContainer, &ColorScheme::onSecondaryContainer,
            &ColorScheme::tertiary, &ColorScheme::onTertiary, &ColorScheme::tertiaryContainer,
            &ColorScheme::onTertiaryContainer, &ColorScheme::error, &ColorScheme::onError, &ColorScheme::errorContainer,
            &ColorScheme::onErrorContainer, &ColorScheme::surface, &ColorScheme::onSurface,
            &ColorScheme::surfaceVariant, &ColorScheme::onSurfaceVariant, &ColorScheme::surfaceContainerHighest,
            &ColorScheme::outline, &ColorScheme::outlineVariant, &ColorScheme::shadow, &ColorScheme::scrim,
            &ColorScheme::inverseSurface, &ColorScheme::onInverseSurface, &ColorScheme::surfaceTint})
        mix(role);
    return s;
}

} // namespace tallyn
