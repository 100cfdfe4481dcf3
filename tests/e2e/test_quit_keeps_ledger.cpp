/*
 * Runs the end-to-end program as a child process on a copied ledger and compares the store before
 * and after it. The ledger is made once and copied afresh for each scenario, and the child finds
 * its copy through XDG_DATA_HOME. The test picks the transaction's id and hands it over in the
 * environment, so that afterwards it can look for exactly that one. It loads the file only before
 * the child starts and after it has ended.
 */
#include "ledger/finance_store.h"
#include "platform/linux/linux_preferences.h"
#include "support/fixed_clock.h"
#include "support/ledger_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace tallyn;

// Ending the program at once loses nothing: a transaction added to a ledger
// of 30,000 just before the close button or SIGTERM is in the ledger on disk
// that the next start loads.
class TestQuitKeepsLedger : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_ledger = std::make_unique<test::LedgerFile>(30000);
    }

    void aTransactionAddedJustBeforeTheEndIsKept_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("close button") << QStringLiteral("add-then-close");
        QTest::newRow("SIGTERM") << QStringLiteral("add-then-terminate");
    }

    void aTransactionAddedJustBeforeTheEndIsKept()
    {
        QFETCH(QString, scenario);
        // The program's preferences file holds the large ledger.
        const QString data = m_home.filePath(QStringLiteral("data"));
        const QString folder = data + QStringLiteral("/tallyn");
        // Each row starts from the same ledger. QFile::copy never overwrites, so a file left by
        // the first row would make the second fail.
        QDir(data).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString file = folder + QStringLiteral("/preferences");
        QVERIFY(QFile::copy(m_ledger->path(), file));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        const test::FixedClock clock;
        // The lambda ends this preferences object and its store before the child starts, so
        // neither is still at work on the file the child writes.
        const qsizetype before = [&] {
            LinuxPreferences preferences(file);
            return FinanceStore::load(preferences, clock)->allTransactions().size();
        }();

        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        environment.insert(QStringLiteral("TALLYN_E2E_TRANSACTION"), id);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(TALLYN_E2E_APP), {scenario});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        // An exit code of 0 alone would not show that the scenario got as far as adding.
        QVERIFY(process.readAllStandardOutput().contains("step added"));

        // A new object reads the ledger from disk again, not from what was loaded for the count
        // before.
        LinuxPreferences preferences(file);
        const std::unique_ptr<FinanceStore> store = FinanceStore::load(preferences, clock);
        QVERIFY(!store->unreadableListsKeptAside());
        QCOMPARE(store->allTransactions().size(), before + 1);
        QVERIFY(store->knownTransactionIds().contains(id));
    }

private:
    QTemporaryDir m_home;
    std::unique_ptr<test::LedgerFile> m_ledger;
};

QTEST_GUILESS_MAIN(TestQuitKeepsLedger)
#include "test_quit_keeps_ledger.moc"
