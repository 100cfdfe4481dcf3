#pragma once

#include "app_export.h"

#include <QAbstractAnimation>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace tallyn {

// The two animations of the account pages' art, driven by Qt's animation
// clock: the entrance, once from 0 to 1 in 1,500 ms, and the loop, from 0 to
// 1 in 18 s, over and over. The entrance moves at the display's rate; the
// loop, a slow drift, steps every loopFrameMs once the entrance is done (and
// at once when it starts or resumes). With reduced motion both stand: the
// loop at 0.12 and the entrance at its end, a still picture. While the page
// is not shown (covered by another page, or its window minimised or hidden)
// both pause and keep where they were, so standing still costs nothing; they
// go on from there when the page shows again. The entrance plays once per page.
class TALLYN_APP_EXPORT AuthArtMotion : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The page whose visibility, and whose window's, the motion follows.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(double enter READ enter NOTIFY enterChanged)
    Q_PROPERTY(double loop READ loop NOTIFY loopChanged)
    // The clock moves the art.
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    static constexpr int enterMs = 1500;
    static constexpr int loopMs = 18000;
    static constexpr double stillPhase = 0.12;
    // The loop's fastest point (the second ribbon's crest) moves about 45
    // pixels a second: 25 steps a second move it under 2 pixels each, which
    // reads as smooth for a drift, for well under half the paints of a
    // 60 Hz display.
    static constexpr int loopFrameMs = 40;

    explicit AuthArtMotion(QObject *parent = nullptr);
    ~AuthArtMotion() override;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    double enter() const { return m_enter; }
    double loop() const { return m_loop; }
    bool isRunning() const;

    // Whether the page shows: the item is visible (its page is not covered)
    // and its window neither minimised nor hidden.
    bool isShown() const;

    void classBegin() override { }
    void componentComplete() override;

signals:
    void itemChanged();
    void reduceMotionChanged();
    void enterChanged();
    void loopChanged();
    void runningChanged();

private:
    class Clock;

    void watchWindow(QQuickWindow *window);
    // Starts, pauses or stops the clock after any change of the inputs.
    void apply();
    void advance(int elapsedMs);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    Clock *m_clock;
    bool m_reduceMotion = false;
    bool m_complete = false;
    double m_enter = 0;
    double m_loop = 0;
    // Time the loop has not shown yet, and whether the next tick shows it
    // whatever its size (the first after a start or a resume).
    int m_loopPendingMs = 0;
    bool m_loopStepNow = true;
};

} // namespace tallyn
