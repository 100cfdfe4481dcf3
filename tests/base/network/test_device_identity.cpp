/*
 * Checks how an installation gets a lasting device identifier from a seed kept in a secret store.
 * Apart from the plain digest check, the cases run against an in-memory store, wait for the
 * coroutine from id() with test::await, then look at the identifier, the stored seed or the
 * store's log. A second DeviceIdentity over the same store plays the part of a restart, while
 * repeated calls on one object show what it remembers.
 */
#include "base/network/device_identity.h"
#include "support/await_task.h"
#include "support/memory_secret_store.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>

using namespace tallyn;
using test::MemorySecretStore;

namespace {

const QString seedKey = QString::fromLatin1(DeviceIdentity::seedKey);

bool isLowerHex(const QString &text, qsizetype length)
{
    // \z, unlike $, does not let a trailing newline through. The pattern also matches empty text,
    // so the length comparison is what rejects that.
    static const QRegularExpression hex(QStringLiteral("\\A[0-9a-f]*\\z"));
    return text.size() == length && hex.match(text).hasMatch();
}

} // namespace

class TestDeviceIdentity : public QObject {
    Q_OBJECT

private slots:
    void freshInstallationStoresASeed()
    {
        MemorySecretStore store;
        DeviceIdentity identity(store);
        const QString id = test::await(identity.id());

        const std::optional<QString> seed = store.value(seedKey);
        QVERIFY(seed);
        QVERIFY2(isLowerHex(*seed, 32), qPrintable(*seed));
        QVERIFY2(isLowerHex(id, 64), qPrintable(id));
        QCOMPARE(id, DeviceIdentity::identifierForSeed(*seed));
        QVERIFY(id != *seed);

        // Drops the entries of the first call, so that an empty log afterwards proves the repeats
        // were answered from memory.
        store.clearLog();
        for (int call = 0; call < 3; ++call)
            QCOMPARE(test::await(identity.id()), id);
        QVERIFY(store.log().isEmpty());
    }

    void restartKeepsTheIdentifier()
    {
        MemorySecretStore store;
        // The temporary lives until the end of the full expression, so it outlasts the wait.
        const QString first = test::await(DeviceIdentity(store).id());
        QCOMPARE(test::await(DeviceIdentity(store).id()), first);
    }

    void storedSeedIsUsedUnchanged()
    {
        MemorySecretStore store;
        // Capitals, spaces and a length of 16 would all fail isLowerHex: a seed that is present is
        // not checked for format.
        store.set(seedKey, QStringLiteral("Not-Hex but kept"));
        const QString id = test::await(DeviceIdentity(store).id());
        QCOMPARE(store.value(seedKey), QStringLiteral("Not-Hex but kept"));
        QCOMPARE(id, DeviceIdentity::identifierForSeed(QStringLiteral("Not-Hex but kept")));
    }

    void emptySeedIsReplaced()
    {
        MemorySecretStore store;
        store.set(seedKey, QString());
        test::await(DeviceIdentity(store).id());
        QVERIFY(isLowerHex(store.value(seedKey).value_or(QString()), 32));
    }

    void identifierIsTheDigestOfSaltAndSeed()
    {
        const QString seed = QStringLiteral("00112233445566778899aabbccddeeff");
        // Built here independently, so that a changed salt or hash, which would give existing
        // installations new identifiers, fails the test.
        const QByteArray expected
            = QCryptographicHash::hash("tallyn-device:" + seed.toUtf8(), QCryptographicHash::Sha256).toHex();
        QCOMPARE(DeviceIdentity::identifierForSeed(seed), QString::fromLatin1(expected));
    }

    void unreadableSeedIsNeverReplaced_data()
    {
        QTest::addColumn<bool>("refusedInADialog");
        QTest::newRow("no keyring answers") << false;
        QTest::newRow("the keyring's dialog refused") << true;
    }

    // The seed may be there, only out of reach: the run goes by an identity
    // of its own, kept in memory, and the store is not written, so that the
    // stored seed (and the installation's identifier) never changes.
    void unreadableSeedIsNeverReplaced()
    {
        QFETCH(bool, refusedInADialog);
        MemorySecretStore store;
        const QString kept = QStringLiteral("00112233445566778899aabbccddeeff");
        store.set(seedKey, kept);
        store.setAsking(refusedInADialog);
        // Each row turns on exactly one obstacle: false makes the store fail, true makes it ask.
        store.setFailing(!refusedInADialog);
        DeviceIdentity identity(store);
        // Held rather than awaited at once: in the dialog row it cannot finish until
        // answerDialogs() runs below.
        QCoro::Task<QString> computing = identity.id();
        if (refusedInADialog) {
            QTRY_COMPARE(store.waitingCalls(), 1);
            store.answerDialogs(false);
        }
        const QString id = test::await(std::move(computing));
        QVERIFY(isLowerHex(id, 64));
        QVERIFY(id != DeviceIdentity::identifierForSeed(kept));
        QCOMPARE(test::await(identity.id()), id);
        // One read covers both id() calls, and the exact match also rules out a write.
        QCOMPARE(store.log(), QStringList({"read " + seedKey}));
        QCOMPARE(store.value(seedKey), kept);
    }

    void overlappingCallsShareOneSeed()
    {
        MemorySecretStore store;
        // Keeps the first call's store access pending while the second starts; otherwise the calls
        // might not overlap.
        store.setLatency(std::chrono::milliseconds(20));
        DeviceIdentity identity(store);
        QCoro::Task<QString> first = identity.id();
        QCoro::Task<QString> second = identity.id();
        QCOMPARE(test::await(std::move(first)), test::await(std::move(second)));
        QCOMPARE(store.log().count("write " + seedKey), 1);
    }

    void headersNameTheDevice()
    {
        MemorySecretStore store;
        DeviceIdentity identity(store);
        const HeaderProvider provider = deviceHeaderProvider(identity);
        const HttpHeaders headers = test::await(provider());
        QCOMPARE(headers,
            HttpHeaders({{"X-Tallyn-Device", test::await(identity.id()).toLatin1()}, {"X-Tallyn-Device-Name", "Mac"}}));
    }
};

QTEST_GUILESS_MAIN(TestDeviceIdentity)
#include "test_device_identity.moc"
