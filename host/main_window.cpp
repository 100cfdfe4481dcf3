#include "main_window.h"

#include "generated_plugin_registrant.h"
#include "platform/host_context.h"
#include "platform/linux/linux_method_channels.h"
#include "platform/window_control.h"
#include "ui/window/window_end.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>

namespace tallyn {

MainWindow::MainWindow(AppDelegate &delegate, SingleInstance &instance, const QStringList &initialLinks)
    : m_engine(std::make_unique<QQmlEngine>()), m_window(std::make_unique<QQuickWindow>())
{
    m_engine->setIncubationController(m_window->incubationController());
    // The channels between the library and the host come with the engine,
    // before any service.
    m_services.add<MethodChannels>(std::make_unique<LinuxMethodChannels>());
    RegisterGeneratedPlugins(m_services, {*m_engine, *m_window, delegate, instance, initialLinks});
    // Closing, by its button or as the application quits (a signal
    // included), is the window's last moment on screen: its content ends
    // there, while one more frame can still be drawn.
    endContentOnClose(*m_window);
}

MainWindow::~MainWindow()
{
    // Whatever the window did not end on closing (a start that failed
    // before it showed) ends here.
    endWindow(m_window);
    m_engine.reset();
}

int MainWindow::start(const QString &libraryPath)
{
    if (!QFileInfo::exists(libraryPath)) {
        std::fprintf(stderr, "tallyn: the application library is missing: %s\n", qPrintable(libraryPath));
        return 2;
    }
    m_library = std::make_unique<QLibrary>(libraryPath);
    // The library's QML types register themselves when it loads and stay
    // registered: it is never unloaded.
    m_library->setLoadHints(QLibrary::PreventUnloadHint);
    if (!m_library->load()) {
        std::fprintf(
            stderr, "tallyn: the application library cannot be loaded: %s\n", qPrintable(m_library->errorString()));
        return 2;
    }
    const auto entry = reinterpret_cast<AppEntry>(m_library->resolve(appEntrySymbol));
    if (!entry) {
        std::fprintf(
            stderr, "tallyn: the application library has no entry %s: %s\n", appEntrySymbol, qPrintable(libraryPath));
        return 2;
    }
    const HostContext context {m_engine.get(), m_window.get(), &m_services};
    return entry(&context);
}

void MainWindow::raise()
{
    WindowControl *control = m_services.find<WindowControl>();
    if (!control)
        return;
    if (control->isMinimized())
        control->restore();
    control->show();
    control->focus();
}

QString appLibraryPath()
{
    return QDir::cleanPath(
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromUtf8(TALLYN_APP_LIBRARY_FROM_PROGRAM));
}

} // namespace tallyn
