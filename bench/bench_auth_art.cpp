#include "features/auth/auth_backdrop_art.h"
#include "features/auth/auth_floater_art.h"
#include "features/auth/auth_ribbon_picture.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

// One frame of the account pages' art on the UI thread while it animates:
// the ribbons painted anew, tinted by the overlay, into their layer's
// picture over the rows they reach, and each floating piece's pose and
// transform worked out. The rest of the band is painted again only when the
// glows take their next place (a few times a second), measured apart as the
// base; the pieces' pictures are painted once per size and theme. The full
// repaint of every layer is measured beside them for comparison. The two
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
    const QRectF reach = AuthBackdropArt::ribbonReach(area);
    const QSize pixels(int(std::ceil(reach.width() * quality)), int(std::ceil(reach.height() * quality)));
    AuthRibbonPicture ribbons;
    ribbons.setCut(Qt::white);
    ribbons.resize(area, reach, pixels);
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
        for (const AuthFloater &floater : AuthFloaterArt::floaters()) {
            const AuthFloaterPose pose = AuthFloaterArt::poseOf(floater, t, 1);
            benchmark::DoNotOptimize(AuthFloaterArt::transformOf(pose, AuthFloaterArt::pieceRect(floater).center()));
        }
    }
}

// The base as AuthBackdropBase paints it when the glows move: the smooth
// part small, scaled up, and the shaded hatch and cut over it.
void baseRepainted(benchmark::State &state)
{
    const QSizeF area = areaOf(state);
    const AuthBackdropColors colors {QColor(QStringLiteral("#1B3A8A")), QColor(QStringLiteral("#0B1A45")), accent};
    const double quality = AuthBackdropArt::smoothQuality;
    QImage smooth(QSize(int(std::ceil(area.width() * quality)), int(std::ceil(area.height() * quality))),
        QImage::Format_ARGB32_Premultiplied);
    const QImage hatchAndCut = AuthBackdropArt::shadedHatchAndCut(area, area.toSize(), Qt::white);
    QImage picture(area.toSize(), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        QPainter small(&smooth);
        small.scale(quality, quality);
        AuthBackdropArt::paintSmooth(small, phaseOf(frame++), area, colors);
        small.end();
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(QPointF(0, 0), area), smooth);
        painter.drawImage(QPointF(0, 0), hatchAndCut);
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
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
BENCHMARK(baseRepainted)->Args({1240, 480})->Args({682, 932})->Unit(benchmark::kMillisecond);
BENCHMARK(everyLayerRepainted)->Args({1240, 480})->Args({682, 932})->Unit(benchmark::kMillisecond);
