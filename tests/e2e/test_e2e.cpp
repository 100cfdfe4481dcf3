#include "app_runs.h"

#include <QtTest>

using namespace tallyn;

// The program end to end from its start: a new user signs up through the
// account pages, verifies the address with the code the development server
// echoes, reaches the shell through the setting-up screen and adds an
// expense; the next start goes straight into the shell with the expense
// kept; then Home with its glance settings and a quick action. Each run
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
    // The first sync's answer waits until the run has shown "Setting up
    // your account…".
    m_runs.relay().holdAnswersTo("/sync");
    const int first = m_runs.run(QStringLiteral("first-start"), [this](const QByteArray &step) {
        if (step == "setting-up")
            m_runs.relay().release();
    });
    QCOMPARE(first, 0);
    QCOMPARE(m_runs.steps(),
        (QStringList {QStringLiteral("first-start sign-in"), QStringLiteral("first-start register"),
            QStringLiteral("first-start verify"), QStringLiteral("first-start setting-up"),
            QStringLiteral("first-start shell"), QStringLiteral("first-start added")}));

    QCOMPARE(m_runs.run(QStringLiteral("start-again")), 0);
    QCOMPARE(m_runs.steps().mid(6),
        (QStringList {QStringLiteral("start-again shell"), QStringLiteral("start-again ledger")}));

    // Home, its glance settings and the "Expense" quick action.
    QCOMPARE(m_runs.run(QStringLiteral("home")), 0);
    QCOMPARE(m_runs.steps().mid(m_runs.steps().size() - 3),
        (QStringList {
            QStringLiteral("home home"), QStringLiteral("home glance-settings"), QStringLiteral("home expense-form")}));
}

QTEST_GUILESS_MAIN(TestE2e)
#include "test_e2e.moc"
