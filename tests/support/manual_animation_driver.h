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
    // Animations started since the last step begin on the event loop, so
    // posted events run first.
    void advanceMs(qint64 msecs)
    {
        QCoreApplication::processEvents();
        while (msecs > 0) {
            const qint64 step = msecs < 16 ? msecs : 16;
            m_elapsed += step;
            msecs -= step;
            advance();
            QCoreApplication::processEvents();
        }
    }

    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

} // namespace tallyn::test
