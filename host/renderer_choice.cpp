/*
 * Decides whether Qt Quick draws with its software renderer, going from the cheapest evidence to
 * the dearest. A renderer named by the user ends the matter; then Mesa's variables and the look
 * for a direct-rendering device may settle on software. Only when they leave it open does
 * chooseRenderer() make an OpenGL context and judge its renderer string. Qt is told something only
 * for the software case; otherwise its default is left untouched.
 */
#include "renderer_choice.h"

#include <QDir>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace tallyn {

bool userChoseRenderer(const QProcessEnvironment &environment)
{
    static const std::array<QString, 3> names
        = {QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("QMLSCENE_DEVICE")};
    for (const QString &name : names) {
        // A variable that is set but empty counts as no choice.
        if (!environment.value(name).isEmpty())
            return true;
    }
    return false;
}

bool isSoftwareRasteriser(const QString &glRenderer)
{
    // "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer"
    // (Mesa's classic swrast), "GDI Generic" (Windows without a driver),
    // "Apple Software Renderer". A hardware driver built on LLVM ("AMD
    // Radeon ... LLVM 15.0.6") names no pipe.
    static const std::array<QString, 6> markers
        = {QStringLiteral("llvmpipe"), QStringLiteral("softpipe"), QStringLiteral("swrast"),
            QStringLiteral("software rasterizer"), QStringLiteral("software renderer"), QStringLiteral("gdi generic")};
    for (const QString &marker : markers) {
        if (glRenderer.contains(marker, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

Renderer rendererFor(const std::optional<QString> &glRenderer)
{
    if (!glRenderer || glRenderer->trimmed().isEmpty() || isSoftwareRasteriser(*glRenderer))
        return Renderer::software;
    return Renderer::qtDefault;
}

std::optional<Renderer> rendererWithoutProbe(const QProcessEnvironment &environment, bool direct)
{
    const QString forced = environment.value(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"));
    // "1" or "true" forces software here, while "0", "false" in any case and an empty value count
    // as not set.
    if (!forced.isEmpty() && forced != u"0" && forced.compare(u"false", Qt::CaseInsensitive) != 0)
        return Renderer::software;
    const QString gallium = environment.value(QStringLiteral("GALLIUM_DRIVER"));
    // "llvmpipe" matches a marker; a name that matches none decides nothing here, and the next
    // test goes on.
    if (!gallium.isEmpty() && isSoftwareRasteriser(gallium))
        return Renderer::software;
    if (!direct)
        return Renderer::software;
    return std::nullopt;
}

namespace {

bool xServerOffersDri(xcb_connection_t *connection)
{
    for (const char *name : {"DRI3", "DRI2"}) {
        const auto cookie = xcb_query_extension(connection, uint16_t(std::strlen(name)), name);
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
        const bool present = reply && reply->present;
        // xcb hands over a malloc'ed reply, or null when the request failed, so `present` is taken
        // first and the reply is freed on both paths.
        std::free(reply);
        if (present)
            return true;
    }
    return false;
}

} // namespace

bool directRenderingPossible()
{
    // Render nodes are device files, which QDir lists only with the System filter.
    const QStringList nodes
        = QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files);
    if (nodes.isEmpty())
        return false;
    // The interface is null when the application does not run on X11; other platforms are then
    // judged by name alone.
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return xServerOffersDri(x11->connection());
    return QGuiApplication::platformName() != u"offscreen" && QGuiApplication::platformName() != u"minimal";
}

std::optional<QString> probeOpenGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return std::nullopt;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return std::nullopt;
    // The text belongs to OpenGL, so it is copied into the QString while the context is still
    // current.
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    std::optional<QString> renderer;
    if (name)
        renderer = QString::fromUtf8(name);
    context.doneCurrent();
    return renderer;
}

void chooseRenderer()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (userChoseRenderer(environment))
        return;
    // No value here means that the question is still open; no value from the probe means that
    // there is no usable OpenGL, which rendererFor() turns into software.
    std::optional<Renderer> renderer = rendererWithoutProbe(environment, directRenderingPossible());
    if (!renderer)
        renderer = rendererFor(probeOpenGLRenderer());
    if (*renderer == Renderer::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace tallyn
