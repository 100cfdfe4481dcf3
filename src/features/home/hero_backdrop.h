#pragma once

#include "app_export.h"
#include "ui/widgets/gradient_fill.h"

#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace tallyn {

// A faint white circle behind the hero card's content.
struct HeroOrb {
    QRectF bounds;
    double opacity = 0;
};

// The hero card's background: the diagonal gradient of the wallet's colours
// and two faint white circles, all cut by the card's rounded shape (an item's
// clip would ignore the radius).
class TALLYN_APP_EXPORT HeroBackdrop : public GradientFill {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit HeroBackdrop(QQuickItem *parent = nullptr);

    // Where the circles lie on a card of that size: one over the top right
    // corner, a smaller one rising from the bottom edge.
    static std::array<HeroOrb, 2> orbsFor(QSizeF size);

    void paint(QPainter *painter) override;
};

} // namespace tallyn
