// A stand-in for the desktop's keyring prompter on a private session bus:
// it owns the name that GNOME Keyring calls to show its dialogs ("Choose
// password for new keyring", "Unlock Login Keyring") and answers each
// dialog without showing anything. "cancel" answers Cancel, after
// CANCEL_AFTER_MS milliseconds (0 when not given), as a user would; "hold"
// leaves every dialog open until a line "cancel" comes on the standard
// input, which answers the dialogs open then with Cancel. Each dialog is
// appended to the log file as a line "prompt" and its message, each Cancel
// as a line "cancel".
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
#include <QList>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <utility>

#include <unistd.h>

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

    // Answers the dialogs held open with Cancel.
    void cancelOpen()
    {
        for (const auto &[service, callback] : std::exchange(m_open, {}))
            cancel(service, callback, 0);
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
            cancel(message().service(), callback, *m_cancelAfter);
        else
            m_open.append({message().service(), callback});
    }

    void StopPrompting(const QDBusObjectPath &callback)
    {
        m_open.removeIf([&callback](const auto &open) { return open.second == callback; });
        callBack(callback, QStringLiteral("PromptDone"), {}, 0);
    }

private:
    void log(const QString &line)
    {
        QFile file(m_logPath);
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write((line + u'\n').toUtf8());
    }

    void cancel(const QString &service, const QDBusObjectPath &callback, int after)
    {
        callBack(service, callback, QStringLiteral("PromptReady"), {QStringLiteral("no"), QVariantMap(), QString()},
            after, QStringLiteral("cancel"));
    }

    void callBack(const QDBusObjectPath &callback, const QString &method, const QVariantList &arguments, int after)
    {
        callBack(message().service(), callback, method, arguments, after);
    }

    // Calls the keyring back once this call has been answered, after `after`
    // milliseconds; logs `done` when it does.
    void callBack(const QString &service, const QDBusObjectPath &callback, const QString &method,
        const QVariantList &arguments, int after, const QString &done = QString())
    {
        QDBusMessage call = QDBusMessage::createMethodCall(service, callback.path(), callbackInterface, method);
        call.setArguments(arguments);
        QTimer::singleShot(after, this, [this, call, done] {
            QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
            if (!done.isEmpty())
                log(done);
        });
    }

    std::optional<int> m_cancelAfter;
    QString m_logPath;
    // The dialogs held open: the keyring's name on the bus and its callback.
    QList<std::pair<QString, QDBusObjectPath>> m_open;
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
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &prompter, [&prompter, &input] {
        char line[64];
        const ssize_t read = ::read(STDIN_FILENO, line, sizeof line);
        if (read <= 0)
            input.setEnabled(false);
        else if (QByteArray(line, int(read)).contains("cancel"))
            prompter.cancelOpen();
    });
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}

#include "keyring_prompter.moc"
