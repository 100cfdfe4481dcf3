/*
 * Draws small bills, bank cards and a coin with QPainter, and works out where each one stands at a
 * given moment. The fixed table from floaters() feeds both halves. poseOf() turns an entry, the
 * loop position and the entrance progress into an offset, angles and an opacity, which
 * transformOf() makes into a matrix. renderPiece() paints the shadow and then the face into an
 * image with a margin around it. The image depends on neither loop nor entrance, so motion alone
 * calls for no new painting.
 */
#include "features/auth/auth_floater_art.h"

#include "ui/widgets/soft_shadow.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallyn {

namespace {

constexpr double pi = std::numbers::pi;

// Replaces the colour's alpha and does not multiply it. The colour is taken by value, so the
// caller's stays as it was.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

QColor hex(const char *name)
{
    return QColor(QString::fromLatin1(name));
}

double radiansToDegrees(double radians)
{
    return radians * 180 / pi;
}

// QPen's default square cap would lengthen each line by half its width at both ends. The flat cap
// ends the chip's contact lines exactly on the chip's edge.
QPen inkPen(const QColor &ink, double opacity, double width)
{
    QPen pen(withOpacity(ink, opacity), width);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Leaves the painter without a pen and with this brush, as strokeCircle leaves it with its pen and
// no brush. Code that draws after either one must set what it needs again.
void fillCircle(QPainter &painter, QPointF centre, double radius, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, radius, radius);
}

void strokeCircle(QPainter &painter, QPointF centre, double radius, const QPen &pen)
{
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

// A pill: a rectangle whose short sides are half circles.
void fillPill(QPainter &painter, const QRectF &rect, const QColor &color)
{
    const double radius = std::min(rect.width(), rect.height()) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, radius, radius);
}

// The shadow is shaped by this radius, so the shares must match the ones paintBill (0.1) and
// paintCard (0.13) round their faces with. For the coin, half the height makes the rounded square
// a circle.
double cornerRadiusOf(const AuthFloater &floater, QSizeF size)
{
    switch (floater.kind) {
    case AuthFloater::Kind::bill:
        return 0.1 * size.height();
    case AuthFloater::Kind::card:
        return 0.13 * size.height();
    case AuthFloater::Kind::coin:
        return size.height() / 2;
    }
    return 0;
}

// The eased-out cubic curve.
double easeOutCubic(double x)
{
    // Quick at first and slowing to a stop: x = 0.5 already gives 1 - 0.125 = 0.875.
    const double rest = 1 - x;
    return 1 - rest * rest * rest;
}

AuthFloater bill(BillStyle style, double width, std::optional<double> left, std::optional<double> right, double top,
    double delay, double tilt, QPointF entry, QPointF drift, double phase, double depth)
{
    AuthFloater floater;
    floater.kind = AuthFloater::Kind::bill;
    floater.bill = style;
    floater.width = width;
    floater.aspect = 0.5;
    floater.left = left;
    floater.right = right;
    floater.top = top;
    floater.delay = delay;
    floater.tilt = tilt;
    floater.entryOffset = entry;
    floater.drift = drift;
    floater.phase = phase;
    floater.depth = depth;
    return floater;
}

// Takes the common fields from bill() and then replaces the kind and the aspect. The bill style
// stays at its default and is not read, since renderPiece picks the style by kind.
AuthFloater card(CardStyle style, double width, std::optional<double> left, std::optional<double> right, double top,
    double delay, double tilt, QPointF entry, QPointF drift, double phase, double depth)
{
    AuthFloater floater = bill({}, width, left, right, top, delay, tilt, entry, drift, phase, depth);
    floater.kind = AuthFloater::Kind::card;
    floater.card = style;
    floater.aspect = 0.625;
    return floater;
}

std::array<AuthFloater, AuthFloaterArt::count> makeFloaters()
{
    const BillStyle blueBill {hex("#7592C6"), hex("#2C4881"), hex("#EAF0FB")};
    const BillStyle greenBill {hex("#3F9C7C"), hex("#1A5A49"), hex("#E6F4EC")};
    const CardStyle blueCard {hex("#3563D6"), hex("#0F1F4F"), QColor(Qt::white), 0.16};
    const CardStyle goldCard {hex("#F4DB93"), hex("#B98B2B"), hex("#3F2E06"), 0.26};

    // The delay of 0.55 leaves the coin 0.45 of the entrance instead of the usual 0.5, because
    // entranceOf ends each piece's window at 1 at the latest.
    AuthFloater coin
        = bill({}, AuthFloaterArt::coinSize, std::nullopt, 6, -6, 0.55, 0, QPointF(30, -50), QPointF(3, 7), 0.45, 1.2);
    coin.kind = AuthFloater::Kind::coin;
    coin.aspect = 1;
    // Each piece is anchored by either its left or its right distance. Negative ones reach out of
    // the box: a right of -10 puts the card's right edge 10 beyond it. The delays rise in table
    // order, so the pieces enter one after another, and the differing phases keep them from
    // swaying in step.
    return {{
        bill(blueBill, 112, -6, std::nullopt, 2, 0, -0.22, QPointF(-50, -30), QPointF(3, 5), 0, 0.85),
        card(blueCard, 142, std::nullopt, -10, 26, 0.1, 0.12, QPointF(80, -30), QPointF(4, 6), 0.3, 1.0),
        bill(greenBill, 108, std::nullopt, -8, 132, 0.3, 0.17, QPointF(70, 50), QPointF(4, 6), 0.62, 1.0),
        card(goldCard, 116, 22, std::nullopt, 100, 0.4, -0.12, QPointF(-60, 60), QPointF(5, 7), 0.15, 1.15),
        coin,
    }};
}

} // namespace

