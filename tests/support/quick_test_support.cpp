#include "support/manual_animation_driver.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml>
#include <QtQuickTest/quicktest.h>

namespace {

// `TestSupport` for the view tests of the components: the animation clock
// under the test's control, the folder for screenshots, and a wait for the
// window's pending layout.
class TestSupport : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString artifactDir READ artifactDir CONSTANT)

public:
    explicit TestSupport(QObject *parent = nullptr) : QObject(parent), m_clock(this) { }

    Q_INVOKABLE void advance(int msecs) { m_clock.advanceMs(msecs); }
    // Waits until the item's window has laid out what changed (positioners
    // place their children then), which a click at a child's place needs;
    // returns at once when nothing waits. waitForRendering, by contrast,
    // waits for a new frame, which a still scene never draws.
    Q_INVOKABLE bool waitForLayout(QQuickItem *item)
    {
        return item && item->window() && QQuickTest::qWaitForPolish(item->window());
    }
    QString artifactDir() const { return qEnvironmentVariable("TALLYN_ARTIFACT_DIR"); }

private:
    tallyn::test::ManualAnimationDriver m_clock;
};

void registerTestSupport()
{
    qmlRegisterSingletonType<TestSupport>(
        "TallynTest", 1, 0, "TestSupport", [](QQmlEngine *, QJSEngine *) { return new TestSupport; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerTestSupport)

#include "quick_test_support.moc"
