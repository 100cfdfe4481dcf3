#include "features/auth/auth_backdrop_art.h"
#include "features/auth/auth_floater_art.h"
#include "features/auth/auth_ribbon_picture.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

// One frame of the account pages' art on the UI thread while it animates:
// the ribbons painted anew into their layer's picture, the glows placed and
// each floating piece's pose and transform worked out. What does not move
// (gradient, hatch, vignette, the curve's cut) and the pieces' pictures are
// painted once per size and theme and are not part of a frame; the full
// repaint of every layer is measured beside it for comparison. The two
// sizes are the narrow band (1240 × 480) and the wide layout's left pane
// (682 × 932).
namespace {

using namespace tallyn;

const QColor accent(QStringLiteral("#F4C45A"));

QSizeF areaOf(const benchmark::State &state)
{
    return QSizeF(double(state.range(0)), double(state.range(1)));
}

// The loop phase of frame n at 60 frames a second.
double phaseOf(int frame)
{
    return std::fmod(frame / (60.0 * 18.0), 1.0);
}

void animatedFrame(benchmark::State &state)
{
    const QSizeF area = areaOf(state);
    const double quality = AuthBackdropArt::ribbonQuality;
    const QSize pixels(int(std::ceil(area.width() * quality)), int(std::ceil(area.height() * quality)));
    AuthRibbonPicture ribbons;
    ribbons.resize(area, pixels);
    // The layer's texture, which takes the picture as a copy.
    QImage texture(pixels, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        const double t = phaseOf(frame++);
        texture.fill(Qt::transparent);
        {
            QPainter painter(&texture);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPointF(0, 0), ribbons.paint(t, accent));
        }
        benchmark::DoNotOptimize(texture.constBits());
        for (const AuthGlow &glow : AuthBackdropArt::glows(accent))
            benchmark::DoNotOptimize(AuthBackdropArt::glowAt(glow, t, area));
        for (const AuthFloater &floater : AuthFloaterArt::floaters()) {
            const AuthFloaterPose pose = AuthFloaterArt::poseOf(floater, t, 1);
            benchmark::DoNotOptimize(AuthFloaterArt::transformOf(pose, AuthFloaterArt::pieceRect(floater).center()));
        }
    }
}

void everyLayerRepainted(benchmark::State &state)
{
    const QSizeF area = areaOf(state);
    const AuthBackdropColors colors {QColor(QStringLiteral("#1B3A8A")), QColor(QStringLiteral("#0B1A45")), accent};
    QImage picture(area.toSize(), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        QPainter painter(&picture);
        AuthBackdropArt::paintBackdrop(painter, phaseOf(frame++), area, colors, Qt::white);
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

} // namespace

BENCHMARK(animatedFrame)->Args({1240, 480})->Args({682, 932})->Unit(benchmark::kMillisecond);
BENCHMARK(everyLayerRepainted)->Args({1240, 480})->Args({682, 932})->Unit(benchmark::kMillisecond);