const std::array<AuthFloater, AuthFloaterArt::count> &AuthFloaterArt::floaters()
{
    // Built once, at the first call, and kept until the program ends, so references to its entries
    // stay valid.
    static const std::array<AuthFloater, count> all = makeFloaters();
    return all;
}

QSizeF AuthFloaterArt::pieceSize(const AuthFloater &floater)
{
    return QSizeF(floater.width, floater.width * floater.aspect);
}

QRectF AuthFloaterArt::pieceRect(const AuthFloater &floater)
{
    const QSizeF size = pieceSize(floater);
    // The left distance wins if both are set. With neither, the right distance counts as 0 and the
    // piece ends flush with the box.
    const double x = floater.left ? *floater.left : boxWidth - floater.right.value_or(0) - size.width();
    return QRectF(QPointF(x, floater.top), size);
}

double AuthFloaterArt::shadowMargin(const AuthFloater &floater)
{
    const bool coin = floater.kind == AuthFloater::Kind::coin;
    const double sigma = ShadowUtil::sigmaOf(coin ? coinShadowBlur : shadowBlur);
    // The blur gets three sigma of room, and the offset is added because the shadow is shifted
    // down by it. Only the bottom needs that extra, but one margin serves all four sides, which
    // keeps the piece centred in its image.
    return std::ceil(3 * sigma) + (coin ? coinShadowOffset : shadowOffset);
}

double AuthFloaterArt::entranceOf(const AuthFloater &floater, double enter)
{
    const double begin = floater.delay;
    // A piece takes half of the entrance, cut off at its end. A delay must stay below 1, or the
    // piece would still be at 0 when enter reaches 1.
    const double end = std::min(floater.delay + 0.5, 1.0);
    if (enter <= begin)
        return 0;
    if (enter >= end)
        return 1;
    // The two returns above leave begin < enter < end, so the divisor is positive. With a delay of
    // 0.3, enter = 0.55 is halfway through the window and gives 0.875.
    return easeOutCubic((enter - begin) / (end - begin));
}

