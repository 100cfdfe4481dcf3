#include "support/window_end.h"

#include <QQuickWindow>
#include <QSignalSpy>

namespace tallyn::test {

bool endWindow(std::unique_ptr<QQuickWindow> &window)
{
    QSignalSpy frames(window.get(), &QQuickWindow::frameSwapped);
    window->releaseResources();
    window->update();
    const bool drawn = frames.wait();
    window.reset();
    return drawn;
}

} // namespace tallyn::test
