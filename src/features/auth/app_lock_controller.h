#pragma once

#include "app_export.h"
#include "services/auth/auth_store.h"
#include "ui/window/app_lifecycle.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

class QQuickItem;

namespace tallyn {

// The app lock's logic over the session and the lifecycle of the run context
// that holds it: while the user has the lock on and is signed in, the
// signed-in interface is covered by the lock screen until the device owner
// confirms with biometrics (there is no other way in). It locks when first
// started with the lock on, and again on a return to the foreground after at
// least the grace period in the background, measured on the clock that
// counts suspend (Clock::bootMicros of the run's context); outside any run
// context it never locks. A lock that stops applying (the lock turned off,
// the session ended) unlocks; nothing else but a confirmation does, and it
// also closes the unlock prompt if one is open, as the gate going away does.
//
// One prompt at a time; its answer applies only while the gate is still
// shown (its route is open).
class TALLYN_APP_EXPORT AppLockController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int graceMs READ graceMs WRITE setGraceMs NOTIFY graceChanged)
    Q_PROPERTY(bool locked READ isLocked NOTIFY changed)
    Q_PROPERTY(bool unlocking READ isUnlocking NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    // "Not unlocked. Try again."
    static const QString failedText;
    static constexpr int defaultGraceMs = 30000;

    explicit AppLockController(QObject *parent = nullptr);
    ~AppLockController() override;

    int graceMs() const { return m_graceMs; }
    void setGraceMs(int graceMs);

    bool isLocked() const { return m_locked; }
    // A prompt is open.
    bool isUnlocking() const { return m_unlocking; }
    // Empty, or failedText after a prompt that did not confirm.
    QString errorText() const { return m_errorText; }

    // When the gate is first shown: follows the session and the lifecycle of
    // the run context from now on and decides whether to start locked.
    // Locked, it opens the prompt once the lock screen's window has drawn its
    // next frame, so the lock screen is on the display below the prompt (at
    // once without a lock screen item). Later calls do nothing.
    Q_INVOKABLE void start(QQuickItem *lockScreen);
    // The lock screen's button (and a lock on return): opens the prompt
    // unless one is open already.
    Q_INVOKABLE void unlock();
    // The same, for a caller that waits for the answer to be applied.
    QCoro::Task<> confirm();

signals:
    void graceChanged();
    void changed();

private:
    bool shouldLock() const;
    void onSessionChanged();
    void onLifecycle(AppLifecycle::State state);
    void unlockAfterNextFrame(QQuickItem *lockScreen);
    void cancelPrompt();

    QPointer<AuthStore> m_session;
    QPointer<AppLifecycle> m_lifecycle;
    int m_graceMs = defaultGraceMs;
    bool m_started = false;
    bool m_locked = false;
    bool m_unlocking = false;
    QString m_errorText;
    // Clock::bootMicros when the app was first seen leaving the foreground
    // since it last came back.
    std::optional<qint64> m_backgroundedAt;
};

} // namespace tallyn