AuthFloaterPose AuthFloaterArt::poseOf(const AuthFloater &floater, double loop, double enter)
{
    AuthFloaterPose pose;
    const double e = entranceOf(floater, enter);
    // One unit of loop is a full turn, so loop 0 and loop 1 give the same pose and the loop closes
    // without a jump.
    const double theta = 2 * pi * (loop + floater.phase);
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    pose.entrance = e;
    // Fully opaque from an entrance of about 0.56, well before the piece has come to rest.
    pose.opacity = std::clamp(1.8 * e, 0.0, 1.0);
    // Sine across and cosine down carry the piece around an ellipse, wider for a greater depth,
    // while the entry offset shrinks to nothing. The first bill at loop 0 starts at (-50, 4.25 -
    // 30) and settles at (0, 4.25).
    pose.translation
        = QPointF(floater.drift.x() * s, floater.drift.y() * c) * floater.depth + floater.entryOffset * (1 - e);
    // Angles are in radians. The piece comes in turned 0.35 further than its tilt and unwinds as
    // it lands, with a slight sway on top.
    pose.zAngle = floater.tilt + 0.022 * floater.depth * s + 0.35 * (1 - e);
    pose.xAngle = 0.05 * floater.depth * c;
    return pose;
}

QMatrix4x4 AuthFloaterArt::transformOf(const AuthFloaterPose &pose, QPointF centre)
{
    QMatrix4x4 perspective;
    // Makes w = 1 + 0.001 * z, so parts tilted to a greater z are drawn smaller. Without it the
    // turn about the x axis would merely flatten the piece.
    perspective(3, 2) = 0.001f;

    QMatrix4x4 matrix;
    // Each call multiplies from the right, so a point passes through these steps from the last to
    // the first: centre to the origin, tilt about x, turn about z, perspective, back to the
    // centre, then the pose's offset. The perspective has to stay between the two centre moves, or
    // the piece would be distorted towards the corner of the coordinate system.
    matrix.translate(float(pose.translation.x()), float(pose.translation.y()));
    matrix.translate(float(centre.x()), float(centre.y()));
    matrix *= perspective;
    matrix.rotate(float(radiansToDegrees(pose.zAngle)), 0, 0, 1);
    matrix.rotate(float(radiansToDegrees(pose.xAngle)), 1, 0, 0);
    matrix.translate(float(-centre.x()), float(-centre.y()));
    return matrix;
}

