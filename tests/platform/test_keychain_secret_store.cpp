#include "platform/linux/keychain_secret_store.h"
#include "support/await_task.h"

#include <QDirIterator>
#include <QTest>

using namespace tallyn;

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

} // namespace

class TestKeychainSecretStore : public QObject {
    Q_OBJECT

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
