#include "app_delegate.h"
#include "main_window.h"
#include "runtime_folder.h"
#include "single_instance.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>

#include <cstdio>

using namespace tallyn;

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tallyn"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tallyn"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tallyn"));

    const QStringList links = SingleInstance::linksIn(application.arguments().mid(1));
    const RuntimeFolder runtime = chooseRuntimeFolder(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (runtime.path.isEmpty()) {
        std::fprintf(stderr, "tallyn: %s\n", qPrintable(runtime.error));
        return 1;
    }
    SingleInstance instance(runtime.path);
    switch (instance.claim()) {
    case SingleInstance::Role::primary:
        break;
    case SingleInstance::Role::secondary:
        if (instance.forward(links))
            return 0;
        std::fprintf(stderr, "tallyn: %s\n", qPrintable(instance.errorString()));
        return 1;
    case SingleInstance::Role::failed:
        std::fprintf(stderr, "tallyn: %s\n", qPrintable(instance.errorString()));
        return 1;
    }

    AppDelegate delegate(application);
    MainWindow window(delegate, instance, links);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window.window(), [&window] { window.raise(); });
    if (const int failure = window.start(appLibraryPath()))
        return failure;
    return QGuiApplication::exec();
}
