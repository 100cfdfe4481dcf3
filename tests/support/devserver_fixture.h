#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tallyn::test {

// Runs tallyn-devserver on a free loopback port with a database in a
// temporary folder, for tests that need a real account server. Port 0 lets
// the server pick the port, so test processes can run side by side.
class DevServerFixture {
public:
    struct Options {
        // Echo e-mail codes as "devCode".
        bool dev = true;
        int accessTtlSeconds = 900;
        int pageSize = 500;
        // PEM files; when given, the server speaks HTTPS.
        QString tlsCertificate;
        QString tlsKey;
    };

    DevServerFixture();
    explicit DevServerFixture(Options options);
    ~DevServerFixture();
    DevServerFixture(const DevServerFixture &) = delete;
    DevServerFixture &operator=(const DevServerFixture &) = delete;

    // Starts the server and waits until it listens; false (with the reason
    // in errorString()) when it does not. After stop() it starts again on
    // the same database.
    bool start();
    // Ends the server (SIGTERM, then SIGKILL if it lingers).
    void stop();

    bool isRunning() const;
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>/api/v1" (https with TLS)
    QString baseUrl() const;
    QString databasePath() const;
    QString errorString() const { return m_error; }

    // The server program, for tests of its command line.
    static QString programPath();

private:
    Options m_options;
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace tallyn::test
