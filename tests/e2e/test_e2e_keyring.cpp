#include "app_runs.h"

#include <QtTest>

using namespace tallyn;

// The program over a Secret Service that cannot store anything (its default
// collection is missing): signing up and signing in still let the user in
// for the run, and the next run starts signed out.
class TestE2eKeyring : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_runs.start(), qPrintable(m_runs.errorString())); }
    void signUpAndSignInLastForTheRun();
    void cleanupTestCase() { m_runs.stop(); }

private:
    test::AppRuns m_runs;
};

void TestE2eKeyring::signUpAndSignInLastForTheRun()
{
    QCOMPARE(m_runs.run(QStringLiteral("sign-up-unkept")), 0);
    QCOMPARE(m_runs.steps(),
        (QStringList {QStringLiteral("sign-up-unkept verify"), QStringLiteral("sign-up-unkept shell")}));

    // The session was not kept: the sign-in page, and the password lets the
    // user in again.
    QCOMPARE(m_runs.run(QStringLiteral("sign-in-unkept")), 0);
    QCOMPARE(m_runs.steps().mid(2),
        (QStringList {QStringLiteral("sign-in-unkept signed-out"), QStringLiteral("sign-in-unkept shell")}));
}

QTEST_GUILESS_MAIN(TestE2eKeyring)
#include "test_e2e_keyring.moc"
