#include "ui/window/window_end.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace tallyn {

namespace {

// Long enough for a frame on a loaded machine; a window that draws none
// only keeps its textures.
constexpr int frameWaitMs = 5000;

void runQueuedCalls()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
}

// Holds a window's first close event back until its content has ended.
class ContentEndOnClose : public QObject {
public:
    explicit ContentEndOnClose(QQuickWindow &window) : QObject(&window), m_window(window) { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window || event->type() != QEvent::Close || m_ending)
            return false;
        // The close may come from an item of the content (its close button's
        // handler, which is still running): the content ends once that has
        // returned, and then the window closes for good.
        m_ending = true;
        event->ignore();
        QMetaObject::invokeMethod(
            this,
            [this] {
                endWindowContent(m_window);
                m_window.close();
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    QQuickWindow &m_window;
    bool m_ending = false;
};

} // namespace

void endContentOnClose(QQuickWindow &window)
{
    window.installEventFilter(new ContentEndOnClose(window));
}

bool releaseWindowImages(QQuickWindow &window)
{
    runQueuedCalls();
    window.releaseResources();
    if (!window.isExposed())
        return true;
    bool drawn = false;
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = true;
        loop.quit();
    });
    QTimer::singleShot(frameWaitMs, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    return drawn;
}

bool endWindowContent(QQuickWindow &window)
{
    // One item may take another with it.
    QList<QPointer<QQuickItem>> owned;
    for (QQuickItem *item : window.contentItem()->findChildren<QQuickItem *>(Qt::FindDirectChildrenOnly))
        owned.append(item);
    for (const QPointer<QQuickItem> &item : std::as_const(owned))
        delete item.data();
    return releaseWindowImages(window);
}

bool endWindow(std::unique_ptr<QQuickWindow> &window)
{
    if (!window)
        return true;
    const bool drawn = endWindowContent(*window);
    window.reset();
    return drawn;
}

} // namespace tallyn
