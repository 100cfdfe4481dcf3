/*
 * Runs FprintdBiometrics against a stub fingerprint daemon in the same process, which talks over
 * its own connection to the session bus. The stub's manager and reader append their incoming calls
 * as text to one shared list, and the tests compare that list with the exact sequence expected. A
 * test first scripts the stub, then calls startDaemon to put it on the bus, and only then makes
 * the client and awaits its answer. Most checks look at both the answer and the state the reader
 * is left in, since a reader that stays claimed would block the next confirmation.
 */
#include "platform/linux/fprintd_biometrics.h"
#include "support/await_task.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using namespace tallyn;

namespace {

const QString fprintService = QStringLiteral("net.reactivated.Fprint");
const QString managerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
const QString devicePath = QStringLiteral("/net/reactivated/Fprint/Device/0");
// Qt's name for the stub's connection, not a name on the bus. connectToBus and disconnectFromBus
// must get the same one for the crash case to close the right connection.
const QString daemonConnection = QStringLiteral("stub-fprintd");

QString fprintError(const char *name)
{
    return QStringLiteral("net.reactivated.Fprint.Error.") + QLatin1String(name);
}

// The quotes keep an empty argument visible in the log: a claim with an empty user reads
// Claim("").
QString quoted(const QString &argument)
{
    return u'"' + argument + u'"';
}

// Runs a confirmation without waiting for it; its answer lands in `answer`.
QCoro::Task<> collect(QCoro::Task<bool> confirmation, std::optional<bool> *answer)
{
    *answer = co_await std::move(confirmation);
}

} // namespace

// The stub daemon's manager: one default reader, or none.
class StubFprintManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Manager")

public:
    explicit StubFprintManager(QStringList &calls) : m_calls(calls) { }

    bool hasReader = true;

public slots:
    QDBusObjectPath GetDefaultDevice()
    {
        m_calls.append(QStringLiteral("GetDefaultDevice()"));
        if (!hasReader) {
            sendErrorReply(fprintError("NoSuchDevice"), QStringLiteral("No devices available"));
            // Qt D-Bus ignores the return value once an error reply has been sent, so this empty
            // path never reaches the client.
            return {};
        }
        return QDBusObjectPath(devicePath);
    }

private:
    QStringList &m_calls;
};

// The stub daemon's reader. It keeps fprintd's rules (verify only while
// claimed, stop only while verifying, no claim over another's) and, once
// verification starts, reports the scripted scans, the last one as final.
class StubFprintDevice : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Device")

public:
    explicit StubFprintDevice(QStringList &calls) : m_calls(calls) { }

    // When empty, ListEnrolledFingers answers with an error instead of an empty list.
    QStringList enrolled;
    // Results to report, in order. When empty, verification starts and stays open with no report,
    // which the cancel tests need.
    QStringList scans;
    // Report the scans before VerifyStart answers rather than after.
    bool scansBeforeAnswer = false;
    // Run once verification has started, in place of reporting the scans.
    std::function<void()> leaveBus;
    // A method that answers with an error.
    QString refused;
    // Run as each method call arrives, before it is answered.
    std::function<void(const QString &method)> onCall;
    // Only a flag, with no record of who holds the claim. A test sets it beforehand to play
    // another program that has the reader.
    bool claimed = false;
    bool verifying = false;

public slots:
    void Claim(const QString &user)
    {
        // Recorded before the state is looked at, so refused and failing calls show up in the log
        // too.
        if (!record(QStringLiteral("Claim"), quoted(user)))
            return;
        if (claimed) {
            sendErrorReply(fprintError("AlreadyInUse"), QStringLiteral("Device was already claimed"));
            return;
        }
        claimed = true;
    }

    void Release()
    {
        if (!record(QStringLiteral("Release"), QString()))
            return;
        if (!claimed) {
            sendErrorReply(fprintError("ClaimDevice"), QStringLiteral("Device was not claimed before use"));
            return;
        }
        claimed = false;
        // Releasing ends a running verification as well, so a skipped VerifyStop shows in the call
        // log and not in this flag.
        verifying = false;
    }

    QStringList ListEnrolledFingers(const QString &user)
    {
        if (!record(QStringLiteral("ListEnrolledFingers"), quoted(user)))
            return {};
        if (enrolled.isEmpty())
            sendErrorReply(fprintError("NoEnrolledPrints"), QStringLiteral("Failed to discover prints"));
        return enrolled;
    }

    void VerifyStart(const QString &finger)
    {
        if (!record(QStringLiteral("VerifyStart"), quoted(finger)))
            return;
        // Both cases get the same error: no claim yet, or a verification already running.
        if (!claimed || verifying) {
            sendErrorReply(fprintError("ClaimDevice"), QStringLiteral("Device was not claimed before use"));
            return;
        }
        verifying = true;
        // The 20 ms timers let this slot return, and its answer go out, before anything else
        // happens. Calling reportScans directly sends the signals first, because the reply leaves
        // only when the slot returns. With the device as context, a pending timer dies with it.
        if (leaveBus)
            QTimer::singleShot(20, this, leaveBus);
        else if (scansBeforeAnswer)
            reportScans();
        else
            QTimer::singleShot(20, this, &StubFprintDevice::reportScans);
    }

    // A final scan does not clear `verifying`; the client has to call this, or Release, even after
    // a match.
    void VerifyStop()
    {
        if (!record(QStringLiteral("VerifyStop"), QString()))
            return;
        if (!verifying) {
            sendErrorReply(fprintError("NoActionInProgress"), QStringLiteral("No verification in progress"));
            return;
        }
        verifying = false;
    }

