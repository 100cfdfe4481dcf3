#include "features/auth/auth_floating_piece.h"

#include "features/auth/auth_floater_art.h"

#include <QFont>
#include <QMatrix4x4>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>

namespace tallyn {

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
    return m_renderScale * (window() ? window()->effectiveDevicePixelRatio() : 1.0);
}

void AuthFloatingPiece::move()
{
    const AuthFloaterPose pose
        = AuthFloaterArt::poseOf(AuthFloaterArt::floaters().at(std::size_t(m_index)), m_loop, m_enter);
    setOpacity(pose.opacity);
    m_transform->setMatrix(AuthFloaterArt::transformOf(pose, QPointF(width() / 2, height() / 2)));
}

void AuthFloatingPiece::invalidatePicture()
{
    m_pictureScale = 0;
    if (window())
        polish();
}

void AuthFloatingPiece::updatePolish()
{
    const double scale = deviceScale();
    if (m_pictureScale == scale)
        return;
    QFont font(m_fontFamily);
    // The heaviest weight the program carries.
    font.setWeight(QFont::ExtraBold);
    m_picture = AuthFloaterArt::renderPiece(AuthFloaterArt::floaters().at(std::size_t(m_index)), scale, font);
    m_pictureScale = scale;
    m_pictureChanged = true;
    ++m_paintCount;
    emit painted();
    update();
}

QSGNode *AuthFloatingPiece::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_picture.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_pictureChanged = true;
    }
    if (m_pictureChanged) {
        node->setTexture(window()->createTextureFromImage(m_picture));
        m_pictureChanged = false;
    }
    node->setRect(boundingRect());
    return node;
}

void AuthFloatingPiece::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) {
        connect(value.window, &QQuickWindow::screenChanged, this, &AuthFloatingPiece::polish, Qt::UniqueConnection);
        polish();
    } else if (change == ItemDevicePixelRatioHasChanged) {
        polish();
    }
}

} // namespace tallyn
