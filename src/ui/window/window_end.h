#pragma once

#include <memory>

class QQuickWindow;

namespace tallyn::test {

// Deletes a window whose items are gone without leaving the textures of
// their images behind. Qt keeps the pixmaps of ended items in its
// process-wide image cache, for the next item that shows the same image, and
// the software renderer drops the texture it made of a pixmap only on a frame
// after the pixmap has left that cache: a window deleted while the cache
// still holds them leaves the textures, and the images they share, allocated
// until the process ends. So the cache lets go of every pixmap no item shows
// (QQuickWindow::releaseResources), one more frame is drawn, and only then is
// the window deleted. False when the window drew no frame in time (it is
// deleted all the same).
bool endWindow(std::unique_ptr<QQuickWindow> &window);

} // namespace tallyn::test
