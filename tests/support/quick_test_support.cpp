#include "support/manual_animation_driver.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml>

namespace {

// `TestSupport` for the view tests of the components: the animation clock
// under the test's control and the folder for screenshots.
class TestSupport : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString artifactDir READ artifactDir CONSTANT)

public:
    explicit TestSupport(QObject *parent = nullptr) : QObject(parent), m_clock(this) { }

    Q_INVOKABLE void advance(int msecs) { m_clock.advanceMs(msecs); }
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
