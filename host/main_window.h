#pragma once

#include "platform/service_registry.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLibrary;
class QQmlEngine;
class QQuickWindow;

namespace tallyn {

class AppDelegate;
class SingleInstance;

// The main window: the QML engine, the window its content goes into, and the
// platform services the application library is started with.
class MainWindow {
public:
    MainWindow(AppDelegate &delegate, SingleInstance &instance, const QStringList &initialLinks);
    ~MainWindow();
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    QQuickWindow &window() const { return *m_window; }
    QQmlEngine &engine() const { return *m_engine; }
    ServiceRegistry &services() { return m_services; }

    // Loads the application library from `libraryPath` (absolute) and runs
    // its entry. Returns 0 once the interface runs, otherwise the exit code
    // after printing why to standard error.
    int start(const QString &libraryPath);

    // Brings the window to the front for a later launch.
    void raise();

private:
    // Destroyed in reverse: the window and the library's items in it first,
    // then the engine, then the services the items listened to.
    ServiceRegistry m_services;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QLibrary> m_library;
};

// Where the program finds the application library: a fixed path next to the
// program itself, never a search path or the working folder.
QString appLibraryPath();

} // namespace tallyn
