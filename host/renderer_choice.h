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

// The choice made without loading OpenGL, which a software rasteriser makes
// slow (its driver alone takes longer to load than the window to map):
// software when Mesa is told to rasterise in software (LIBGL_ALWAYS_SOFTWARE,
// GALLIUM_DRIVER) or when no graphics device can render directly (`direct`:
// no render node, or an X server without DRI); none when only the renderer
// string can tell.
std::optional<Renderer> rendererWithoutProbe(const QProcessEnvironment &environment, bool direct);

// Whether the display can render directly on a graphics device: a render
// node (/dev/dri/renderD*) exists and, on X11, the server offers DRI2 or
// DRI3. Needs the application object.
bool directRenderingPossible();

// The renderer string of the platform's OpenGL, read from a throwaway
// context on an offscreen surface; none when no context can be made
// current. Needs the application object.
std::optional<QString> probeOpenGLRenderer();

// Chooses the renderer for every window the program makes: call after the
// application object exists and before the first Qt Quick window. The
// renderer string is read only where direct rendering is possible, where the
// program loads that driver anyway.
void chooseRenderer();

} // namespace tallyn
