#include "platform/linux/keychain_secret_store.h"
#include "support/await_task.h"
#include "support/keyring_prompter_process.h"
#include "support/login_keyring.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTest>

#include <chrono>

using namespace tallyn;
using namespace std::chrono_literals;
using Answer = test::KeyringPrompterProcess::Answer;

namespace {

// The files below the test's temporary home.
QStringList filesInHome()
{
    QStringList files;
    QDirIterator it(qEnvironmentVariable("TALLYN_TEST_HOME"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// A call started and left running, and how it ended.
struct Calling {
    bool ended = false;
    bool failed = false;
    bool refused = false;
};

QCoro::Task<> startCalling(QCoro::Task<> call, Calling &calling)
{
    try {
        co_await std::move(call);
    } catch (const SecretStoreRefused &) {
        calling.failed = calling.refused = true;
    } catch (const SecretStoreError &) {
        calling.failed = true;
    }
    calling.ended = true;
}

QCoro::Task<> readAndForget(SecretStore &store, QString key)
{
    co_await store.read(key);
}

// The write fails at once (in less time than a dialog would stay open).
void failsAtOnce(KeychainSecretStore &store, const QString &key)
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY_THROWS_EXCEPTION(SecretStoreError, test::await(store.write(key, QStringLiteral("value"))));
    QVERIFY(timer.elapsed() < KeychainSecretStore::dialogAfter.count());
}

// The read fails at once as refused, whether or not the keyring holds the key.
void readFailsAtOnce(KeychainSecretStore &store, const QString &key)
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY_THROWS_EXCEPTION(SecretStoreRefused, test::await(store.read(key)));
    QVERIFY(timer.elapsed() < KeychainSecretStore::dialogAfter.count());
}

const QString seedKey = QStringLiteral("tallyn.device.seed");
const QString tokenKey = QStringLiteral("tallyn.refreshToken");

} // namespace

class TestKeychainSecretStore : public QObject {
    Q_OBJECT

public:
    // How the keyring's dialog ends without giving the item.
    enum class Refusal { cancelled, abandoned, cancelledOnceUnlockedElsewhere };
    Q_ENUM(Refusal)

private slots:
    void initTestCase() { QVERIFY(!qEnvironmentVariableIsEmpty("TALLYN_TEST_HOME")); }

    void storesTexts()
    {
        KeychainSecretStore store;
        const QString key = QStringLiteral("tallyn.refreshToken");
        QCOMPARE(test::await(store.read(key)), std::nullopt);

        const QString value = QStringLiteral("r\u00e9fresh-\u20ac-token {\"json\": true}");
        test::await(store.write(key, value));
        QCOMPARE(test::await(store.read(key)), value);
        test::await(store.write(key, QStringLiteral("second")));
        QCOMPARE(test::await(store.read(key)), QStringLiteral("second"));

        // Another instance (a restart) reads what the first one stored.
        KeychainSecretStore again;
        QCOMPARE(test::await(again.read(key)), QStringLiteral("second"));
        QCOMPARE(test::await(again.read(QStringLiteral("tallyn.user"))), std::nullopt);

        test::await(store.remove(key));
        QCOMPARE(test::await(store.read(key)), std::nullopt);
        test::await(store.remove(key));
    }

    // The keyring asks for a dialog (a new keyring's password, or to unlock
    // the locked one) and the user cancels it: that write fails, and every
    // later write and read of the run fails at once without a dialog.
    void aCancelledDialogIsNotAskedAgain()
    {
        test::KeyringPrompterProcess prompter(QStringLiteral(TALLYN_KEYRING_PROMPTER));
        QVERIFY(prompter.start(Answer::cancel, 2 * KeychainSecretStore::dialogAfter));
        KeychainSecretStore store;
        QVERIFY_THROWS_EXCEPTION(
            SecretStoreError, test::await(store.write(QStringLiteral("tallyn.device.seed"), QStringLiteral("seed"))));
        QCOMPARE(prompter.dialogs().size(), 1);
        QCOMPARE(prompter.cancelled(), 1);

        for (const char *key : {"tallyn.dataOwner", "tallyn.refreshToken"}) {
            failsAtOnce(store, QString::fromLatin1(key));
            if (QTest::currentTestFailed())
                return;
        }
        readFailsAtOnce(store, QStringLiteral("tallyn.user"));
        QCOMPARE(prompter.dialogs().size(), 1);
    }

    // A keyring that refuses at once (the dialog ends before anyone could
    // see it) is asked again at each write.
    void aRefusalAtOnceIsAskedAgain()
    {
        test::KeyringPrompterProcess prompter(QStringLiteral(TALLYN_KEYRING_PROMPTER));
        QVERIFY(prompter.start(Answer::cancel));
        KeychainSecretStore store;
        for (const char *key : {"tallyn.dataOwner", "tallyn.refreshToken"})
            QVERIFY_THROWS_EXCEPTION(
                SecretStoreError, test::await(store.write(QString::fromLatin1(key), QStringLiteral("value"))));
        QCOMPARE(prompter.dialogs().size(), 2);
    }

