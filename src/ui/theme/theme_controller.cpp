/*
 * Holds the theme on screen, the one it is heading for and the one a crossing began from. A new
 * mode or desktop preference leads to retarget, which starts an animation from 0 to 1 if the
 * brightness differs. Each step of it recomputes the theme on screen and announces it.
 */
#include "ui/theme/theme_controller.h"

#include "ui/theme/desktop_settings.h"

#include <QQmlEngine>

namespace tallyn {

ThemeController::ThemeController(DesktopSettings *desktop, QObject *parent) : QObject(parent), m_desktop(desktop)
{
    m_target = wantsDark() ? AppTheme::dark() : AppTheme::light();
    m_current = m_target;
    m_change.setStartValue(0.0);
    m_change.setEndValue(1.0);
    m_change.setDuration(changeDurationMs);
    connect(&m_change, &QVariantAnimation::valueChanged, this, &ThemeController::onProgress);
    connect(m_desktop, &DesktopSettings::prefersDarkChanged, this, &ThemeController::retarget);
    connect(m_desktop, &DesktopSettings::reduceMotionChanged, this, &ThemeController::reduceMotionChanged);
}

ThemeController *ThemeController::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    auto *desktop = new DesktopSettings;
    auto *controller = new ThemeController(desktop, qmlEngine);
    // The controller takes ownership, so the settings live as long as it needs them. The portal is
    // watched only after the constructor has connected the signals.
    desktop->setParent(controller);
    desktop->watchPortal();
    return controller;
}

void ThemeController::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
    retarget();
}

void ThemeController::setModeAtOnce(Mode mode)
{
    // When the mode is unchanged setMode does nothing, yet a crossing still running is ended
    // below.
    setMode(mode);
    if (m_change.state() != QAbstractAnimation::Running)
        return;
    m_change.stop();
    m_current = m_target;
    emit currentChanged();
}

bool ThemeController::reduceMotion() const
{
    return m_desktop->reduceMotion();
}

bool ThemeController::wantsDark() const
{
    switch (m_mode) {
    case Mode::Light:
        return false;
    case Mode::Dark:
        return true;
    case Mode::System:
        break;
    }
    return m_desktop->prefersDark();
}

void ThemeController::retarget()
{
    const bool dark = wantsDark();
    if (dark == m_target.isDark())
        return;
    // Starting from the colours on screen avoids a jump when a crossing is reversed half-way.
    m_from = m_current;
    m_target = dark ? AppTheme::dark() : AppTheme::light();
    emit darkChanged();
    // Calling start on a running animation has no effect, so it is stopped first to begin again at
    // 0.
    m_change.stop();
    m_change.start();
}

void ThemeController::onProgress(const QVariant &value)
{
    const double t = value.toDouble();
    // The last step takes the target itself, so no rounding from the interpolation remains.
    m_current = t >= 1.0 ? m_target : AppTheme::lerp(m_from, m_target, t);
    emit currentChanged();
}

} // namespace tallyn
