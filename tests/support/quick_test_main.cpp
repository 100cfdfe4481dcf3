#include "main.h"
#include "ui/window/window_end.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QtQuickTest>

// The main of every view test: the engine sees the `Tallyn` module exactly as
// the program's engine does. When a test file has run (its last TestCase
// quits the engine), Qt Quick Test deletes its view at once: the view's
// images go first, the way every window of the program ends.
class TallynQuickTestSetup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        tallyn::prepareEngine(*engine);
        connect(engine, &QQmlEngine::quit, this, [engine] {
            for (QWindow *window : QGuiApplication::topLevelWindows()) {
                auto *view = qobject_cast<QQuickView *>(window);
                if (view && view->engine() == engine)
                    tallyn::releaseWindowImages(*view);
            }
        });
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tallyn, TallynQuickTestSetup)

#include "quick_test_main.moc"
