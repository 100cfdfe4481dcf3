#include "app_delegate.h"
#include "command_line.h"
#include "main_window.h"
#include "platform_theme_choice.h"
#include "quit_signals.h"
#include "renderer_choice.h"
#include "runtime_folder.h"
#include "single_instance.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>

#include <cstdio>

using namespace tallyn;

int main(int argc, char **argv)
{
    // Help and version need no display and leave a running program alone.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = parseCommandLine(arguments);
    if (line.action != CommandLine::Action::run) {
        const QString text = line.action == CommandLine::Action::help ? helpText() : versionText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }

    quietenMissingRuntimeDirWarning();
    // The desktop's own open and save panels, where Qt would otherwise show
    // its built-in one: read when the application object is made.
    chooseFileChooserTheme();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tallyn"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tallyn"));
    QGuiApplication::setApplicationVersion(programVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("tallyn"));

    // XDG_RUNTIME_DIR is read as it is: Qt's own answer warns when it is
    // unset (ssh, sudo) and then names a shared folder, which the program
    // would not use anyway.
    const RuntimeFolder runtime = chooseRuntimeFolder(
        qEnvironmentVariable("XDG_RUNTIME_DIR"), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (runtime.path.isEmpty()) {
        std::fprintf(stderr, "tallyn: %s\n", qPrintable(runtime.error));
        return 1;
    }
    SingleInstance instance(runtime.path);
    switch (instance.claim()) {
    case SingleInstance::Role::primary:
        break;
    case SingleInstance::Role::secondary:
        if (instance.forward(line.links))
            return 0;
        std::fprintf(stderr, "tallyn: %s\n", qPrintable(instance.errorString()));
        return 1;
    case SingleInstance::Role::failed:
        std::fprintf(stderr, "tallyn: %s\n", qPrintable(instance.errorString()));
        return 1;
    }

    // Only the first launch draws, so only it pays for the probe.
    chooseRenderer();
    // A signal ends the program as closing its window does.
    const QuitSignals quitSignals;
    AppDelegate delegate(application);
    MainWindow window(delegate, instance, line.links);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window.window(), [&window] { window.raise(); });
    if (const int failure = window.start(appLibraryPath()))
        return failure;
    return QGuiApplication::exec();
}
