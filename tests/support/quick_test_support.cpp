#include "support/manual_animation_driver.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml>
#include <QtQuickTest/quicktest.h>

namespace {

// `TestSupport` for the view tests of the components: the animation clock
// under the test's control, the folder for screenshots, a wait for the
// window's pending layout and typing in any script.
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
    // Types the text into the item with the focus in the window of
    // `inside`, a character at a time as a keyboard layout of its script
    // would: keys without a key code that carry the character (a pair of
    // surrogates together), which QML's keyClick, Latin-1 only, cannot send.
    Q_INVOKABLE void typeText(QQuickItem *inside, const QString &text)
    {
        QQuickWindow *window = inside ? inside->window() : nullptr;
        if (!window)
            return;
        for (const char32_t codePoint : text.toUcs4()) {
            const QString character = QString::fromUcs4(&codePoint, 1);
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, character, Qt::NoModifier);
        }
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