void AuthFloaterArt::paintBill(QPainter &painter, QSizeF size, const BillStyle &style)
{
    const double w = size.width();
    const double h = size.height();
    const QPointF centre(w / 2, h / 2);
    const QColor &light = style.faceLight;
    const QColor &deep = style.faceDeep;
    const QColor &ink = style.ink;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    QPainterPath face;
    face.addRoundedRect(QRectF(0, 0, w, h), 0.1 * h, 0.1 * h);
    QLinearGradient faceFill(QPointF(0, 0), QPointF(w, h));
    faceFill.setColorAt(0, light);
    faceFill.setColorAt(1, deep);
    painter.fillPath(face, faceFill);
    // Keeps what follows inside the rounded corners until the restore() at the end.
    painter.setClipPath(face);

    QLinearGradient sheen(QPointF(0, 0.2 * h), QPointF(w, 0.8 * h));
    sheen.setColorAt(0, withOpacity(Qt::white, 0));
    sheen.setColorAt(0.42, withOpacity(Qt::white, 0.18));
    sheen.setColorAt(0.55, withOpacity(Qt::white, 0));
    sheen.setColorAt(1, withOpacity(Qt::white, 0));
    painter.fillRect(QRectF(0, 0, w, h), sheen);

    // Line widths follow the height but have a floor, so that small bills keep visible lines. At a
    // height of 56 this gives 0.672; the thin inner frame below would get 0.448 and is held at
    // 0.5.
    const QPen guilloche = inkPen(ink, 0.12, std::max(0.012 * h, 0.6));
    painter.setPen(guilloche);
    painter.setBrush(Qt::NoBrush);
    const double step = w / 40;
    for (int i = 0; i < 9; ++i) {
        QPolygonF line;
        for (int k = 0; k <= 40; ++k) {
            const double x = k * step;
            const double g = 2 * pi * x / w;
            // Two large waves and five small ones fit the width exactly, and the small ones get
            // eight points each. The two shift by different amounts from line to line, which
            // weaves the pattern. A line strays at most 0.09 h from its base, so the outermost
            // ones, at 0.1 h and 0.9 h, stay on the face.
            line.append(
                QPointF(x, h * (0.1 + 0.1 * i + 0.07 * std::sin(2 * g + 0.7 * i) + 0.02 * std::sin(5 * g - i))));
        }
        painter.drawPolyline(line);
    }
    for (int i = 0; i < 4; ++i)
        strokeCircle(painter, centre, (0.3 + 0.045 * i) * h, guilloche);

    // strokeCircle left the brush empty, so these frames are outlines and do not cover the
    // pattern.
    painter.setPen(inkPen(ink, 0.5, std::max(0.018 * h, 0.8)));
    painter.drawRoundedRect(QRectF(0.03 * w, 0.07 * h, 0.94 * w, 0.86 * h), 0.07 * h, 0.07 * h);
    painter.setPen(inkPen(ink, 0.28, std::max(0.008 * h, 0.5)));
    painter.drawRoundedRect(QRectF(0.055 * w, 0.13 * h, 0.89 * w, 0.74 * h), 0.05 * h, 0.05 * h);

    const QPen ringPen = inkPen(ink, 0.6, std::max(0.014 * h, 0.8));
    // The right pair stands at 0.7 w, clear of the gold strip that begins at 0.8 w.
    for (const QPointF corner : {QPointF(0.12 * w, 0.26 * h), QPointF(0.12 * w, 0.74 * h), QPointF(0.7 * w, 0.26 * h),
             QPointF(0.7 * w, 0.74 * h)})
        strokeCircle(painter, corner, 0.055 * h, ringPen);

    const double r = 0.27 * h;
    fillCircle(painter, centre, r, withOpacity(deep, 0.3));
    fillCircle(painter, centre, r, withOpacity(ink, 0.1));
    strokeCircle(painter, centre, r, inkPen(ink, 0.78, std::max(0.026 * h, 1.0)));

    QPolygonF star;
    // Sixteen corners, 22.5 degrees apart, alternate between a far and a near distance and make
    // eight points. The first lies straight up, since y grows downwards and the angle starts at
    // -90 degrees.
    for (int i = 0; i < 16; ++i) {
        const double angle = i * pi / 8 - pi / 2;
        const double distance = (i % 2 == 0 ? 0.72 : 0.34) * r;
        star.append(centre + QPointF(distance * std::cos(angle), distance * std::sin(angle)));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(ink, 0.85));
    painter.drawPolygon(star);
    fillCircle(painter, centre, 0.16 * r, withOpacity(deep, 0.9));

    const QRectF strip(0.8 * w, 0.1 * h, 0.05 * w, 0.8 * h);
    QLinearGradient stripFill(strip.topLeft(), strip.bottomLeft());
    stripFill.setColorAt(0, hex("#F3DE9C"));
    stripFill.setColorAt(0.5, hex("#C9962A"));
    stripFill.setColorAt(1, hex("#F3DE9C"));
    painter.fillRect(strip, stripFill);
    painter.fillRect(QRectF(strip.x(), strip.y(), 0.012 * w, strip.height()), withOpacity(Qt::white, 0.4));

    for (int i = 0; i < 3; ++i)
        fillPill(
            painter, QRectF(0.2 * w, (0.8 + 0.045 * i) * h, (0.3 - 0.07 * i) * w, 0.02 * h), withOpacity(ink, 0.3));

    painter.restore();
}

