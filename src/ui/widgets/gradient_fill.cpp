/*
 * Paints a rounded rectangle with a diagonal gradient of two colours. A setter that changes its
 * value calls update(), and Qt later calls paint, which passes the stored values to paintFill;
 * that function is static, so other painting code can draw the same fill without an item.
 */
#include "ui/widgets/gradient_fill.h"

#include <QLinearGradient>
#include <QPainter>

namespace tallyn {

GradientFill::GradientFill(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GradientFill::paintFill(QPainter &painter, QSizeF size, const QColor &start, const QColor &end, double radius)
{
    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without this the painter's current pen would draw an outline around the fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
}

void GradientFill::setStart(const QColor &color)
{
    if (m_start == color)
        return;
    m_start = color;
    update();
    emit changed();
}

void GradientFill::setEnd(const QColor &color)
{
    if (m_end == color)
        return;
    m_end = color;
    update();
    emit changed();
}

void GradientFill::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    update();
    emit changed();
}

void GradientFill::paint(QPainter *painter)
{
    paintFill(*painter, size(), m_start, m_end, m_radius);
}

} // namespace tallyn
