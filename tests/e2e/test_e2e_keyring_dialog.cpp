#include "app_runs.h"
#include "support/keyring_prompter_process.h"

#include <QtTest>

#include <chrono>

using namespace tallyn;
using namespace std::chrono_literals;
using Answer = test::KeyringPrompterProcess::Answer;

// The program over a Secret Service whose login keyring is locked, so that
// each run's first write asks to unlock it in a dialog: the dialog shows at
// most once in a run. Cancelled, the sign-up and the next run's sign-in let
// the user in for the run; left open, Back leaves the registration page and
// a sign-in lets the user in for the run without another dialog.
class TestE2eKeyringDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_runs.start(), qPrintable(m_runs.errorString())); }
    void aDialogShowsOncePerRun();
    void cleanupTestCase() { m_runs.stop(); }

private:
    test::AppRuns m_runs;
};

void TestE2eKeyringDialog::aDialogShowsOncePerRun()
{
    test::KeyringPrompterProcess prompter(QStringLiteral(TALLYN_KEYRING_PROMPTER));

    // Cancelled after two seconds, as a user would.
    QVERIFY(prompter.start(Answer::cancel, 2s));
    QCOMPARE(m_runs.run(QStringLiteral("sign-up-unkept")), 0);
    QCOMPARE(prompter.dialogs().size(), 1);
    QCOMPARE(prompter.cancelled(), 1);

    QVERIFY(prompter.start(Answer::cancel, 2s));
    QCOMPARE(m_runs.run(QStringLiteral("sign-in-unkept")), 0);
    QCOMPARE(prompter.dialogs().size(), 1);

    // Left open while the user goes back.
    QVERIFY(prompter.start(Answer::hold));
    qputenv("TALLYN_E2E_KEYRING_DIALOGS", prompter.logPath().toLocal8Bit());
    QCOMPARE(m_runs.run(QStringLiteral("back-while-asked")), 0);
    QCOMPARE(prompter.dialogs().size(), 1);
    QCOMPARE(m_runs.steps(),
        (QStringList {QStringLiteral("sign-up-unkept verify"), QStringLiteral("sign-up-unkept shell"),
            QStringLiteral("sign-in-unkept signed-out"), QStringLiteral("sign-in-unkept shell"),
            QStringLiteral("back-while-asked asked"), QStringLiteral("back-while-asked back"),
            QStringLiteral("back-while-asked shell")}));
}

QTEST_GUILESS_MAIN(TestE2eKeyringDialog)
#include "test_e2e_keyring_dialog.moc"