signals:
    void VerifyStatus(const QString &result, bool done);

private:
    QStringList &m_calls;

    // Logs the call; false when the test has it refused.
    bool record(const QString &method, const QString &argument)
    {
        m_calls.append(method + u'(' + argument + u')');
        // Runs after the call is logged and before it is answered, so a cancel made from here
        // reaches the client while it still waits for this very reply.
        if (onCall)
            onCall(method);
        if (method != refused)
            return true;
        sendErrorReply(fprintError("Internal"), QStringLiteral("Refused by the test"));
        return false;
    }

    void reportScans()
    {
        // Scans of retry then match go out as (retry, false) and (match, true).
        for (qsizetype i = 0; i < scans.size(); ++i)
            emit VerifyStatus(scans.at(i), i == scans.size() - 1);
    }
};

class TestFprintdBiometrics : public QObject {
    Q_OBJECT

private:
    // The daemon's own connection to the test's private session bus.
    QDBusConnection m_daemonBus {QString()};
    // The stubs hold references to this list, so it is declared before them and outlives them.
    QStringList m_calls;
    std::unique_ptr<StubFprintManager> m_manager;
    std::unique_ptr<StubFprintDevice> m_device;

    // Registers the objects before the service name, so whoever sees the name appear finds both in
    // place. The chain stops at the first registration that fails.
    bool startDaemon()
    {
        // The connection is kept from test to test. It is opened on first use and again after a
        // test has dropped it.
        if (!m_daemonBus.isConnected())
            m_daemonBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, daemonConnection);
        const auto exported = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals;
        return m_daemonBus.registerObject(managerPath, m_manager.get(), exported)
            && m_daemonBus.registerObject(devicePath, m_device.get(), exported)
            && m_daemonBus.registerService(fprintService);
    }

    // The calls expected of a confirmation that claims the reader: six entries with VerifyStop,
    // five without it, when verification never started. Tests cut shorter runs from the front, so
    // mid(0, 3) ends with Claim.
    static QStringList verification(bool stopped)
    {
        QStringList calls {QStringLiteral("GetDefaultDevice()"), QStringLiteral(R"(ListEnrolledFingers(""))"),
            QStringLiteral(R"(Claim(""))"), QStringLiteral(R"(VerifyStart("any"))")};
        if (stopped)
            calls.append(QStringLiteral("VerifyStop()"));
        calls.append(QStringLiteral("Release()"));
        return calls;
    }