    // While the dialog is open, the writer stops waiting: its write fails
    // at once, and so does every later one, with no second dialog. The
    // keyring's late answer (the user cancels the dialog that stayed open)
    // ends the abandoned job and nothing else.
    void anAbandonedWriteEndsWhileTheDialogIsOpen()
    {
        test::KeyringPrompterProcess prompter(QStringLiteral(TALLYN_KEYRING_PROMPTER));
        QVERIFY(prompter.start(Answer::cancel, 3s));
        KeychainSecretStore store;
        Calling first;
        startCalling(store.write(QStringLiteral("tallyn.dataOwner"), QStringLiteral("value")), first);
        QTRY_COMPARE(prompter.dialogs().size(), 1);
        QVERIFY(!first.ended);

        store.abandonWaiting();
        QTRY_VERIFY(first.ended);
        QVERIFY(first.failed);
        QCOMPARE(prompter.cancelled(), 0);
        failsAtOnce(store, QStringLiteral("tallyn.refreshToken"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(store.unansweredCalls(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(prompter.cancelled(), 1, 10000);
        QTRY_COMPARE(store.unansweredCalls(), 0);
        QCOMPARE(prompter.dialogs().size(), 1);
    }

    void aRefusedReadStopsTheKeyringForTheRun_data()
    {
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<int>("cancelAfterMs");
        QTest::newRow("cancelled after a while")
            << Refusal::cancelled << int(2 * KeychainSecretStore::dialogAfter.count());
        QTest::newRow("cancelled at once") << Refusal::cancelled << 0;
        QTest::newRow("abandoned while open") << Refusal::abandoned << 0;
        // The user unlocks the keyring in another program, then cancels the
        // dialog that is still open: the read still found nothing.
        QTest::newRow("cancelled once unlocked elsewhere") << Refusal::cancelledOnceUnlockedElsewhere << 0;
    }

    // Items that an earlier run kept, in a keyring locked since. Reading
    // one asks to unlock the keyring; the user cancels the dialog, or the
    // reader stops waiting for it. The read fails as refused: the item is
    // there but could not be read, which is not "nothing stored". From then
    // on nothing is read from the keyring or written to it in the run, with
    // no second dialog, and a removal changes nothing; what it holds stays.
    void aRefusedReadStopsTheKeyringForTheRun()
    {
        QFETCH(Refusal, refusal);
        QFETCH(int, cancelAfterMs);
        const bool held = refusal != Refusal::cancelled;
        QVERIFY(test::loginKeyring::unlock());
        {
            KeychainSecretStore before;
            test::await(before.write(seedKey, QStringLiteral("kept-seed")));
            test::await(before.write(tokenKey, QStringLiteral("kept-token")));
        }
        QVERIFY(test::loginKeyring::lock());

        test::KeyringPrompterProcess prompter(QStringLiteral(TALLYN_KEYRING_PROMPTER));
        QVERIFY(prompter.start(held ? Answer::hold : Answer::cancel, std::chrono::milliseconds(cancelAfterMs)));
        KeychainSecretStore store;
        // What the keyring does not hold is no reason to ask.
        QCOMPARE(test::await(store.read(QStringLiteral("tallyn.appLock"))), std::nullopt);
        QCOMPARE(prompter.dialogs().size(), 0);

        Calling reading;
        startCalling(readAndForget(store, seedKey), reading);
        QTRY_COMPARE(prompter.dialogs().size(), 1);
        if (held)
            QVERIFY(!reading.ended);
        if (refusal == Refusal::abandoned)
            store.abandonWaiting();
        if (refusal == Refusal::cancelledOnceUnlockedElsewhere) {
            QVERIFY(test::loginKeyring::unlock());
            prompter.cancelOpenDialogs();
        }
        QTRY_VERIFY_WITH_TIMEOUT(reading.ended, 10000);
        QVERIFY(reading.refused);

        readFailsAtOnce(store, tokenKey);
        readFailsAtOnce(store, QStringLiteral("tallyn.user"));
        failsAtOnce(store, seedKey);
        test::await(store.remove(tokenKey));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(prompter.dialogs().size(), 1);
        prompter.cancelOpenDialogs();
        QTRY_COMPARE(store.unansweredCalls(), 0);

        QVERIFY(test::loginKeyring::unlock());
        KeychainSecretStore after;
        QCOMPARE(test::await(after.read(seedKey)), QStringLiteral("kept-seed"));
        QCOMPARE(test::await(after.read(tokenKey)), QStringLiteral("kept-token"));
        test::await(after.remove(seedKey));
        test::await(after.remove(tokenKey));
        QVERIFY(test::loginKeyring::lock());
    }

    // Abandoning with no write waiting changes nothing: the next write asks
    // the keyring (which stores it).
    void abandoningWithNoWriteWaitingKeepsStoring()
    {
        KeychainSecretStore store;
        store.abandonWaiting();
        test::await(store.write(QStringLiteral("tallyn.appLock"), QStringLiteral("1")));
        QCOMPARE(test::await(store.read(QStringLiteral("tallyn.appLock"))), QStringLiteral("1"));
        test::await(store.remove(QStringLiteral("tallyn.appLock")));
    }

    void failsCleanlyWithoutAService()
    {
        KeychainSecretStore store;
        const QString key = QStringLiteral("tallyn.device.seed");
        QVERIFY_THROWS_EXCEPTION(SecretStoreError, test::await(store.write(key, QStringLiteral("secret-seed"))));
        QVERIFY_THROWS_EXCEPTION(SecretStoreError, test::await(store.read(key)));
        QVERIFY_THROWS_EXCEPTION(SecretStoreError, test::await(store.remove(key)));
        for (const QString &file : filesInHome()) {
            QFile content(file);
            QVERIFY(content.open(QIODevice::ReadOnly));
            QVERIFY2(!content.readAll().contains("secret-seed"), qPrintable(file));
        }
    }
};

QTEST_GUILESS_MAIN(TestKeychainSecretStore)
#include "test_keychain_secret_store.moc"
