#pragma once

// The test side of the end-to-end tests: tallyn-devserver --dev behind a
// relay that can hold answers back, and runs of tallyn_e2e_app, each its own
// process, one after the other over the test's one home and keyring.

#include "base/json/json.h"
#include "support/devserver_fixture.h"
#include "support/tcp_relay.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace tallyn::test {

class AppRuns {
public:
    AppRuns() = default;
    // The server with these options (a page size of its own, say).
    explicit AppRuns(DevServerFixture::Options options) : m_server(options) { }

    // Starts the server and the relay; false with `errorString()` when either fails.
    bool start();
    void stop();
    QString errorString() const { return m_error; }

    TcpRelay &relay() { return m_relay; }
    // The relay's address, as the runs reach the server.
    QString serverUrl() const { return m_relay.baseUrl(); }

    // Runs the scenario to its end; its standard output's "step" lines go
    // to `onStep` as they come and into `steps()` as "<scenario> <step>".
    // The run's exit status, -1 when it crashed or did not end in 2 minutes.
    int run(const QString &scenario, const std::function<void(const QByteArray &)> &onStep = {});
    const QStringList &steps() const { return m_steps; }

    // An account registered and verified with the code the development
    // server echoes, its session left in the keyring as a sign-in leaves it.
    // False when a step of it failed.
    bool signUpThroughTheApi(const QString &email, const QString &name, const QString &password);
    // A sign-in of an account that exists, its session left in the keyring
    // as a sign-in leaves it. False when it failed.
    bool signInThroughTheApi(const QString &email, const QString &password);
    // Posts one /sync request with the session that the keyring holds, as
    // another device of the account would; false when it failed.
    bool syncThroughTheApi(const JsonObject &body);

private:
    DevServerFixture m_server;
    TcpRelay m_relay;
    QStringList m_steps;
    QString m_error;
};

} // namespace tallyn::test
