#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

namespace tallyn::test {

// Qt's animation clock under the test's control: once installed, every
// animation (QML ones included) moves only when the test advances it.
class ManualAnimationDriver final : public QAnimationDriver {
public:
    explicit ManualAnimationDriver(QObject *parent = nullptr) : QAnimationDriver(parent) { install(); }
    ~ManualAnimationDriver() override { uninstall(); }

    // Moves the clock on in frames of at most 16 ms, as a display would.
    void advanceMs(qint64 msecs)
    {
        while (msecs > 0) {
            settle();
            const qint64 step = msecs < 16 ? msecs : 16;
            msecs -= step;
            // Time moves only while Qt runs the driver: Qt carries the time
            // at which it stops over to the next start.
            if (isRunning()) {
                m_elapsed += step;
                advance();
            }
        }
        settle();
    }

    // Qt adds this to the time at which the driver started.
    qint64 elapsed() const override { return m_elapsed; }

protected:
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    // Animations that were just started register with Qt's timer through a
    // chain of queued calls; let them all arrive before the clock moves.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    qint64 m_elapsed = 0;
};

} // namespace tallyn::test
