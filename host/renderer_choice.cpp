#include "renderer_choice.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <array>

namespace tallyn {

bool userChoseRenderer(const QProcessEnvironment &environment)
{
    static const std::array<QString, 3> names
        = {QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("QMLSCENE_DEVICE")};
    for (const QString &name : names) {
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
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    std::optional<QString> renderer;
    if (name)
        renderer = QString::fromUtf8(name);
    context.doneCurrent();
    return renderer;
}

void chooseRenderer()
{
    if (userChoseRenderer(QProcessEnvironment::systemEnvironment()))
        return;
    if (rendererFor(probeOpenGLRenderer()) == Renderer::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace tallyn
