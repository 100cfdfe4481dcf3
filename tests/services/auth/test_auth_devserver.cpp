#include "base/network/api_client.h"
#include "base/network/api_exception.h"
#include "base/network/device_identity.h"
#include "platform/linux/keychain_secret_store.h"
#include "services/auth/auth_store.h"
#include "support/await_task.h"
#include "support/devserver_fixture.h"
#include "support/memory_preferences.h"
#include "support/scripted_biometrics.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tallyn;

namespace {

// One run of the program: its own client, secure-store access and session,
// over the keyring and preferences that outlive it.
struct Run {
    Run(const QString &baseUrl, DeviceBiometrics &biometrics, Preferences &preferences)
        : identity(secrets),
          api(network, baseUrl, deviceHeaderProvider(identity)),
          auth(api, secrets, biometrics, preferences)
    {
    }

    QNetworkAccessManager network;
    KeychainSecretStore secrets;
    DeviceIdentity identity;
    ApiClient api;
    AuthStore auth;
};

// Waits until the profile refresh that a sign-in or restore starts has told
// its listeners.
bool profileRefreshed(QSignalSpy &changed, qsizetype before)
{
    return QTest::qWaitFor([&] { return changed.size() > before; }, 10000);
}

} // namespace

class TestAuthDevServer : public QObject {
    Q_OBJECT

private slots:
    void wholeAccountLife()
    {
        test::DevServerFixture::Options options;
        options.accessTtlSeconds = 1;
        test::DevServerFixture server(options);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        test::ScriptedBiometrics biometrics;
        test::MemoryPreferences preferences;
        const QString email = QStringLiteral("ria@example.org");

        auto run = std::make_unique<Run>(server.baseUrl(), biometrics, preferences);
        test::await(run->auth.restore());
        QVERIFY(run->auth.status() == AuthStatus::signedOut);

        // Register, verify, sign out and in again.
        const std::optional<PendingVerification> pending
            = test::await(run->auth.registerAccount(email, QStringLiteral("Ria"), QStringLiteral("first-pass")));
        QVERIFY(pending && pending->devCode);
        test::await(run->auth.verifyEmail(email, *pending->devCode));
        QVERIFY(run->auth.status() == AuthStatus::signedIn);
        QCOMPARE(run->auth.user()->displayName, QStringLiteral("Ria"));
        test::await(run->auth.signOut());
        QVERIFY(run->auth.status() == AuthStatus::signedOut);
        QSignalSpy changed(&run->auth, &AuthStore::changed);
        test::await(run->auth.login(email, QStringLiteral("first-pass")));
        QVERIFY(profileRefreshed(changed, 1));
        const qint64 id = run->auth.user()->id;
        QCOMPARE(run->auth.dataOwnerId(), id);

        // The access token expires; the rename refreshes it and the new
        // refresh token reaches the keyring.
        const QString issued = *run->api.refreshToken();
        QTest::qWait(1500);
        test::await(run->auth.updateName(QStringLiteral("Ria R.")));
        QCOMPARE(run->auth.user()->displayName, QStringLiteral("Ria R."));
        QVERIFY(*run->api.refreshToken() != issued);
        QTRY_COMPARE(test::await(run->secrets.read(QStringLiteral("tallyn.refreshToken"))), run->api.refreshToken());

        // A PNG of one pixel: the server keeps only photos that decode.
        const QByteArray photo("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00"
                               "\x00\x90\x77\x53\xde\x00\x00\x00\x0cIDAT\x78\x9c\x63\xf8\xdf\xc0\x00\x00\x04\x01\x01"
                               "\x80\xc5\x2a\x18\x5d\x00\x00\x00\x00IEND\xae\x42\x60\x82",
            69);
        test::await(run->auth.setAvatar(photo));
        QVERIFY(run->auth.user()->avatarUpdatedAt);
        QCOMPARE(run->auth.avatarBytes(), photo);

        // A restart restores the session from the keyring and the photo from
        // the cache, then confirms both with the server.
        const QString deviceId = test::await(run->identity.id());
        run.reset();
        run = std::make_unique<Run>(server.baseUrl(), biometrics, preferences);
        QCOMPARE(test::await(run->identity.id()), deviceId);
        QSignalSpy restored(&run->auth, &AuthStore::changed);
        test::await(run->auth.restore());
        QVERIFY(run->auth.status() == AuthStatus::signedIn);
        QCOMPARE(run->auth.user()->displayName, QStringLiteral("Ria R."));
        QCOMPARE(run->auth.avatarBytes(), photo);
        QVERIFY(profileRefreshed(restored, 1));
        QVERIFY(run->auth.status() == AuthStatus::signedIn);
        QCOMPARE(run->auth.avatarBytes(), photo);

        // The password changes: signed out, the new one signs in, the old
        // one does not.
        test::await(run->auth.changePassword(QStringLiteral("first-pass"), QStringLiteral("second-pass")));
        QVERIFY(run->auth.status() == AuthStatus::signedOut);
        QVERIFY(!run->auth.sessionExpired());
        try {
            test::await(run->auth.login(email, QStringLiteral("first-pass")));
            QFAIL("The old password still signs in");
        } catch (const ApiException &error) {
            QCOMPARE(error.code(), QStringLiteral("invalid_credentials"));
        }
        test::await(run->auth.login(email, QStringLiteral("second-pass")));
        QVERIFY(run->auth.status() == AuthStatus::signedIn);
        QVERIFY(!run->auth.consumeOwnerChange());

        test::await(run->auth.signOut());
        QVERIFY(run->auth.status() == AuthStatus::signedOut);
        QCOMPARE(test::await(run->secrets.read(QStringLiteral("tallyn.refreshToken"))), std::nullopt);
        QCOMPARE(test::await(run->secrets.read(QStringLiteral("tallyn.dataOwner"))), QString::number(id));

        // Signed out, a restart stays signed out.
        run.reset();
        run = std::make_unique<Run>(server.baseUrl(), biometrics, preferences);
        test::await(run->auth.restore());
        QVERIFY(run->auth.status() == AuthStatus::signedOut);
    }
};

QTEST_GUILESS_MAIN(TestAuthDevServer)
#include "test_auth_devserver.moc"
