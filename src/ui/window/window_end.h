#pragma once

#include <memory>

class QQuickWindow;

namespace tallyn {

// Ends a window without leaving anything of its items behind, on every way
// out of the program and in the tests. Its items go first (the ones the
// window owns: its content item's children; those anyone else owns must be
// gone already), and what they left queued runs: a route that closes with
// its navigator resumes its awaiter so, and an awaiter that never resumes
// keeps its coroutine frames for good. Then the images: Qt keeps the pixmaps
// of ended items in its process-wide image cache, for the next item that
// shows the same image, and the software renderer drops the texture it made
// of a pixmap only on a frame after the pixmap has left that cache; a window
// deleted while the cache still holds them leaves the textures, and the
// images they share, allocated until the process ends. So the cache lets go
// of every pixmap no item shows and one more frame is drawn, then the window
// is deleted. False when a window on screen drew no frame in time (it is
// deleted all the same); a window no longer on screen draws none. A window
// already gone (null) is left alone.
bool endWindow(std::unique_ptr<QQuickWindow> &window);

// All of that but the deletion, for a window that is about to leave the
// screen (closing: Qt closes every window as the application quits) and is
// deleted later, when it can draw no more frames.
bool endWindowContent(QQuickWindow &window);

// Has the window end its content (endWindowContent) before it closes, by
// its close button or as the application quits: the first close event is
// held back (a quit waits for the window), the content ends on the next turn
// of the event loop, and the window closes then. An application that quits
// when its last window closes quits so.
void endContentOnClose(QQuickWindow &window);

// The same for a window whose items someone else ends and which someone
// else deletes right after (Qt Quick Test's view of a finished test file):
// what is queued runs, and the textures of the images no item shows go.
bool releaseWindowImages(QQuickWindow &window);

} // namespace tallyn
