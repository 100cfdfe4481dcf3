// A stand-in for the desktop portal's file chooser (org.freedesktop.portal.
// FileChooser on the session bus), as a desktop's xdg-desktop-portal offers
// it. It answers every request at once as a user who accepts would: a save
// with the suggested name in TALLYN_PORTAL_FOLDER, an open with the file
// "picked.png" there (which tests/host/with_file_chooser_portal.sh makes). It notes each request (method, current_name,
// current_folder, tab-separated) as a line of TALLYN_PORTAL_LOG, and prints
// "ready" once it owns its name.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

class FileChooser : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
    Q_PROPERTY(uint version READ version)

public:
    explicit FileChooser(QObject *parent) : QDBusAbstractAdaptor(parent) { }

    uint version() const { return 3; }

public slots:
    QDBusObjectPath SaveFile(const QString &, const QString &, const QVariantMap &options)
    {
        return answer(QStringLiteral("SaveFile"), options, options.value(QStringLiteral("current_name")).toString());
    }
    QDBusObjectPath OpenFile(const QString &, const QString &, const QVariantMap &options)
    {
        return answer(QStringLiteral("OpenFile"), options, QStringLiteral("picked.png"));
    }

private:
    QDBusObjectPath answer(const QString &method, const QVariantMap &options, const QString &name)
    {
        QByteArray folder = options.value(QStringLiteral("current_folder")).toByteArray();
        if (folder.endsWith('\0'))
            folder.chop(1);
        QFile log(qEnvironmentVariable("TALLYN_PORTAL_LOG"));
        if (log.open(QIODevice::Append)) {
            log.write(QStringList {
                          method, options.value(QStringLiteral("current_name")).toString(), QString::fromUtf8(folder)}
                          .join(u'\t')
                          .toUtf8()
                + '\n');
        }
        const QString request
            = QStringLiteral("/org/freedesktop/portal/desktop/request/stand_in/r%1").arg(++m_requests);
        const QString chosen = QDir(qEnvironmentVariable("TALLYN_PORTAL_FOLDER")).filePath(name);
        // The answer comes as a signal on the request. Qt listens for it only
        // once the call has returned, which a user's choice always outlasts;
        // here it is sent again and again, a tenth of a second apart, for ten
        // seconds: a panel that has answered is gone and hears no more.
        QDBusMessage response = QDBusMessage::createSignal(
            request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        QVariantMap results;
        results.insert(QStringLiteral("uris"), QStringList {QUrl::fromLocalFile(chosen).toString()});
        response << 0u << results;
        auto *repeat = new QTimer(this);
        repeat->setInterval(100);
        connect(repeat, &QTimer::timeout, this, [repeat, response, count = 0]() mutable {
            QDBusConnection::sessionBus().send(response);
            if (++count == 100)
                repeat->deleteLater();
        });
        repeat->start();
        return QDBusObjectPath(request);
    }

    int m_requests = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QObject portal;
    new FileChooser(&portal);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal, QDBusConnection::ExportAdaptors)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fputs("file_chooser_portal: could not take the portal's name\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "file_chooser_portal.moc"
