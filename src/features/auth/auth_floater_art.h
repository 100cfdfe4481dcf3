#pragma once

#include "app_export.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMatrix4x4>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

class QPainter;

namespace tallyn {

// The colours of a painted banknote.
struct BillStyle {
    QColor faceLight;
    QColor faceDeep;
    QColor ink;
};

// The colours of a painted bank card and the strength of its sheen.
struct CardStyle {
    QColor faceStart;
    QColor faceEnd;
    QColor ink;
    double sheen = 0;
};

// One of the five floating pieces of money beside the account pages' title.
struct AuthFloater {
    enum class Kind { bill, card, coin };

    Kind kind = Kind::bill;
    // The style of a bill or a card (the coin has its own colours).
    BillStyle bill;
    CardStyle card;
    // A coin's diameter, else the piece's width.
    double width = 0;
    // Height divided by width.
    double aspect = 1;
    // Placed in the box by its left or its right edge, and its top.
    std::optional<double> left;
    std::optional<double> right;
    double top = 0;
    // When its entrance starts, as a share of the entrance.
    double delay = 0;
    double tilt = 0;
    QPointF entryOffset;
    QPointF drift;
    double phase = 0;
    double depth = 1;
};

// A floating piece at one moment of the two animations.
struct AuthFloaterPose {
    // The eased entrance (0 before the piece's delay, 1 once it arrived).
    double entrance = 0;
    double opacity = 0;
    QPointF translation;
    // Radians about the z axis (in the picture's plane) and the x axis.
    double zAngle = 0;
    double xAngle = 0;
};

// The geometry and painting of the floating art (`AuthFloaters`): two
// banknotes, two bank cards and a gold coin in a box of 176 × 210, each
// flying in from its own offset during the entrance (1,500 ms) and then
// circling gently once per loop (18 s). Pieces are painted once, with their
// shadows, and moved only by transform and opacity.
class TALLYN_APP_EXPORT AuthFloaterArt {
public:
    static constexpr int count = 5;
    static constexpr double boxWidth = 176;
    static constexpr double boxHeight = 210;
    static constexpr double coinSize = 32;
    // The pieces' shadow: black at 0.3, 12 down, blur 20; the coin's: black
    // at 0.26, 6 down, blur 12.
    static constexpr double shadowOpacity = 0.3;
    static constexpr double shadowOffset = 12;
    static constexpr double shadowBlur = 20;
    static constexpr double coinShadowOpacity = 0.26;
    static constexpr double coinShadowOffset = 6;
    static constexpr double coinShadowBlur = 12;

    // The pieces from the lowest to the highest.
    static const std::array<AuthFloater, count> &floaters();

    static QSizeF pieceSize(const AuthFloater &floater);
    // The piece's place in the box (pieces may reach outside it).
    static QRectF pieceRect(const AuthFloater &floater);
    // How far a piece's painted picture reaches past its box on every side,
    // for its shadow; the same on all sides, so the picture's centre is the
    // piece's.
    static double shadowMargin(const AuthFloater &floater);

    // The entrance of a piece: the entrance value passed through the
    // interval from its delay to the smaller of delay + 0.5 and 1, eased out
    // (cubic).
    static double entranceOf(const AuthFloater &floater, double enter);
    static AuthFloaterPose poseOf(const AuthFloater &floater, double loop, double enter);
    // The transform of the piece's picture, in the picture's own coordinates
    // with `centre` its middle: turned about the centre (with a slight
    // perspective), then moved by the pose's translation.
    static QMatrix4x4 transformOf(const AuthFloaterPose &pose, QPointF centre);

    static void paintBill(QPainter &painter, QSizeF size, const BillStyle &style);
    static void paintCard(QPainter &painter, QSizeF size, const CardStyle &style);
    // The coin's face with its ring and initial, in a square of `size`.
    static void paintCoin(QPainter &painter, double size, const QFont &font);
    // The piece with its shadow into a picture of the piece's size plus the
    // shadow margin on every side, at `scale` device pixels per logical one.
    static QImage renderPiece(const AuthFloater &floater, double scale, const QFont &coinFont);
};

} // namespace tallyn
