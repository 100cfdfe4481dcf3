#pragma once

#include "app_export.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace tallyn {

// How SoftShadow draws the shadow of one card as a nine-patch: the image, how
// far it reaches past the card on every side, and the borders that keep its
// corners and edges unstretched (only the one middle row and column
// stretch).
struct TALLYN_APP_EXPORT ShadowPatch {
    Q_GADGET
    QML_VALUE_TYPE(shadowPatch)
    Q_PROPERTY(QUrl source MEMBER source)
    Q_PROPERTY(int margin MEMBER margin)
    Q_PROPERTY(int horizontalBorder MEMBER horizontalBorder)
    Q_PROPERTY(int verticalBorder MEMBER verticalBorder)

public:
    QUrl source;
    int margin = 0;
    int horizontalBorder = 0;
    int verticalBorder = 0;

    friend bool operator==(const ShadowPatch &, const ShadowPatch &) = default;
};

// The one soft shadow of cards and floating things: a rounded rectangle
// blurred by a Gaussian, as a shadow with a blur radius is drawn (σ = 0.57735
// × blur + 0.5). The blurred image is made once per shape and kept by the
// engine's image cache; a BorderImage stretches it to the card, which costs
// nothing per frame and needs no graphics-effect module. The image holds the
// shape's whole corner and edge fall-off, so the stretched shadow equals the
// shadow of the card itself. As `Shadows` in QML.
class TALLYN_APP_EXPORT ShadowUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Shadows)
    QML_SINGLETON

public:
    // The image provider's name in "image://" addresses.
    static constexpr const char *providerId = "tallynshadow";

    static double sigmaOf(double blur);
    // The nine-patch for a card of this size and corner radius.
    Q_INVOKABLE static tallyn::ShadowPatch patch(double width, double height, double radius, double blur);
    // The blurred image behind a patch: black, the shape's alpha blurred, for
    // a `shape` of the given size and corner radius, with `margin` pixels
    // around it.
    static QImage render(QSize shape, int radius, double sigma, int margin);
};

// Lets the engine make the blurred images (`image://tallynshadow/...`).
TALLYN_APP_EXPORT void addSoftShadowImages(QQmlEngine &engine);

} // namespace tallyn
