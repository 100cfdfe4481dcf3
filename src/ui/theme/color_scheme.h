/*
 * Defines the set of colour roles that a theme carries, as a value type that QML reads by property
 * name. A scheme starts from generated(), has some roles replaced while an AppTheme is built, and
 * can then be blended with another by lerp(). The roles are plain public members with no link
 * between them: changing one does not adjust its "on" or container partner.
 */
#pragma once

#include "app_export.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// Selects the values a theme is built from and stays in the scheme, where isDark() reads it.
enum class Brightness { Light, Dark };

// The colour roles of one theme. generated() holds the Material 3 tonal-spot
// roles for the application's seed colour #1E3A8A; the themes replace some
// of them with the brand's own values.
struct TALLYN_APP_EXPORT ColorScheme {
    // A new role needs a member, a property here and an entry in the list inside
    // ColorScheme::lerp(); nothing ties the three together at compile time.
    Q_GADGET
    QML_VALUE_TYPE(colorScheme)
    Q_PROPERTY(bool dark READ isDark)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer)
    Q_PROPERTY(QColor tertiary MEMBER tertiary)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary)
    Q_PROPERTY(QColor tertiaryContainer MEMBER tertiaryContainer)
    Q_PROPERTY(QColor onTertiaryContainer MEMBER onTertiaryContainer)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer)
    Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor surfaceVariant MEMBER surfaceVariant)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)
    Q_PROPERTY(QColor shadow MEMBER shadow)
    Q_PROPERTY(QColor scrim MEMBER scrim)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface)
    Q_PROPERTY(QColor surfaceTint MEMBER surfaceTint)

public:
    static ColorScheme generated(Brightness brightness);
    // Every role interpolated channel by channel; the brightness is the
    // nearer end's.
    static ColorScheme lerp(const ColorScheme &a, const ColorScheme &b, double t);

    // Derived from the stored brightness and not from the colours, so in a blend it changes once,
    // at the middle.
    bool isDark() const { return brightness == Brightness::Dark; }

    // A default-constructed scheme counts as light although its colours are all invalid; it is a
    // blank to be filled, as lerp() does.
    Brightness brightness = Brightness::Light;
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor inversePrimary;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    // The brand gives this role and onTertiary one value for light and dark alike.
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor surface;
    QColor onSurface;
    QColor surfaceVariant;
    QColor onSurfaceVariant;
    QColor surfaceContainerHighest;
    QColor outline;
    // Follows the border of the finance colours once the brand's roles are applied.
    QColor outlineVariant;
    QColor shadow;
    QColor scrim;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor surfaceTint;

    // Compares member by member, so a new role takes part without further work, and AppTheme's own
    // comparison relies on it.
    friend bool operator==(const ColorScheme &, const ColorScheme &) = default;
};

// Each channel, alpha included, linearly from a (t = 0) to b (t = 1).
TALLYN_APP_EXPORT QColor lerpColor(const QColor &a, const QColor &b, double t);

} // namespace tallyn
