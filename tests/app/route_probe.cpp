#include "base/detached_task.h"
#include "ui/navigation/navigator.h"

#include <QObject>
#include <QtQml>

#include <qcorosignal.h>

namespace {

using namespace tallyn;

// `RouteProbe` for the navigator's view tests: a screen's controller that
// starts an action, awaits the test's release() and then checks, as a
// controller must after every await, whether its screen is still open.
class RouteProbe : public QObject {
    Q_OBJECT
    // "" while waiting, then "open" or "closed".
    Q_PROPERTY(QString outcome READ outcome NOTIFY outcomeChanged)

public:
    QString outcome() const { return m_outcome; }

    Q_INVOKABLE void watch(QObject *screen)
    {
        m_outcome.clear();
        startDetached(run(screen));
    }
    Q_INVOKABLE void release() { emit released(); }

signals:
    void released();
    void outcomeChanged();

private:
    QCoro::Task<> run(QObject *screen)
    {
        const RouteGuard guard(screen);
        co_await qCoro(this, &RouteProbe::released);
        m_outcome = guard.isOpen() ? QStringLiteral("open") : QStringLiteral("closed");
        emit outcomeChanged();
    }

    QString m_outcome;
};

void registerRouteProbe()
{
    qmlRegisterType<RouteProbe>("TallynTest", 1, 0, "RouteProbe");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerRouteProbe)

#include "route_probe.moc"
