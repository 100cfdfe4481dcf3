#include "app_runs.h"
#include "base/network/device_identity.h"
#include "platform/linux/keychain_secret_store.h"
#include "platform/linux/linux_preferences.h"
#include "services/auth/auth_store.h"
#include "support/await_task.h"
#include "support/keyring_prompter_process.h"
#include "support/login_keyring.h"

#include <QDir>
#include <QtTest>

#include <chrono>
#include <optional>

using namespace tallyn;
using namespace std::chrono_literals;
using Answer = test::KeyringPrompterProcess::Answer;

namespace {

// The account that the first run signs up (tests/e2e/scenarios_keyring.cpp).
const QString email = QStringLiteral("keyring@example.com");
const QString password = QStringLiteral("correct horse");

// What the keyring holds under the key, read by the test itself.
std::optional<QString> kept(const QString &key)
{
    KeychainSecretStore keyring;
    return test::await(keyring.read(key));
}

// Sets the theme of the runs to come in the program's preferences; false
// when it could not be stored.
bool setThemeOfTheRuns(const QString &mode)
{
    LinuxPreferences preferences(
        QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("tallyn/preferences")));
    preferences.setText(QStringLiteral("tallyn.themeMode"), mode);
    return preferences.flush();
}

} // namespace

// The program over a Secret Service whose login keyring is locked, so that
// each run's first write, or its read of a kept item, asks to unlock it in a
// dialog: the dialog shows at most once in a run. Cancelled, the sign-up and
// the next run's sign-in let the user in for the run; left open, Back leaves
// the registration page and a sign-in lets the user in for the run without
// another dialog. Then, with a session kept in the keyring before it was
// locked (of the account the first run made): the window shows while the
// keyring asks, one dialog for the whole run, a signed-out start with the
// message bar; and the window closes cleanly while the dialog is open. The
// device's seed and the kept session come out of it unchanged.
class TestE2eKeyringDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_runs.start(), qPrintable(m_runs.errorString())); }
    void aDialogShowsOncePerRun();
    void aKeptSessionInALockedKeyring();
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

void TestE2eKeyringDialog::aKeptSessionInALockedKeyring()
{
    const QString seedKey = QString::fromLatin1(DeviceIdentity::seedKey);
    QVERIFY(test::loginKeyring::unlock());
    QVERIFY(m_runs.signInThroughTheApi(email, password));
    const std::optional<QString> seed = kept(seedKey);
    const std::optional<QString> session = kept(AuthStore::refreshTokenKey);
    QVERIFY(seed && session);
    QVERIFY(test::loginKeyring::lock());
    const qsizetype stepsBefore = m_runs.steps().size();

    // The dialog is cancelled once the window has shown that it waits.
    test::KeyringPrompterProcess prompter(QStringLiteral(TALLYN_KEYRING_PROMPTER));
    QVERIFY(prompter.start(Answer::hold));
    qsizetype openWhileWaiting = -1;
    QCOMPARE(m_runs.run(QStringLiteral("kept-session-unread"),
                 [&prompter, &openWhileWaiting](const QByteArray &step) {
                     if (step != "waiting")
                         return;
                     openWhileWaiting = prompter.dialogs().size() - prompter.cancelled();
                     prompter.cancelOpenDialogs();
                 }),
        0);
    QCOMPARE(openWhileWaiting, 1);
    QCOMPARE(prompter.dialogs().size(), 1);
    QCOMPARE(prompter.cancelled(), 1);

    // Left open; the user closes the window.
    QVERIFY(setThemeOfTheRuns(QStringLiteral("dark")));
    QVERIFY(prompter.start(Answer::hold));
    QCOMPARE(m_runs.run(QStringLiteral("close-while-asked")), 0);
    QCOMPARE(prompter.dialogs().size(), 1);
    QCOMPARE(prompter.cancelled(), 0);
    prompter.stop();

    QCOMPARE(m_runs.steps().mid(stepsBefore),
        (QStringList {QStringLiteral("kept-session-unread waiting"), QStringLiteral("kept-session-unread signed-out"),
            QStringLiteral("kept-session-unread shell"), QStringLiteral("kept-session-unread signed-out-again"),
            QStringLiteral("close-while-asked waiting")}));
    QVERIFY(test::loginKeyring::unlock());
    QCOMPARE(kept(seedKey), seed);
    QCOMPARE(kept(AuthStore::refreshTokenKey), session);
}

QTEST_GUILESS_MAIN(TestE2eKeyringDialog)
#include "test_e2e_keyring_dialog.moc"
