#include "support/context_rig.h"

#include <QQuickItem>
#include <QtQml>

namespace {

using namespace tallyn;

// The run context of the settings views' tests, held as the interface's root
// holds the real one, with the levers the tests pull: the local account
// server and the way to it, the session, the ledger and the device's
// biometrics. Its clock stands at noon on Friday 7 March 2025.
class SettingsRig : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(tallyn::AppContext *appContext READ appContext CONSTANT)
    Q_PROPERTY(QObject *biometrics READ biometrics CONSTANT)

public:
    explicit SettingsRig(QQuickItem *parent = nullptr) : QQuickItem(parent) { }

    AppContext *appContext() { return &m_rig.context(); }
    QObject *biometrics() { return &m_rig.biometrics; }

    // Signs in to the local account server, registering first; the name is
    // "Ria". True once signed in and synced.
    Q_INVOKABLE bool signIn(const QString &email)
    {
        if (!m_rig.startServer())
            return false;
        m_rig.program->signIn(email, true);
        return signedIn();
    }
    // Cuts the way to the server (every call is offline), or restores it.
    Q_INVOKABLE void setOnline(bool online)
    {
        if (online) {
            m_rig.startServer();
            return;
        }
        m_rig.relay.setUpstreamPort(0);
        // Connections kept open from earlier calls would still reach the
        // server.
        m_rig.program->network.clearConnectionCache();
    }
    Q_INVOKABLE void holdAnswersTo(const QString &path) { m_rig.relay.holdAnswersTo(path.toUtf8()); }
    Q_INVOKABLE void releaseAnswers() { m_rig.relay.release(); }
    Q_INVOKABLE int heldAnswers() const { return m_rig.relay.heldAnswers(); }
    // The session ends as when the server refuses the refresh token.
    Q_INVOKABLE void expire() { m_rig.program->expire(); }
    Q_INVOKABLE bool signedIn() const { return m_rig.program->auth.status() == AuthStatus::signedIn; }
    Q_INVOKABLE QString displayName() const
    {
        const auto &user = m_rig.program->auth.user();
        return user ? user->displayName : QString();
    }
    Q_INVOKABLE void setBiometricsAvailable(bool available) { m_rig.biometrics.setAvailable(available); }
    Q_INVOKABLE QStringList biometricPrompts() const { return m_rig.biometrics.prompts(); }

    // A local change of the ledger that the server has not received: an
    // expense of 250.00 in the first wallet.
    Q_INVOKABLE void addExpense()
    {
        FinanceStore &store = *m_rig.program->store;
        const QList<Wallet> wallets = store.wallets();
        if (wallets.isEmpty())
            return;
        const QString id = QStringLiteral("00000000-0000-4000-8000-%1").arg(++m_added, 12, 10, QLatin1Char('0'));
        store.addTransaction(
            Transaction(id, wallets.first().id(), TransactionType::expense, 25000, wallets.first().currency(),
                QStringLiteral("food"), QStringLiteral("Cafe"), *Instant::parseIso(u"2025-03-06T12:30:00Z")));
    }
    // A wallet that arrived by sync in a currency outside the table.
    Q_INVOKABLE void addForeignWallet()
    {
        const Wallet wallet(QStringLiteral("00000000-0000-4000-8000-00000000c0fe"), QStringLiteral("Zurich"),
            QStringLiteral("CHF"), -3, 5, Instant::parseIso(u"2025-03-07T11:00:00Z"));
        m_rig.program->store->applyPull({wallet}, {}, {}, {}, std::nullopt);
    }
    Q_INVOKABLE int transactionCount() const { return int(m_rig.program->store->allTransactions().size()); }
    Q_INVOKABLE int walletCount() const { return int(m_rig.program->store->wallets().size()); }
    Q_INVOKABLE QString themeMode() const { return themeModeName(m_rig.program->store->themeMode()); }

private:
    test::ContextRig m_rig;
    int m_added = 0;
};

void registerSettingsRig()
{
    qmlRegisterType<SettingsRig>("TallynSettingsTest", 1, 0, "SettingsRig");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSettingsRig)

#include "settings_rig.moc"
