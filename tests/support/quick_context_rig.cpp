#include "core/instant.h"
#include "support/context_rig.h"

#include <QQuickItem>
#include <QtQml>

namespace {

using namespace tallyn;

// `ContextRig` for view tests: an item that holds a test run context as the
// interface's root holds the real one, so what the test places inside it
// finds the context from itself. Its clock stands at `now` (Friday 7 March
// 2025, noon, until set); the account server is offline until startServer().
class QuickContextRig : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(tallyn::AppContext *appContext READ appContext CONSTANT)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    // The addresses the links asked the platform to open, in order.
    Q_PROPERTY(QStringList openedUrls READ openedUrls)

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

    Q_INVOKABLE bool startServer() { return m_rig.startServer(); }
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
