#pragma once

// How well a focus mark stands out, read from two pictures of the same part
// of a window: one with the control focused and one without. The pixels
// that differ are the mark; what the user compares it with is what lies
// around it, the unchanged pixels that touch it from outside (those it
// encloses, such as a button's own label, do not count).

#include <QColor>
#include <QRect>

class QImage;

namespace tallyn::test {

// Relative luminance as WCAG 2 defines it, from the sRGB channels.
double relativeLuminance(const QColor &color);
// The WCAG contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

struct MarkContrast {
    // The contrast that the mark reaches against what lies next to it along
    // nine tenths of its outer edge; 1 when nothing changed.
    double ratio = 1;
    // How many pixels changed, and their bounds in the pictures.
    int markPixels = 0;
    QRect bounds;
};

// Two pictures of the same size. A pixel of the mark's outer edge is
// compared with the mark's pixels up to two pixels away, taking the one that
// shows best: a line's smoothed border is read with the line. A mark pixel
// shows as far as it differs both from that edge pixel and from what it was
// without the focus, so a faint tint is not credited with the contrast of an
// outline beside it that was there all along.
MarkContrast markContrast(const QImage &unfocused, const QImage &focused);

} // namespace tallyn::test
