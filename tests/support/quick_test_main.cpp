#include "main.h"

#include <QQmlEngine>
#include <QtQuickTest>

// The main of every view test: the engine sees the `Tallyn` module exactly as
// the program's engine does.
class TallynQuickTestSetup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { tallyn::prepareEngine(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(tallyn, TallynQuickTestSetup)

#include "quick_test_main.moc"
