/*
 * Shows one piece in two modes chosen by m_atRest: during the entrance the upright picture is
 * moved by a transform; once arrived, a second image with the pose drawn in takes its place.
 * Setters lead to move(), which picks the mode, or to invalidatePicture(), which asks for a
 * polish. updatePolish() renders the picture when its scale is out of date, and updatePaintNode()
 * uploads the image that the mode shows. m_pictureChanged carries the need for that upload, and an
 * m_pictureScale of 0 means that the picture must be painted again.
 */
#include "features/auth/auth_floating_piece.h"

#include "features/auth/auth_floater_art.h"
#include "features/auth/auth_row_bands.h"

#include <QFont>
#include <QLineF>
#include <QMatrix4x4>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QTransform>

#include <algorithm>

namespace tallyn {

namespace {

// At rest the pieces drift a few pixels a second: a new pose is shown once
// it moves some corner of the piece by this share of a device pixel, which
// spares the frames in between without a visible step.
constexpr double leastShift = 0.5;

// How far one transform puts a corner of `rect` from where the other does,
// at most.
double shiftOf(const QMatrix4x4 &from, const QMatrix4x4 &to, const QRectF &rect)
{
    double most = 0;
    for (const QPointF &corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        most = std::max(most, QLineF(from.map(corner), to.map(corner)).length());
    return most;
}

} // namespace

// The piece's place in its motion, applied as the item's transform.
class AuthFloatingPiece::Transform : public QQuickTransform {
public:
    using QQuickTransform::QQuickTransform;

    void setMatrix(const QMatrix4x4 &matrix)
    {
        if (m_matrix == matrix)
            return;
        m_matrix = matrix;
        update();
    }

    void applyTo(QMatrix4x4 *matrix) const override { *matrix *= m_matrix; }

private:
    QMatrix4x4 m_matrix;
};

AuthFloatingPiece::AuthFloatingPiece(QQuickItem *parent) : QQuickItem(parent), m_transform(new Transform(this))
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::NoButton);
    m_transform->appendToItem(this);
    // m_index is 0 already, but with no picture painted yet the early return is not taken, so this
    // call sets the position and size.
    setIndex(0);
    move();
}

void AuthFloatingPiece::setIndex(int index)
{
    index = std::clamp(index, 0, AuthFloaterArt::count - 1);
    if (m_index == index && m_pictureScale > 0)
        return;
    m_index = index;
    const AuthFloater &floater = AuthFloaterArt::floaters().at(std::size_t(index));
    const double margin = AuthFloaterArt::shadowMargin(floater);
    const QRectF rect = AuthFloaterArt::pieceRect(floater).adjusted(-margin, -margin, margin, margin);
    setPosition(rect.topLeft());
    setSize(rect.size());
    emit indexChanged();
    // The new size must be in place first, because move() turns the piece about half its width and
    // height.
    move();
    invalidatePicture();
}

void AuthFloatingPiece::setLoop(double loop)
{
    if (m_loop == loop)
        return;
    m_loop = loop;
    emit motionChanged();
    move();
}

void AuthFloatingPiece::setEnter(double enter)
{
    if (m_enter == enter)
        return;
    m_enter = enter;
    emit motionChanged();
    move();
}

void AuthFloatingPiece::setRenderScale(double scale)
{
    if (m_renderScale == scale || scale <= 0)
        return;
    m_renderScale = scale;
    emit renderScaleChanged();
    invalidatePicture();
}

void AuthFloatingPiece::setFontFamily(const QString &family)
{
    if (m_fontFamily == family)
        return;
    m_fontFamily = family;
    emit fontFamilyChanged();
    if (AuthFloaterArt::floaters().at(std::size_t(m_index)).kind == AuthFloater::Kind::coin)
        invalidatePicture();
}

double AuthFloatingPiece::deviceScale() const
{
    // A render scale of 1.3 on a screen with ratio 2 gives 2.6 device pixels per item unit.
    return m_renderScale * (window() ? window()->effectiveDevicePixelRatio() : 1.0);
}

