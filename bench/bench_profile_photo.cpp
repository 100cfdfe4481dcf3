#include "features/profile/avatar_crop.h"
#include "features/profile/avatar_jpeg.h"
#include "features/profile/avatar_photo.h"
#include "features/profile/avatar_preset.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

// The profile photo's steps that run on the UI thread: rendering and
// encoding a preset, "Use photo" (the 512 × 512 crop and its JPEG), turning
// a photo on the crop page, and decoding camera photos to fit 2048.
namespace {

using namespace tallyn;

// A photo with detail everywhere, as a camera's would be.
QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(0x0E, 0xA5, 0xE9));
    sky.setColorAt(1, QColor(0xF9, 0x73, 0x16));
    painter.fillRect(image.rect(), sky);
    painter.setPen(QPen(Qt::white, 3));
    for (int x = 0; x < width; x += 37)
        painter.drawLine(x, 0, width - x, height);
    painter.end();
    return image;
}

QByteArray jpegOf(int width, int height)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo(width, height).save(&buffer, "JPEG", 90);
    return jpeg;
}

QByteArray cameraJpeg()
{
    static const QByteArray bytes = jpegOf(6000, 4000);
    return bytes;
}

void presetRenderAndEncode(benchmark::State &state)
{
    const AvatarPreset preset = AvatarPreset::all().first();
    for (auto _ : state)
        benchmark::DoNotOptimize(preset.render());
}
BENCHMARK(presetRenderAndEncode)->Unit(benchmark::kMillisecond);

// A 2048-pixel photo at zoom 1 (the strongest reduction) and zoomed in.
void usePhoto(benchmark::State &state)
{
    const QImage picked = photo(2048, 1536);
    AvatarCrop crop;
    crop.setViewport(446);
    crop.setImageSize(picked.size());
    crop.setZoom(double(state.range(0)) / 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(avatarJpegFromImage(croppedAvatarImage(picked, crop, 512)));
}
BENCHMARK(usePhoto)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond);

void rotatePhoto(benchmark::State &state)
{
    QImage picked = photo(2048, 1536);
    for (auto _ : state) {
        picked = rotateAvatarPhoto(picked);
        benchmark::DoNotOptimize(picked.constBits());
    }
}
BENCHMARK(rotatePhoto)->Unit(benchmark::kMillisecond);

void decodeCameraPhoto(benchmark::State &state)
{
    const QByteArray bytes = cameraJpeg();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAvatarPhoto(bytes));
}
BENCHMARK(decodeCameraPhoto)->Unit(benchmark::kMillisecond);

// An edited photo whose sides halve to no whole number of pixels.
void decodeOddSizedPhoto(benchmark::State &state)
{
    static const QByteArray bytes = jpegOf(6001, 4001);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeAvatarPhoto(bytes));
}
BENCHMARK(decodeOddSizedPhoto)->Unit(benchmark::kMillisecond);

} // namespace
