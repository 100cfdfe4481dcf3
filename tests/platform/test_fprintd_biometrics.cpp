#include "platform/linux/fprintd_biometrics.h"
#include "support/await_task.h"

#include <QTest>

using namespace tallyn;

class TestFprintdBiometrics : public QObject {
    Q_OBJECT

private slots:
    void unavailableWithoutDaemon()
    {
        FprintdBiometrics biometrics(QDBusConnection::sessionBus());
        QVERIFY(!test::await(biometrics.isAvailable()));
        QVERIFY(!test::await(biometrics.authenticate(QStringLiteral("Unlock Tallyn"))));
    }
};

QTEST_GUILESS_MAIN(TestFprintdBiometrics)
#include "test_fprintd_biometrics.moc"