private slots:
    // Qt Test runs this before each data row, so no script or flag carries over. Nothing is on the
    // bus until the test calls startDaemon.
    void init()
    {
        m_calls.clear();
        m_manager = std::make_unique<StubFprintManager>(m_calls);
        m_device = std::make_unique<StubFprintDevice>(m_calls);
        m_device->enrolled = QStringList {QStringLiteral("right-index-finger")};
    }

    void cleanup()
    {
        // Not connected when no test has started the daemon yet, or when the test closed the
        // connection itself. Otherwise the name and objects leave the bus before the stubs are
        // destroyed.
        if (m_daemonBus.isConnected()) {
            m_daemonBus.unregisterService(fprintService);
            m_daemonBus.unregisterObject(managerPath);
            m_daemonBus.unregisterObject(devicePath);
        }
        m_device.reset();
        m_manager.reset();
    }

    void unavailableWithoutDaemon()
    {
        FprintdBiometrics biometrics(QDBusConnection::sessionBus());
        QVERIFY(!test::await(biometrics.isAvailable()));
        QVERIFY(!test::await(biometrics.authenticate(QStringLiteral("Unlock Tallyn"))));
    }

    void availability_data()
    {
        QTest::addColumn<bool>("hasReader");
        QTest::addColumn<QStringList>("enrolled");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QStringList>("calls");
        const QStringList listed {QStringLiteral("GetDefaultDevice()"), QStringLiteral(R"(ListEnrolledFingers(""))")};
        QTest::newRow("enrolled fingers") << true << QStringList {QStringLiteral("left-thumb")} << true << listed;
        QTest::newRow("none enrolled") << true << QStringList() << false << listed;
        // A finger is enrolled here, yet the expected calls end at GetDefaultDevice: without a
        // reader there is nothing to ask about fingers.
        QTest::newRow("no reader") << false << QStringList {QStringLiteral("left-thumb")} << false
                                   << QStringList {QStringLiteral("GetDefaultDevice()")};
    }
    void availability()
    {
        QFETCH(bool, hasReader);
        QFETCH(QStringList, enrolled);
        QFETCH(bool, available);
        QFETCH(QStringList, calls);
        m_manager->hasReader = hasReader;
        m_device->enrolled = enrolled;
        QVERIFY(startDaemon());
        FprintdBiometrics biometrics(QDBusConnection::sessionBus());

        QCOMPARE(test::await(biometrics.isAvailable()), available);
        // Asking never takes the reader.
        QCOMPARE(m_calls, calls);
        if (available)
            return;

        // Unavailable: no confirmation, and the reader is never claimed.
        m_calls.clear();
        // authenticate must give up after the same queries as isAvailable, hence the same expected
        // calls.
        QVERIFY(!test::await(biometrics.authenticate(QStringLiteral("Unlock Tallyn"))));
        QCOMPARE(m_calls, calls);
    }

    void authenticate_data()
    {
        QTest::addColumn<QStringList>("scans");
        QTest::addColumn<bool>("scansBeforeAnswer");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("match") << QStringList {QStringLiteral("verify-match")} << false << true;
        QTest::newRow("no match") << QStringList {QStringLiteral("verify-no-match")} << false << false;
        QTest::newRow("retry, then match")
            << QStringList {QStringLiteral("verify-retry-scan"), QStringLiteral("verify-match")} << false << true;
        QTest::newRow("too short, then no match")
            << QStringList {QStringLiteral("verify-swipe-too-short"), QStringLiteral("verify-no-match")} << false
            << false;
        QTest::newRow("reader unplugged") << QStringList {QStringLiteral("verify-disconnected")} << false << false;
        // The match is sent ahead of the reply to VerifyStart, so a client that began to listen
        // only after that reply would miss it.
        QTest::newRow("match before VerifyStart answers")
            << QStringList {QStringLiteral("verify-match")} << true << true;
    }
    void authenticate()
    {
        QFETCH(QStringList, scans);
        QFETCH(bool, scansBeforeAnswer);
        QFETCH(bool, confirmed);
        m_device->scans = scans;
        m_device->scansBeforeAnswer = scansBeforeAnswer;
        QVERIFY(startDaemon());
        FprintdBiometrics biometrics(QDBusConnection::sessionBus());

        QCOMPARE(test::await(biometrics.authenticate(QStringLiteral("Sign in to Tallyn"))), confirmed);
        // Compared without further waiting: VerifyStop and Release must have arrived by the time
        // the answer is given, for a failed or disconnected scan as much as for a match.
        QCOMPARE(m_calls, verification(true));
        QVERIFY(!m_device->verifying);
        QVERIFY(!m_device->claimed);

        // The reader is free again for the next confirmation.
        m_calls.clear();
        m_device->scans = QStringList {QStringLiteral("verify-match")};
        QVERIFY(test::await(biometrics.authenticate(QStringLiteral("Unlock Tallyn"))));
        QCOMPARE(m_calls, verification(true));
    }

    void refusedByTheReader_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("claimedElsewhere");
        QTest::addColumn<QStringList>("calls");
        const QStringList untilClaim = verification(false).mid(0, 3);
        // Nothing is refused by name in this row; the preset claim alone makes Claim fail.
        QTest::newRow("claimed by another program") << QString() << true << untilClaim;
        QTest::newRow("claim fails") << QStringLiteral("Claim") << false << untilClaim;
        QTest::newRow("verification does not start") << QStringLiteral("VerifyStart") << false << verification(false);
    }
    void refusedByTheReader()
    {
        QFETCH(QString, refused);
        QFETCH(bool, claimedElsewhere);
        QFETCH(QStringList, calls);
        m_device->refused = refused;
        m_device->claimed = claimedElsewhere;
        // A match is ready, so a client that carried on past the refusal could wrongly confirm.
        m_device->scans = QStringList {QStringLiteral("verify-match")};
        QVERIFY(startDaemon());
        FprintdBiometrics biometrics(QDBusConnection::sessionBus());

        QVERIFY(!test::await(biometrics.authenticate(QStringLiteral("Unlock Tallyn"))));
        // A claim that failed is not released; one that held is.
        QCOMPARE(m_calls, calls);
        // The preset claim must survive, since it belongs to someone else; in the other rows the
        // reader must end up free.
        QCOMPARE(m_device->claimed, claimedElsewhere);
    }

    void cancelStopsTheConfirmationAndFreesTheReader_data()
    {
        QTest::addColumn<QString>("cancelAt");
        QTest::addColumn<QStringList>("calls");
        const QStringList stopped = verification(true);
        QTest::newRow("while the fingers are listed") << QStringLiteral("ListEnrolledFingers") << stopped.mid(0, 2);
        // The claim is already on its way when the cancel comes and still succeeds, so Release
        // must follow, with no VerifyStart between them.
        QTest::newRow("while the reader is claimed")
            << QStringLiteral("Claim") << (stopped.mid(0, 3) << QStringLiteral("Release()"));
        QTest::newRow("while verification starts") << QStringLiteral("VerifyStart") << stopped;
        // No method name is given, so the hook never cancels; the test body does it once
        // verification runs.
        QTest::newRow("mid-scan") << QString() << stopped;
    }
    void cancelStopsTheConfirmationAndFreesTheReader()
    {
        QFETCH(QString, cancelAt);
        QFETCH(QStringList, calls);
        // The reader waits for a finger that never comes.
        m_device->scans.clear();
        QVERIFY(startDaemon());
        FprintdBiometrics biometrics(QDBusConnection::sessionBus());
        // Nothing runs yet: nothing to stop, and the next confirmation is not
        // cancelled ahead.
        biometrics.cancel();
        // The hook holds a reference to `biometrics`, which is why it is cleared before the second
        // confirmation.
        m_device->onCall = [&biometrics, cancelAt](const QString &method) {
            if (method == cancelAt)
                biometrics.cancel();
        };

        std::optional<bool> confirmed;
        // The task starts at once and is not awaited, which leaves the test free to cancel it.
        // `confirmed` stays empty until the answer comes.
        collect(biometrics.authenticate(QStringLiteral("Unlock Tallyn")), &confirmed);
        if (cancelAt.isEmpty()) {
            // Keeps the event loop running until VerifyStart has reached the stub; cancelling
            // sooner would test an earlier stage.
            QTRY_VERIFY(m_device->verifying);
            QVERIFY(!confirmed);
            biometrics.cancel();
        }
        QTRY_VERIFY(confirmed);
        // A cancel ends as a plain "not confirmed", not as an exception.
        QVERIFY(!*confirmed);
        QCOMPARE(m_calls, calls);
        QVERIFY(!m_device->verifying);
        QVERIFY(!m_device->claimed);

        // The reader is free for the next confirmation.
        m_device->onCall = nullptr;
        m_calls.clear();
        m_device->scans = QStringList {QStringLiteral("verify-match")};
        QVERIFY(test::await(biometrics.authenticate(QStringLiteral("Unlock Tallyn"))));
        QCOMPARE(m_calls, verification(true));
    }

    void daemonLeavesWhileVerifying_data()
    {
        QTest::addColumn<bool>("restarts");
        QTest::newRow("restarted") << true;
        QTest::newRow("crashed") << false;
    }
    void daemonLeavesWhileVerifying()
    {
        QFETCH(bool, restarts);
        QVERIFY(startDaemon());
        // Takes the place of the scans, 20 ms after VerifyStart, so no result is ever reported and
        // the confirmation has to end without one.
        m_device->leaveBus = [this, restarts] {
            if (restarts) {
                // A new daemon owns the name at once; it knows of no claim.
                m_daemonBus.unregisterService(fprintService);
                // The same connection takes the name back, so a stray VerifyStop or Release would
                // still reach the stub and appear in the log.
                m_daemonBus.registerService(fprintService);
                return;
            }
            // The member is a shared handle, so it is let go before the connection is closed by
            // name. Being unconnected, it also makes cleanup skip its work and the next
            // startDaemon connect again.
            m_daemonBus = QDBusConnection(QString());
            QDBusConnection::disconnectFromBus(daemonConnection);
        };
        FprintdBiometrics biometrics(QDBusConnection::sessionBus());

        QVERIFY(!test::await(biometrics.authenticate(QStringLiteral("Unlock Tallyn"))));
        // Neither VerifyStop nor Release goes to whoever owns the name now.
        QCOMPARE(m_calls, verification(false).mid(0, 4));
    }
};

QTEST_GUILESS_MAIN(TestFprintdBiometrics)
#include "test_fprintd_biometrics.moc"
