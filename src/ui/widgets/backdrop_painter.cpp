/*
 * Paints the backdrop in layers: background, glows, wave lines, then a fade over the top edge. The
 * static functions work from the inputs and a size alone, so paintBackdrop can draw on any painter
 * without an item. The property setters each change a copy of the inputs and hand it to setInputs,
 * which requests a repaint only if something differs.
 */
#include "ui/widgets/backdrop_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallyn {

namespace {

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

BackdropPainter::BackdropPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Painted into its own texture, so the pages above it never repaint it.
    setRenderTarget(QQuickPaintedItem::Image);
    setAntialiasing(true);
}

// Centres follow the width and height separately, while radii follow the longer side. At 400 by
// 800 the first glow is centred at (376, 160) with radius 400.
std::array<BackdropGlow, 3> BackdropPainter::glows(const BackdropInputs &in, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    const double m = std::max(w, h);
    return {{
        {QPointF(0.94 * w, 0.20 * h), 0.50 * m, withOpacity(in.primary, in.dark ? 0.20 : 0.14)},
        {QPointF(0.06 * w, h), 0.45 * m, withOpacity(in.gold, in.dark ? 0.12 : 0.16)},
        {QPointF(0.55 * w, 0.55 * h), 0.35 * m, withOpacity(in.primary, in.dark ? 0.05 : 0.035)},
    }};
}

QPainterPath BackdropPainter::waveLine(int index, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    QPainterPath path;
    for (int j = 0; j < wavePointCount; ++j) {
        const double x = j * w / (wavePointCount - 1);
        // A zero width would give 0 / 0 here and put NaN into the path.
        const double phase = w > 0 ? 2 * std::numbers::pi * 1.15 * x / w : 0;
        const double y = std::sin(phase + 0.9 * index) * 0.045 * h + (0.66 + 0.075 * index) * h;
        if (j == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

QColor BackdropPainter::waveColor(int index, const BackdropInputs &in)
{
    const QColor base = index == 0 ? in.gold : in.primary;
    return withOpacity(base, in.dark ? 0.14 : 0.13 - 0.02 * index);
}

void BackdropPainter::paintBackdrop(QPainter &painter, const BackdropInputs &in, QSizeF size)
{
    const QRectF area(QPointF(0, 0), size);
    painter.fillRect(area, in.background);

    for (const BackdropGlow &glow : glows(in, size)) {
        if (glow.radius <= 0)
            continue;
        QRadialGradient gradient(glow.centre, glow.radius);
        gradient.setColorAt(0, glow.color);
        // Beyond the radius the gradient continues its last stop, which is transparent, so filling
        // the whole area leaves the pixels outside the glow unchanged.
        gradient.setColorAt(1, withOpacity(glow.color, 0));
        painter.fillRect(area, gradient);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // drawPath also fills with the current brush, so without this a brush set by the caller would
    // fill the waves.
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < waveLineCount; ++i) {
        QPen pen(waveColor(i, in), 1.2);
        painter.setPen(pen);
        painter.drawPath(waveLine(i, size));
    }
    painter.restore();

    QLinearGradient fade(0, 0, 0, fadeHeight);
    fade.setColorAt(0, withOpacity(in.background, 1));
    fade.setColorAt(1, withOpacity(in.background, 0));
    // The gradient keeps its full length on a low item, which then shows only its upper part: at
    // height 60 the bottom edge is still one third opaque.
    painter.fillRect(QRectF(0, 0, size.width(), std::min(fadeHeight, size.height())), fade);
}

void BackdropPainter::setBackground(const QColor &color)
{
    BackdropInputs next = m_inputs;
    next.background = color;
    setInputs(next);
}

void BackdropPainter::setPrimary(const QColor &color)
{
    BackdropInputs next = m_inputs;
    next.primary = color;
    setInputs(next);
}

void BackdropPainter::setGold(const QColor &color)
{
    BackdropInputs next = m_inputs;
    next.gold = color;
    setInputs(next);
}

void BackdropPainter::setDark(bool dark)
{
    BackdropInputs next = m_inputs;
    next.dark = dark;
    setInputs(next);
}

void BackdropPainter::setInputs(const BackdropInputs &inputs)
{
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    emit inputsChanged();
    // update only schedules a paint, so several properties set in a row can share one repaint.
    update();
}

void BackdropPainter::paint(QPainter *painter)
{
    paintBackdrop(*painter, m_inputs, size());
    ++m_paintCount;
    emit painted();
}

} // namespace tallyn