void AuthFloaterArt::paintCard(QPainter &painter, QSizeF size, const CardStyle &style)
{
    const double w = size.width();
    const double h = size.height();
    const QColor &ink = style.ink;
    const double sheen = style.sheen;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    QPainterPath face;
    face.addRoundedRect(QRectF(0, 0, w, h), 0.13 * h, 0.13 * h);
    QLinearGradient faceFill(QPointF(0, 0), QPointF(w, h));
    faceFill.setColorAt(0, style.faceStart);
    faceFill.setColorAt(1, style.faceEnd);
    painter.fillPath(face, faceFill);

    // A second save, so that the clip can be dropped before the card's edge is drawn.
    painter.save();
    painter.setClipPath(face);
    fillCircle(painter, QPointF(0.92 * w, 0.05 * h), 0.95 * h, withOpacity(Qt::white, 0.55 * sheen));
    fillCircle(painter, QPointF(1.02 * w, 0.2 * h), 0.62 * h, withOpacity(Qt::white, 0.45 * sheen));

    QLinearGradient gloss(QPointF(0, 0), QPointF(0.6 * w, h));
    // The white fades to a fifth of the sheen at the middle and is gone 0.02 later, which reads as
    // the sharp edge of a reflection. Beyond it the card darkens slightly.
    gloss.setColorAt(0, withOpacity(Qt::white, sheen));
    gloss.setColorAt(0.5, withOpacity(Qt::white, 0.2 * sheen));
    gloss.setColorAt(0.52, withOpacity(Qt::black, 0));
    gloss.setColorAt(1, withOpacity(Qt::black, 0.1));
    painter.fillRect(QRectF(0, 0, w, h), gloss);

    const QRectF chip(0.09 * w, 0.28 * h, 0.17 * w, 0.26 * h);
    QLinearGradient chipFill(chip.topLeft(), chip.bottomRight());
    chipFill.setColorAt(0, hex("#F8E7A8"));
    chipFill.setColorAt(1, hex("#D7A33A"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(chipFill);
    painter.drawRoundedRect(chip, 0.045 * h, 0.045 * h);
    painter.setPen(inkPen(hex("#7A5208"), 0.55, std::max(0.008 * h, 0.6)));
    painter.drawLine(QPointF(chip.left(), chip.center().y()), QPointF(chip.right(), chip.center().y()));
    for (const double share : {0.36, 0.64}) {
        const double x = chip.left() + share * chip.width();
        painter.drawLine(QPointF(x, chip.top()), QPointF(x, chip.bottom()));
    }

    QPen arcs = inkPen(ink, 0.8, std::max(0.022 * h, 1.0));
    arcs.setCapStyle(Qt::RoundCap);
    painter.setPen(arcs);
    painter.setBrush(Qt::NoBrush);
    const QPointF signal(0.33 * w, 0.41 * h);
    for (int i = 1; i <= 3; ++i) {
        const double radius = (0.035 + 0.05 * i) * h;
        // Counter-clockwise from 0.7 radians above the x axis down to 0.7
        // below it: the arc bulges to the right of the centre.
        const QRectF circle(signal.x() - radius, signal.y() - radius, 2 * radius, 2 * radius);
        // Qt counts arc angles in sixteenths of a degree: 0.7 radians is 40.1 degrees, so the arc
        // starts at 642 and spans -1283.
        painter.drawArc(
            circle, int(std::lround(radiansToDegrees(0.7) * 16)), int(std::lround(-radiansToDegrees(1.4) * 16)));
    }

    const QPointF brand(0.86 * w, 0.24 * h);
    strokeCircle(painter, brand, 0.085 * h, inkPen(ink, 0.75, std::max(0.03 * h, 1.0)));
    fillCircle(painter, brand, 0.03 * h, withOpacity(ink, 0.75));

    for (int g = 0; g < 4; ++g) {
        for (int d = 0; d < 4; ++d)
            fillCircle(
                painter, QPointF((0.095 + 0.205 * g + 0.036 * d) * w, 0.74 * h), 0.022 * h, withOpacity(ink, 0.7));
    }
    fillPill(painter, QRectF(0.09 * w, 0.84 * h, 0.2 * w, 0.03 * h), withOpacity(ink, 0.45));
    fillPill(painter, QRectF(0.76 * w, 0.84 * h, 0.12 * w, 0.03 * h), withOpacity(ink, 0.45));
    painter.restore();

    // Drawn after the clip is lifted: the line is centred on the outline, and a clip would cut
    // away its outer half.
    painter.setPen(QPen(withOpacity(Qt::white, 0.22), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(face);
    painter.restore();
}

void AuthFloaterArt::paintCoin(QPainter &painter, double size, const QFont &font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    QLinearGradient fill(QPointF(0, 0), QPointF(size, size));
    fill.setColorAt(0, hex("#F7E3A1"));
    fill.setColorAt(0.5, hex("#E2A832"));
    fill.setColorAt(1, hex("#B07A12"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(0, 0, size, size));

    // The ring's border lies inside its circle.
    const double inset = 0.12 * size;
    const double ringWidth = 1.6;
    const QRectF ring(inset, inset, size - 2 * inset, size - 2 * inset);
    painter.setPen(QPen(withOpacity(hex("#7A5208"), 0.5), ringWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring.adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2));

    // The ring's width and the gap of 2 do not scale with the coin, so the room is 0.76 * size -
    // 7.2 and a size below about 9.5 leaves none.
    const QRectF room = ring.adjusted(ringWidth + 2, ringWidth + 2, -ringWidth - 2, -ringWidth - 2);
    QFont initial = font;
    // Overrides whatever size the caller's font has; its family and weight still count.
    initial.setPixelSize(16);
    painter.setFont(initial);
    painter.setPen(hex("#6B4605"));
    const QRectF text = painter.boundingRect(room, Qt::AlignCenter, QStringLiteral("T"));
    // Scaled down only when the initial does not fit.
    const double fit = std::min({1.0, room.width() / text.width(), room.height() / text.height()});
    // Scales about the middle of the room, where the text is centred, so the shrunk initial stays
    // in place.
    painter.translate(room.center());
    painter.scale(fit, fit);
    painter.translate(-room.center());
    painter.drawText(room, Qt::AlignCenter, QStringLiteral("T"));
    painter.restore();
}

QImage AuthFloaterArt::renderPiece(const AuthFloater &floater, double scale, const QFont &coinFont)
{
    const QSizeF size = pieceSize(floater);
    const double margin = shadowMargin(floater);
    const bool coin = floater.kind == AuthFloater::Kind::coin;
    const QSize pixels(
        int(std::ceil((size.width() + 2 * margin) * scale)), int(std::ceil((size.height() + 2 * margin) * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the margin around the piece must be clear.
    image.fill(Qt::transparent);

    QPainter painter(&image);
    // The shadow is made in image pixels and drawn before the painter is scaled, so it is not
    // resampled to another size.
    const double sigma = ShadowUtil::sigmaOf(coin ? coinShadowBlur : shadowBlur) * scale;
    const int blurMargin = int(std::ceil(3 * sigma));
    const QImage shadow
        = ShadowUtil::render(QSize(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale))),
            int(std::lround(cornerRadiusOf(floater, size) * scale)), sigma, blurMargin);
    painter.setOpacity(coin ? coinShadowOpacity : shadowOpacity);
    // The shadow image has its own blur margin around the shape. Taking it off puts the shape's
    // corner at the piece's corner, moved down by the offset.
    painter.drawImage(
        QPointF(margin * scale - blurMargin, (margin + (coin ? coinShadowOffset : shadowOffset)) * scale - blurMargin),
        shadow);
    // The opacity would otherwise carry over and fade the piece as well.
    painter.setOpacity(1);

    // Scale comes first, so the margin and all the painting below are in unscaled units. The
    // piece's corner lands at margin * scale pixels, and whoever shows the image has to allow for
    // that margin around pieceRect().
    painter.scale(scale, scale);
    painter.translate(margin, margin);
    switch (floater.kind) {
    case AuthFloater::Kind::bill:
        paintBill(painter, size, floater.bill);
        break;
    case AuthFloater::Kind::card:
        paintCard(painter, size, floater.card);
        break;
    case AuthFloater::Kind::coin:
        paintCoin(painter, size.width(), coinFont);
        break;
    }
    return image;
}

} // namespace tallyn
