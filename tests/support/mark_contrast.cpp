/*
 * Measures how clearly a focus mark shows by comparing two pictures pixel by pixel. markContrast()
 * first records the changed pixels, then floods the unchanged area from the pictures' border to
 * tell the outside from what the mark encloses. For each outside pixel that touches a change it
 * finds the best contrast nearby, and the result is a low percentile of those values.
 */
#include "support/mark_contrast.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tallyn::test {

namespace {

// A channel that moves by this much or less is noise of the renderer, not
// a change.
constexpr int changeTolerance = 3;
// How far from an edge pixel the mark's own pixels are looked at.
constexpr int reach = 2;

// One channel is enough: a shift of 4 in red alone counts, a shift of 3 in all three does not.
bool differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > changeTolerance || std::abs(qGreen(a) - qGreen(b)) > changeTolerance
        || std::abs(qBlue(a) - qBlue(b)) > changeTolerance;
}

} // namespace

double relativeLuminance(const QColor &color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

MarkContrast markContrast(const QImage &unfocusedImage, const QImage &focusedImage)
{
    MarkContrast result;
    if (unfocusedImage.size() != focusedImage.size() || unfocusedImage.isNull())
        return result;
    const QImage before = unfocusedImage.convertToFormat(QImage::Format_RGB32);
    const QImage after = focusedImage.convertToFormat(QImage::Format_RGB32);
    const int width = after.width();
    const int height = after.height();
    const auto at = [width](int x, int y) { return std::size_t(y) * std::size_t(width) + std::size_t(x); };

    std::vector<bool> changed(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!differs(before.pixel(x, y), after.pixel(x, y)))
                continue;
            changed[at(x, y)] = true;
            ++result.markPixels;
            result.bounds |= QRect(x, y, 1, 1);
        }
    }
    if (result.markPixels == 0)
        return result;

    // The unchanged pixels reached from the pictures' border without
    // crossing the mark.
    std::vector<bool> outside(changed.size());
    std::vector<QPoint> pending;
    // Marks a pixel when it is queued, not when it is taken out, so each is queued at most once
    // and the flood ends. The range checks come first, as at() has no valid index for x = -1.
    const auto enter = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height || changed[at(x, y)] || outside[at(x, y)])
            return;
        outside[at(x, y)] = true;
        pending.emplace_back(x, y);
    };
    for (int x = 0; x < width; ++x) {
        enter(x, 0);
        enter(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        enter(0, y);
        enter(width - 1, y);
    }
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        enter(p.x() + 1, p.y());
        enter(p.x() - 1, p.y());
        enter(p.x(), p.y() + 1);
        enter(p.x(), p.y() - 1);
    }

    std::vector<double> edge;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!outside[at(x, y)])
                continue;
            const bool touches = (x > 0 && changed[at(x - 1, y)]) || (x + 1 < width && changed[at(x + 1, y)])
                || (y > 0 && changed[at(x, y - 1)]) || (y + 1 < height && changed[at(x, y + 1)]);
            if (!touches)
                continue;
            const QColor around = QColor::fromRgb(after.pixel(x, y));
            double best = 1;
            for (int my = std::max(0, y - reach); my <= std::min(height - 1, y + reach); ++my) {
                for (int mx = std::max(0, x - reach); mx <= std::min(width - 1, x + reach); ++mx) {
                    if (!changed[at(mx, my)])
                        continue;
                    const QColor mark = QColor::fromRgb(after.pixel(mx, my));
                    // The weaker of the two contrasts counts: a pixel at 5 against its
                    // surroundings but 1.2 against its former colour is worth 1.2.
                    const double shows = std::min(
                        contrastRatio(mark, around), contrastRatio(mark, QColor::fromRgb(before.pixel(mx, my))));
                    best = std::max(best, shows);
                }
            }
            edge.push_back(best);
        }
    }
    // With no outside pixel beside the mark, as when every pixel changed, the ratio stays 1 while
    // the count and bounds are still reported.
    if (edge.empty())
        return result;
    std::sort(edge.begin(), edge.end());
    // Passes over the lowest tenth: of 40 values it takes the fifth lowest, so at least 36 reach
    // it. Below ten values the index is 0, the lowest.
    result.ratio = edge[edge.size() / 10];
    return result;
}

} // namespace tallyn::test
