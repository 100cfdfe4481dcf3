/*
 * Renders blurred rounded-rectangle shadows and works out how to stretch them over a card. The
 * patch step reduces a card to a small whole-pixel shape and writes it into an image address; when
 * the engine asks for that address, the provider reads the four numbers back and renders the
 * image. Both sides derive the margin from the same rounded σ, so the borders fit the image they
 * were computed for. Rendering draws the shape as an alpha mask, blurs it along rows and then
 * columns, and writes it out as black.
 */
#include "ui/widgets/soft_shadow.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tallyn {

namespace {

// Shadow images are named by shape: radius, σ in hundredths, width, height.
class ShadowImages final : public QQuickImageProvider {
public:
    ShadowImages() : QQuickImageProvider(QQuickImageProvider::Image) { }

    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        const QStringList parts = id.split(u'/');
        bool ok = parts.size() == 4;
        int values[4] = {};
        // A part that is not a whole number clears ok, which ends the loop and leads to the null
        // image below.
        for (int i = 0; ok && i < 4; ++i)
            values[i] = parts[i].toInt(&ok);
        if (!ok || values[2] <= 0 || values[3] <= 0 || values[2] > 4096 || values[3] > 4096)
            return {};
        const double sigma = values[1] / 100.0;
        const QImage image
            = ShadowUtil::render(QSize(values[2], values[3]), values[0], sigma, int(std::ceil(3 * sigma)));
        if (size)
            *size = image.size();
        return image;
    }
};

// A Gaussian kernel of σ, cut at 3σ and summing to 1.
std::vector<float> kernelOf(double sigma, int reach)
{
    // The weight for distance i sits at index i + reach, so the centre is at index reach.
    std::vector<float> kernel(std::size_t(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        const double value = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[std::size_t(i + reach)] = float(value);
        sum += value;
    }
    // Dividing by the sum makes up for the tails cut off, so the inside of a large shape keeps its
    // full alpha.
    for (float &value : kernel)
        value = float(value / sum);
    return kernel;
}

// One pass of the separable blur along rows (step 1) or columns (step
// width), treating everything outside the image as transparent.
std::vector<float> blurPass(
    const std::vector<float> &in, int width, int height, const std::vector<float> &kernel, bool alongRows)
{
    const int reach = int(kernel.size() / 2);
    std::vector<float> out(in.size());
    const int length = alongRows ? width : height;
    const int lines = alongRows ? height : width;
    for (int line = 0; line < lines; ++line) {
        for (int at = 0; at < length; ++at) {
            float sum = 0;
            // Clamping the range skips samples outside the image without reweighting the rest,
            // which counts them as zero. The kernel index k - at + reach stays within 0 to 2 ×
            // reach.
            const int from = std::max(0, at - reach);
            const int to = std::min(length - 1, at + reach);
            for (int k = from; k <= to; ++k) {
                const int index = alongRows ? line * width + k : k * width + line;
                sum += in[std::size_t(index)] * kernel[std::size_t(k - at + reach)];
            }
            out[std::size_t(alongRows ? line * width + at : at * width + line)] = sum;
        }
    }
    return out;
}

} // namespace

// A blur of 0 or less gives σ 0, which render draws unblurred; a blur of 8 gives about 5.12.
double ShadowUtil::sigmaOf(double blur)
{
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

ShadowPatch ShadowUtil::patch(double width, double height, double radius, double blur)
{
    const int w = std::max(1, int(std::lround(width)));
    const int h = std::max(1, int(std::lround(height)));
    // Half the shorter side is the largest radius the shape can hold; since both sides are at
    // least 1, the upper bound is never below 0.
    const int r = std::clamp(int(std::lround(radius)), 0, std::min(w, h) / 2);
    const double sigma = sigmaOf(blur);
    const int sigmaHundredths = int(std::lround(sigma * 100));
    // Uses the rounded σ, since that is all the provider gets from the address. For σ 5.12 the
    // margin is 15.36 rounded up, 16.
    const int margin = int(std::ceil(3 * sigmaHundredths / 100.0));
    // The image's shape needs the card's corner and the blur's whole reach
    // on both sides of its middle line; a smaller card is drawn whole.
    const int corner = r + margin;
    // The extra pixel is the middle column that stretches. With radius 12 and margin 16 the corner
    // is 28, so a 300 by 80 card needs only a 57 by 57 shape, and larger cards share that image.
    const int imageWidth = std::min(w, 2 * corner + 1);
    const int imageHeight = std::min(h, 2 * corner + 1);
    ShadowPatch result;
    result.source = QUrl(QStringLiteral("image://%1/%2/%3/%4/%5")
                             .arg(QLatin1String(providerId))
                             .arg(r)
                             .arg(sigmaHundredths)
                             .arg(imageWidth)
                             .arg(imageHeight));
    result.margin = margin;
    // For a shape 57 wide and a margin of 16 the border is 44, and 44 + 1 + 44 fills the 89 pixel
    // image. An even width, possible only for a card drawn whole, leaves no middle column.
    result.horizontalBorder = margin + imageWidth / 2;
    result.verticalBorder = margin + imageHeight / 2;
    return result;
}

QImage ShadowUtil::render(QSize shape, int radius, double sigma, int margin)
{
    const QSize size(shape.width() + 2 * margin, shape.height() + 2 * margin);
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that painting has ended before the pixels are
        // read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(margin, margin, shape.width(), shape.height()), radius, radius);
    }
    const int width = size.width();
    const int height = size.height();
    std::vector<float> alpha(std::size_t(width * height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[std::size_t(y * width + x)] = float(qAlpha(line[x])) / 255.0f;
    }
    // With σ 0 the kernel would divide by zero, so the sharp mask is kept as it is.
    if (sigma > 0 && margin > 0) {
        const std::vector<float> kernel = kernelOf(sigma, margin);
        alpha = blurPass(blurPass(alpha, width, height, kernel, true), width, height, kernel, false);
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        // Black has no colour part to multiply by alpha, so these pixels are already valid in the
        // premultiplied format.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(0, 0, 0, std::clamp(int(std::lround(alpha[std::size_t(y * width + x)] * 255)), 0, 255));
    }
    return image;
}

void addSoftShadowImages(QQmlEngine &engine)
{
    const QString id = QString::fromLatin1(ShadowUtil::providerId);
    // The engine takes ownership of the provider; a repeated call keeps the one already there.
    if (!engine.imageProvider(id))
        engine.addImageProvider(id, new ShadowImages);
}

} // namespace tallyn
