#pragma once

#include <QString>

#include <optional>

class QProcessEnvironment;

namespace tallyn {

// How the window's scene is drawn. Qt Quick's default goes through OpenGL;
// when that OpenGL is itself a software rasteriser, the scene graph's own
// software renderer draws the same picture for a fraction of the processor
// time and memory.
enum class Renderer {
    // Left to Qt Quick: hardware OpenGL (or whatever the user asked for).
    qtDefault,
    software,
};

// Whether the user named a renderer (QT_QUICK_BACKEND, QSG_RHI_BACKEND or
// the older QMLSCENE_DEVICE); their choice is never overridden.
bool userChoseRenderer(const QProcessEnvironment &environment);

// Whether an OpenGL renderer string (GL_RENDERER) names a software
// rasteriser: Mesa's llvmpipe, softpipe and swrast, and the generic software
// implementations of other systems.
bool isSoftwareRasteriser(const QString &glRenderer);

// The choice for an OpenGL renderer string; none when no usable OpenGL was
// found.
Renderer rendererFor(const std::optional<QString> &glRenderer);

// The renderer string of the platform's OpenGL, read from a throwaway
// context on an offscreen surface; none when no context can be made
// current. Needs the application object.
std::optional<QString> probeOpenGLRenderer();

// Chooses the renderer for every window the program makes: call after the
// application object exists and before the first Qt Quick window.
void chooseRenderer();

} // namespace tallyn
