#include "app_runs.h"

#include <QtTest>

using namespace tallyn;

// The program end to end from its start: a new account's first start through
// the setting-up screen, the next start straight into the shell, and Home
// with its glance settings and a quick action. Each run
// is its own process (the real window and Linux services, the application
// library) over one home with one keyring, driven by clicks and keys, with
// screenshots at each step in the folder TALLYN_E2E_SCREENSHOTS.
class TestE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_runs.start(), qPrintable(m_runs.errorString())); }
    void signUpSetUpCloseAndStartAgain();
    void cleanupTestCase() { m_runs.stop(); }

private:
    test::AppRuns m_runs;
};

void TestE2e::signUpSetUpCloseAndStartAgain()
{
    QVERIFY(m_runs.signUpThroughTheApi(
        QStringLiteral("e2e@example.com"), QStringLiteral("Ria"), QStringLiteral("correct horse")));

    // The first sync's answer waits until the run has shown "Setting up
    // your account…".
    m_runs.relay().holdAnswersTo("/sync");
    const int first = m_runs.run(QStringLiteral("first-start"), [this](const QByteArray &step) {
        if (step == "setting-up")
            m_runs.relay().release();
    });
    QCOMPARE(first, 0);
    QCOMPARE(m_runs.steps(),
        (QStringList {QStringLiteral("first-start setting-up"), QStringLiteral("first-start shell")}));

    QCOMPARE(m_runs.run(QStringLiteral("start-again")), 0);
    QCOMPARE(m_runs.steps().last(), QStringLiteral("start-again shell"));

    // Home, its glance settings and the "Expense" quick action.
    QCOMPARE(m_runs.run(QStringLiteral("home")), 0);
    QCOMPARE(m_runs.steps().mid(m_runs.steps().size() - 3),
        (QStringList {QStringLiteral("home home"), QStringLiteral("home glance-settings"),
            QStringLiteral("home expense-form")}));
}

QTEST_GUILESS_MAIN(TestE2e)
#include "test_e2e.moc"
