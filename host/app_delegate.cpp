/*
 * Ties the application's quit signal to a list of steps run in the order added.
 */
#include "app_delegate.h"

#include <QGuiApplication>

namespace tallyn {

AppDelegate::AppDelegate(QGuiApplication &application) : QObject(&application)
{
    application.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
    connect(&application, &QCoreApplication::aboutToQuit, this, &AppDelegate::aboutToQuit);
}

void AppDelegate::addQuitStep(std::function<void()> step)
{
    m_quitSteps.push_back(std::move(step));
}

void AppDelegate::aboutToQuit()
{
    // The list is emptied first, so a step that adds another cannot disturb this loop.
    const std::vector<std::function<void()>> steps = std::exchange(m_quitSteps, {});
    for (const std::function<void()> &step : steps)
        step();
}

} // namespace tallyn
