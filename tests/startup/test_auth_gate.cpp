/*
 * Checks which screen an AuthGateModel picks from an AuthStore's status and a FinanceStore's
 * wallets. Each test builds its own Sources, fills the secret store and ledger as needed, restores
 * the session where one should settle, and then hands both sources to a fresh model. The first
 * test walks a table of states; the other two change live sources and count screenChanged.
 */
#include "base/network/api_client.h"
#include "services/auth/auth_store.h"
#include "startup/auth_gate_model.h"
#include "support/await_task.h"
#include "support/program.h"
#include "support/scripted_biometrics.h"
#include "support/store_fixture.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

using namespace tallyn;

namespace {

using Screen = AuthGateModel::Screen;

// A session and a ledger, the gate's two sources: nothing answers at the
// server's address, so the session stays as the secure store leaves it.
struct Sources {
    Sources() : api(network, QStringLiteral("http://127.0.0.1:9/api/v1"), [] { return headers(); }) { }

    static QCoro::Task<HttpHeaders> headers() { co_return HttpHeaders {}; }

    QNetworkAccessManager network;
    ApiClient api;
    test::MemorySecretStore secrets;
    test::ScriptedBiometrics biometrics;
    test::StoreFixture ledger;
    // Declared last because it is built from the members above: members are constructed in
    // declaration order and destroyed in reverse.
    AuthStore auth {api, secrets, biometrics, ledger.preferences};
};

} // namespace

// The sign-in gate's choice of screen, and that it changes only when the kind
// of screen does.
class TestAuthGate : public QObject {
    Q_OBJECT

private slots:
    void screenFollowsTheSessionAndTheWallets_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hasWallet");
        QTest::addColumn<Screen>("screen");
        // The wallet must make no difference in these two states, so each gets a row with and
        // without one: four rows here, six in all.
        for (const bool wallet : {false, true}) {
            const char *with = wallet ? ", a wallet" : ", no wallet";
            QTest::addRow("loading%s", with) << int(AuthStatus::loading) << wallet << Screen::Loading;
            QTest::addRow("signed out%s", with) << int(AuthStatus::signedOut) << wallet << Screen::SignIn;
        }
        QTest::newRow("signed in, no wallet") << int(AuthStatus::signedIn) << false << Screen::SettingUp;
        QTest::newRow("signed in, a wallet") << int(AuthStatus::signedIn) << true << Screen::Shell;
    }

    void screenFollowsTheSessionAndTheWallets()
    {
        QFETCH(int, status);
        QFETCH(bool, hasWallet);
        QFETCH(Screen, screen);
        Sources sources;
        // Stored before load() below, so that the loaded ledger already holds the wallet.
        if (hasWallet)
            sources.ledger.store({test::wallet("w1")});
        if (AuthStatus(status) == AuthStatus::signedIn)
            test::storeSession(sources.secrets);
        // The loading rows skip restore(), which leaves the session in its initial state.
        if (AuthStatus(status) != AuthStatus::loading)
            test::await(sources.auth.restore());
        // Checks the setup first, so that a failure here points at the session and not at the
        // gate.
        QCOMPARE(toString(sources.auth.status()), toString(AuthStatus(status)));

        AuthGateModel model;
        model.setSession(&sources.auth);
        model.setStore(&sources.ledger.load());
        QCOMPARE(model.screen(), screen);
        QCOMPARE(model.isSignedIn(), screen == Screen::SettingUp || screen == Screen::Shell);
        // Only the keyring keeps the session loading.
        QCOMPARE(model.isWaitingForKeyring(), AuthStatus(status) == AuthStatus::loading);
        // The static rule must agree with the model wired to real sources.
        QCOMPARE(AuthGateModel::screenFor(AuthStatus(status), hasWallet), screen);
    }

    void aChangeOfTheLedgerKeepsTheScreen()
    {
        Sources sources;
        sources.ledger.store({test::wallet("w1")});
        test::storeSession(sources.secrets);
        test::await(sources.auth.restore());
        FinanceStore &store = sources.ledger.load();
        AuthGateModel model;
        model.setSession(&sources.auth);
        model.setStore(&store);
        QCOMPARE(model.screen(), Screen::Shell);

        // Both spies start after the model has settled on Shell, so they count later changes
        // alone.
        QSignalSpy screens(&model, &AuthGateModel::screenChanged);
        QSignalSpy ledger(&store, &FinanceStore::changed);
        store.addTransaction(test::transaction("t1"));
        store.addWallet(QStringLiteral("Travel"), QStringLiteral("EUR"));
        store.setThemeMode(ThemeMode::dark);
        emit sources.auth.changed();
        // One signal for each of the three store edits, which shows that the model had changes to
        // ignore; the session's signal is not counted here.
        QCOMPARE(ledger.size(), 3);
        QVERIFY(screens.isEmpty());
    }

    void theFirstWalletReplacesTheSettingUpScreen()
    {
        Sources sources;
        test::storeSession(sources.secrets);
        test::await(sources.auth.restore());
        FinanceStore &store = sources.ledger.load();
        AuthGateModel model;
        model.setSession(&sources.auth);
        model.setStore(&store);
        QCOMPARE(model.screen(), Screen::SettingUp);

        QSignalSpy screens(&model, &AuthGateModel::screenChanged);
        store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"));
        // Compared without waiting: the model must follow the store within the addWallet call.
        QCOMPARE(model.screen(), Screen::Shell);
        QCOMPARE(screens.size(), 1);

        // The session ends: the sign-in page, however the ledger stands.
        sources.api.onSessionExpired();
        // Retried while events run, as the session may end after the call returns.
        QTRY_COMPARE(model.screen(), Screen::SignIn);
        // SettingUp to Shell, then Shell to SignIn: two changes, with no screen between.
        QCOMPARE(screens.size(), 2);
        QVERIFY(!model.isSignedIn());
    }
};

QTEST_MAIN(TestAuthGate)
#include "test_auth_gate.moc"
