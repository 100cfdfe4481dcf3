// A stand-in for the desktop's keyring prompter on a private session bus:
// it owns the name that GNOME Keyring calls to show its dialogs ("Choose
// password for new keyring", "Unlock Login Keyring") and answers each
// dialog without showing anything. "cancel" answers Cancel, after
// CANCEL_AFTER_MS milliseconds (0 when not given), as a user would; "hold"
// leaves every dialog open. Each dialog is appended to the log file as a
// line "prompt" and its message, each Cancel as a line "cancel".
//
// keyring_prompter cancel|hold LOG_FILE [CANCEL_AFTER_MS]
// Prints "ready" once it owns the name.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

const QString prompterName = QStringLiteral("org.gnome.keyring.SystemPrompter");
const QString prompterPath = QStringLiteral("/org/gnome/keyring/Prompter");
const QString callbackInterface = QStringLiteral("org.gnome.keyring.internal.Prompter.Callback");

// The prompter's side of the protocol: the keyring begins a prompt with a
// callback object of its own, asks for one dialog or more ("password",
// "confirm") and stops. Every answer goes to the callback: "PromptReady"
// with the reply ("" for ready, "yes", "no" for Cancel), changed properties
// and the secret exchange, which a cancelled dialog leaves empty; and
// "PromptDone" once stopped.
class Prompter : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.keyring.internal.Prompter")

public:
    Prompter(std::optional<int> cancelAfter, QString logPath)
        : m_cancelAfter(cancelAfter), m_logPath(std::move(logPath))
    {
    }

public slots:
    void BeginPrompting(const QDBusObjectPath &callback)
    {
        callBack(callback, QStringLiteral("PromptReady"), {QString(), QVariantMap(), QString()}, 0);
    }

    void PerformPrompt(
        const QDBusObjectPath &callback, const QString &type, const QVariantMap &properties, const QString &exchange)
    {
        Q_UNUSED(type)
        Q_UNUSED(exchange)
        log(QStringLiteral("prompt ") + properties.value(QStringLiteral("message")).toString());
        if (m_cancelAfter)
            callBack(callback, QStringLiteral("PromptReady"), {QStringLiteral("no"), QVariantMap(), QString()},
                *m_cancelAfter, QStringLiteral("cancel"));
    }

    void StopPrompting(const QDBusObjectPath &callback) { callBack(callback, QStringLiteral("PromptDone"), {}, 0); }

private:
    void log(const QString &line)
    {
        QFile file(m_logPath);
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write((line + u'\n').toUtf8());
    }

    // Calls the keyring back once this call has been answered, after `after`
    // milliseconds; logs `done` when it does.
    void callBack(const QDBusObjectPath &callback, const QString &method, const QVariantList &arguments, int after,
        const QString &done = QString())
    {
        QDBusMessage call
            = QDBusMessage::createMethodCall(message().service(), callback.path(), callbackInterface, method);
        call.setArguments(arguments);
        QTimer::singleShot(after, this, [this, call, done] {
            QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
            if (!done.isEmpty())
                log(done);
        });
    }

    std::optional<int> m_cancelAfter;
    QString m_logPath;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool cancels = arguments.size() >= 3 && arguments[1] == u"cancel" && arguments.size() <= 4;
    const bool holds = arguments.size() == 3 && arguments[1] == u"hold";
    if (!cancels && !holds) {
        std::fputs("usage: keyring_prompter cancel|hold LOG_FILE [CANCEL_AFTER_MS]\n", stderr);
        return 2;
    }
    std::optional<int> cancelAfter;
    if (cancels)
        cancelAfter = arguments.size() == 4 ? arguments[3].toInt() : 0;
    Prompter prompter(cancelAfter, arguments[2]);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(prompterPath, &prompter, QDBusConnection::ExportAllSlots)
        || !bus.registerService(prompterName)) {
        std::fprintf(stderr, "keyring_prompter: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}

#include "keyring_prompter.moc"
