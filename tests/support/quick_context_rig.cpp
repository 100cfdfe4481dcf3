#include "base/detached_task.h"
#include "base/instant.h"
#include "base/uuid.h"
#include "support/await_task.h"
#include "support/context_rig.h"

#include <QQuickItem>
#include <QtQml>

namespace {

using namespace tallyn;

// `ContextRig` for view tests: an item that holds a test run context as the
// interface's root holds the real one, so what the test places inside it
// finds the context from itself. Its clock stands at `now` (Friday 7 March
// 2025, noon, until set or advanced); the account server is offline until
// startServer(). `biometrics` answers the prompts.
class QuickContextRig : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(tallyn::AppContext *appContext READ appContext CONSTANT)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    // The addresses the links asked the platform to open, in order.
    Q_PROPERTY(QStringList openedUrls READ openedUrls)
    Q_PROPERTY(QObject *biometrics READ biometrics CONSTANT)

public:
    explicit QuickContextRig(QQuickItem *parent = nullptr) : QQuickItem(parent) { }

    AppContext *appContext() { return &m_rig.context(); }
    QDateTime now() const { return Instant::fromMicros(m_rig.clock.nowMicros()).toLocal(); }
    void setNow(const QDateTime &now)
    {
        m_rig.clock.set(now);
        emit nowChanged();
    }
    QStringList openedUrls() const
    {
        QStringList urls;
        for (const QUrl &url : m_rig.launcher.opened)
            urls.append(url.toString());
        return urls;
    }

    QObject *biometrics() { return &m_rig.biometrics; }

    Q_INVOKABLE bool startServer() { return m_rig.startServer(); }
    Q_INVOKABLE void setOnline(bool online) { m_rig.setOnline(online); }
    // Answers to requests whose path contains `path` wait until releaseAnswers().
    Q_INVOKABLE void holdAnswersTo(const QString &path) { m_rig.relay.holdAnswersTo(path.toUtf8()); }
    Q_INVOKABLE void releaseAnswers() { m_rig.relay.release(); }
    // Time passes: the clock moves on by that much, the time since boot too.
    Q_INVOKABLE void advanceClock(int msecs)
    {
        m_rig.clock.advanceMsecs(msecs);
        emit nowChanged();
    }
    Q_INVOKABLE void leave() { m_rig.leave(); }
    Q_INVOKABLE void comeBack() { m_rig.comeBack(); }

    // Signs in from the secure store, as a start with a stored session does
    // (with the app lock on when asked); the server is not asked.
    Q_INVOKABLE void restoreSession(bool appLock)
    {
        test::storeSession(m_rig.program->secrets, appLock);
        test::await(m_rig.program->auth.restore());
    }
    Q_INVOKABLE bool signedIn() const { return m_rig.program->auth.status() == AuthStatus::signedIn; }
    // A wallet in the ledger; its identifier.
    Q_INVOKABLE QString addWallet(const QString &name)
    {
        return m_rig.program->store->addWallet(name, QStringLiteral("INR")).id();
    }
    // A transaction of today in the wallet, which the server has not seen.
    Q_INVOKABLE void addTransaction(const QString &walletId)
    {
        m_rig.program->store->addTransaction(Transaction(newUuid(), walletId, TransactionType::expense, 25000,
            QStringLiteral("INR"), QStringLiteral("food"), QStringLiteral("Cafe"),
            Instant::fromMicros(m_rig.clock.nowMicros()), QString()));
    }
    // A sync cycle, not awaited.
    Q_INVOKABLE void syncNow() { startDetached(m_rig.program->sync.syncNow()); }
    // Wipes the ledger here, as after a sign-out; the next sync pulls the
    // account's records again.
    Q_INVOKABLE void wipeLedger() { m_rig.program->sync.resetLocal(); }
    Q_INVOKABLE bool hasPendingChanges() const { return m_rig.program->store->hasPendingChanges(); }
    Q_INVOKABLE int transactionCount() const { return int(m_rig.program->store->allTransactions().size()); }
    // Signs in to the local account server (registering first when asked);
    // true once signed in.
    Q_INVOKABLE bool signIn(const QString &email, bool create)
    {
        m_rig.program->signIn(email, create);
        return m_rig.program->auth.status() == AuthStatus::signedIn;
    }
    Q_INVOKABLE bool isSignedIn() const { return m_rig.program->auth.status() == AuthStatus::signedIn; }
    // The session ends as when the server refuses the refresh token.
    Q_INVOKABLE void expire() { m_rig.program->expire(); }
    // File panels that wait for the test's answer, and the user cancelling
    // the oldest of them; false when none waits.
    Q_INVOKABLE int heldPanels() const { return int(m_rig.fileSelector.held()); }
    Q_INVOKABLE bool cancelPanel()
    {
        return m_rig.fileSelector.answer(FileSelector::Answer {FileSelector::Answer::Kind::cancelled, {}});
    }

signals:
    void nowChanged();

private:
    test::ContextRig m_rig;
};

void registerContextRig()
{
    qmlRegisterType<QuickContextRig>("TallynTest", 1, 0, "ContextRig");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerContextRig)

#include "quick_context_rig.moc"
