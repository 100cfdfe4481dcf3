#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace tallyn {

// One running program per user. The first launch holds a lock file and
// listens on a socket that only its user can open, both in a folder of the
// user's own (see runtime_folder.h); a later launch sends its links there and
// ends, and the running program delivers them and raises its window. A
// connection from another user is closed unheard.
//
// Message: one link per line, then an empty line; the answer is "ok".
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role { primary, secondary, failed };

    // `folder` is an absolute path to a folder of the user's own (0700); a
    // relative one makes claim() fail.
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening when no other program runs;
    // otherwise this launch is the secondary one.
    Role claim();

    // From a secondary launch: hands the links to the running program and
    // waits for its answer. False when it did not answer in time.
    bool forward(const QStringList &links, int timeoutMs = 5000);

    QString errorString() const { return m_error; }

    // The arguments that are links to this program ("tallyn:" scheme), in order.
    static QStringList linksIn(const QStringList &arguments);

signals:
    // A later launch asked for the window (with or without links); its links
    // follow, each once.
    void activationRequested();
    void linkReceived(const QString &link);

private:
    void onConnection();

    QString m_folder;
    QString m_socketPath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QString m_error;
};

} // namespace tallyn
