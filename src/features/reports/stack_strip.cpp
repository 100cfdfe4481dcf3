/*
 * Paints a pill-shaped bar whose coloured blocks run left to right inside one clip shape. The
 * setters store a changed value, emit its signal and request a repaint; paint then hands the
 * stored state to the static paintStrip, which reads nothing from an item.
 */
#include "features/reports/stack_strip.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>

namespace tallyn {

StackStrip::StackStrip(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void StackStrip::paintStrip(QPainter &painter, QSizeF size, const QVariantList &blocks, const QColor &emptyColor)
{
    if (size.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    const double radius = std::min(size.width(), size.height()) / 2;
    shape.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    if (blocks.isEmpty()) {
        painter.fillPath(shape, emptyColor);
        return;
    }
    // The blocks are plain rectangles, so this clip is what rounds the two outer ends.
    painter.setClipPath(shape);
    double x = 0;
    for (const QVariant &block : blocks) {
        const QVariantMap map = block.toMap();
        // Shares are fractions of 1 and are not normalised: at a width of 200, shares 0.25 and 0.5
        // fill 0–50 and 50–150.
        const double width = size.width() * map.value(QStringLiteral("share")).toDouble();
        painter.fillRect(QRectF(x, 0, width, size.height()), map.value(QStringLiteral("color")).value<QColor>());
        x += width;
    }
}

void StackStrip::setBlocks(const QVariantList &blocks)
{
    if (blocks == m_blocks)
        return;
    m_blocks = blocks;
    emit blocksChanged();
    update();
}

void StackStrip::setEmptyColor(const QColor &color)
{
    if (color == m_emptyColor)
        return;
    m_emptyColor = color;
    emit emptyColorChanged();
    update();
}

void StackStrip::paint(QPainter *painter)
{
    paintStrip(*painter, size(), m_blocks, m_emptyColor);
}

} // namespace tallyn