void AuthFloatingPiece::move()
{
    const AuthFloaterPose pose
        = AuthFloaterArt::poseOf(AuthFloaterArt::floaters().at(std::size_t(m_index)), m_loop, m_enter);
    setOpacity(pose.opacity);
    const QMatrix4x4 matrix = AuthFloaterArt::transformOf(pose, QPointF(width() / 2, height() / 2));
    if (pose.entrance < 1) {
        // Going back from rest to the entrance swaps the image shown, so a new texture is needed
        // although the picture itself is the same.
        if (m_atRest) {
            m_atRest = false;
            m_pictureChanged = true;
            update();
        }
        m_transform->setMatrix(matrix);
        return;
    }
    // The comparison is with the last posed matrix, not the last frame, so small steps add up: at
    // scale 2 a shift of 0.2 gives 0.4 and is skipped, while 0.3 gives 0.6 and is painted.
    if (m_atRest && shiftOf(m_posedMatrix, matrix, boundingRect()) * deviceScale() < leastShift)
        return;
    m_atRest = true;
    m_posedMatrix = matrix;
    // The pose is drawn into the image itself; a matrix left here would apply it twice.
    m_transform->setMatrix(QMatrix4x4());
    // Painted now, the pose joins the frame the motion asked for; without
    // the piece's picture yet, it waits for the picture.
    if (m_pictureScale > 0 && m_pictureScale == deviceScale()) {
        paintPosed();
        return;
    }
    m_posedStale = true;
    if (window())
        polish();
}

void AuthFloatingPiece::paintPosed()
{
    m_posedStale = false;
    const double scale = m_pictureScale;
    const QTransform placed = m_posedMatrix.toTransform();
    const QRectF bounds = placed.mapRect(boundingRect());
    // Rounded outward to whole device pixels and divided back for the item's rectangle, so the
    // image has one texel per pixel: at scale 2 a span from 10.3 to 60.3 becomes pixels 20 to 121
    // and lies at 10 to 60.5.
    const QRect pixels = QRectF(bounds.topLeft() * scale, bounds.size() * scale).toAlignedRect();
    m_posedRect = QRectF(QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale);
    m_posed = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    m_posed.fill(Qt::transparent);
    QPainter painter(&m_posed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The last of these calls acts first on a point: it is posed, then scaled to pixels, then
    // shifted to the image's corner.
    painter.translate(-QPointF(pixels.topLeft()));
    painter.scale(scale, scale);
    painter.setTransform(placed, true);
    paintInRowBands(painter, [&] { painter.drawImage(boundingRect(), m_picture); });
    painter.end();
    m_pictureChanged = true;
    update();
}

void AuthFloatingPiece::invalidatePicture()
{
    // Zero equals no device scale, so the next polish paints anew; without a window, entering one
    // asks for that polish.
    m_pictureScale = 0;
    if (window())
        polish();
}

void AuthFloatingPiece::updatePolish()
{
    const double scale = deviceScale();
    if (m_pictureScale == scale) {
        if (m_atRest && m_posedStale)
            paintPosed();
        return;
    }
    QFont font(m_fontFamily);
    // The heaviest weight the program carries.
    font.setWeight(QFont::ExtraBold);
    m_picture = AuthFloaterArt::renderPiece(AuthFloaterArt::floaters().at(std::size_t(m_index)), scale, font);
    m_pictureScale = scale;
    m_pictureChanged = true;
    ++m_paintCount;
    emit painted();
    // The posed image was made from the former picture, so it is remade at once.
    if (m_atRest)
        paintPosed();
    update();
}

QSGNode *AuthFloatingPiece::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    const QImage &shown = m_atRest ? m_posed : m_picture;
    if (shown.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        // A new node holds no texture, even when the image was already handed to an earlier node.
        m_pictureChanged = true;
    }
    // The picture at rest has the device's pixels: nothing to filter.
    node->setFiltering(m_atRest ? QSGTexture::Nearest : QSGTexture::Linear);
    if (m_pictureChanged) {
        node->setTexture(window()->createTextureFromImage(shown));
        m_pictureChanged = false;
    }
    node->setRect(m_atRest ? m_posedRect : boundingRect());
    return node;
}

void AuthFloatingPiece::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) {
        // The unique connection keeps a return to the same window from connecting twice.
        connect(value.window, &QQuickWindow::screenChanged, this, &AuthFloatingPiece::polish, Qt::UniqueConnection);
        polish();
    } else if (change == ItemDevicePixelRatioHasChanged) {
        polish();
    }
}

} // namespace tallyn
