/*
 * Paints two faint white circles over the gradient fill, cut to the card's rounded corners.
 */
#include "features/home/hero_backdrop.h"

#include <QPainter>
#include <QPainterPath>

namespace tallyn {

HeroBackdrop::HeroBackdrop(QQuickItem *parent) : GradientFill(parent)
{
}

std::array<HeroOrb, 2> HeroBackdrop::orbsFor(QSizeF size)
{
    const double large = 200;
    const double small = 130;
    // On a card of 400 by 200 the large orb starts at 280, -90 and the small one at 208, 148, so
    // both reach past the edges.
    return {HeroOrb {QRectF(size.width() - large * 0.6, -large * 0.45, large, large), 0.10},
        HeroOrb {QRectF(size.width() * 0.52, size.height() - small * 0.4, small, small), 0.07}};
}

void HeroBackdrop::paint(QPainter *painter)
{
    GradientFill::paint(painter);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), size()), radius(), radius());
    // Without the clip, the overhanging parts would be drawn outside the rounded shape.
    painter->setClipPath(shape);
    painter->setPen(Qt::NoPen);
    for (const HeroOrb &orb : orbsFor(size())) {
        painter->setBrush(QColor::fromRgbF(1, 1, 1, float(orb.opacity)));
        painter->drawEllipse(orb.bounds);
    }
}

} // namespace tallyn
