#pragma once

#include "app_export.h"
#include "ui/theme/app_theme.h"

#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tallyn {

class DesktopSettings;

// The current theme of one QML engine, as `Theme` in QML. The root sets the
// mode from the store; in the system mode the desktop's colour-scheme
// preference chooses. A change of brightness crosses every colour over to
// the new theme in 200 ms, linearly, driven by Qt's animation clock; the
// theme of the first frame is set at once (a start is not a change).
class TALLYN_APP_EXPORT ThemeController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(tallyn::AppTheme current READ current NOTIFY currentChanged)
    Q_PROPERTY(tallyn::ColorScheme scheme READ scheme NOTIFY currentChanged)
    Q_PROPERTY(tallyn::FinanceColors finance READ finance NOTIFY currentChanged)
    Q_PROPERTY(tallyn::TextTheme text READ text NOTIFY currentChanged)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY currentChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    enum class Mode { System, Light, Dark };
    Q_ENUM(Mode)

    static constexpr int changeDurationMs = 200;

    // Follows the given desktop settings, which must outlive the controller.
    explicit ThemeController(DesktopSettings *desktop, QObject *parent = nullptr);

    // The engine's instance: follows the desktop through the settings portal.
    static ThemeController *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // Sets the mode and shows its theme at once, ending a crossing under way.
    void setModeAtOnce(Mode mode);
    // The desktop's preferences that the system mode follows.
    DesktopSettings *desktop() const { return m_desktop; }
    // The brightness being shown or crossed over to.
    bool isDark() const { return m_target.isDark(); }
    // The colours on screen, part-way between two themes during a change.
    const AppTheme &current() const { return m_current; }
    const ColorScheme &scheme() const { return m_current.scheme; }
    const FinanceColors &finance() const { return m_current.finance; }
    const TextTheme &text() const { return m_current.text; }
    QColor pageBackground() const { return m_current.pageBackground; }
    bool reduceMotion() const;

signals:
    void modeChanged();
    void darkChanged();
    void currentChanged();
    void reduceMotionChanged();

private:
    bool wantsDark() const;
    void retarget();
    void onProgress(const QVariant &value);

    DesktopSettings *m_desktop;
    Mode m_mode = Mode::System;
    AppTheme m_from;
    AppTheme m_target;
    AppTheme m_current;
    QVariantAnimation m_change;
};

} // namespace tallyn
