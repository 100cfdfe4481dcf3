#include "features/auth/auth_backdrop_layers.h"

#include "features/auth/auth_backdrop_art.h"
#include "features/auth/auth_row_bands.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tallyn {

AuthBackdropBase::AuthBackdropBase(QQuickItem *parent) : AuthArtLayer(parent)
{
    setOpaquePainting(true);
}

void AuthBackdropBase::setPhase(double phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit inputsChanged();
    placeGlows();
}

void AuthBackdropBase::setStart(const QColor &color)
{
    setColor(m_colors.heroStart, color);
}

void AuthBackdropBase::setEnd(const QColor &color)
{
    setColor(m_colors.heroEnd, color);
}

void AuthBackdropBase::setAccent(const QColor &color)
{
    setColor(m_colors.accent, color);
}

void AuthBackdropBase::setCutColor(const QColor &color)
{
    if (m_cutColor == color)
        return;
    m_hatchAndCutStale = true;
    setColor(m_cutColor, color);
}

void AuthBackdropBase::setColor(QColor &field, const QColor &color)
{
    if (field == color)
        return;
    field = color;
    emit inputsChanged();
    repaint();
}

void AuthBackdropBase::placeGlows()
{
    const double glowPhase = AuthBackdropArt::glowPhase(m_phase, size());
    if (glowPhase == m_glowPhase)
        return;
    m_glowPhase = glowPhase;
    repaint();
}

void AuthBackdropBase::paintLayer(QPainter &painter)
{
    const QSizeF area = size();
    if (area.isEmpty())
        return;
    const double quality = AuthBackdropArt::smoothQuality;
    const QSize smallPixels(
        std::max(1, int(std::ceil(area.width() * quality))), std::max(1, int(std::ceil(area.height() * quality))));
    if (m_smooth.size() != smallPixels)
        m_smooth = QImage(smallPixels, QImage::Format_ARGB32_Premultiplied);
    QPainter small(&m_smooth);
    small.scale(smallPixels.width() / area.width(), smallPixels.height() / area.height());
    paintInRowBands(small, [&] { AuthBackdropArt::paintSmooth(small, m_glowPhase, area, m_colors); });
    small.end();

    const double pixelRatio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(int(std::ceil(area.width() * pixelRatio)), int(std::ceil(area.height() * pixelRatio)));
    if (m_hatchAndCutStale || m_hatchAndCut.size() != pixels) {
        m_hatchAndCut = AuthBackdropArt::shadedHatchAndCut(area, pixels, m_cutColor);
        m_hatchAndCutStale = false;
    }
    const QRectF target(QPointF(0, 0), area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    paintInRowBands(painter, [&] {
        painter.drawImage(target, m_smooth);
        painter.drawImage(target, m_hatchAndCut);
    });
}

void AuthBackdropBase::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    AuthArtLayer::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    m_glowPhase = AuthBackdropArt::glowPhase(m_phase, newGeometry.size());
    repaint();
}

// The layer's node: the last picture as one texture, shown by an image node
// for each strip that has ribbons in it (none for the others).
class AuthRibbonLayer::Node : public QSGNode {
public:
    std::unique_ptr<QSGTexture> texture;
    std::vector<QSGImageNode *> strips;
};

AuthRibbonLayer::AuthRibbonLayer(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

int AuthRibbonLayer::stripRows(double devicePixelRatio)
{
    // 95 device rows at most, in whole rows of the picture.
    constexpr int mostDeviceRows = 95;
    return std::max(1, int(std::floor(mostDeviceRows * AuthBackdropArt::ribbonQuality / devicePixelRatio)));
}

void AuthRibbonLayer::setPhase(double phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit inputsChanged();
    repaint();
}

void AuthRibbonLayer::setArea(QSizeF area)
{
    if (m_area == area)
        return;
    m_area = area;
    emit inputsChanged();
    const QRectF reach = AuthBackdropArt::ribbonReach(area);
    setPosition(reach.topLeft());
    setSize(reach.size());
    repaint();
}

void AuthRibbonLayer::setAccent(const QColor &accent)
{
    if (m_accent == accent)
        return;
    m_accent = accent;
    emit inputsChanged();
    repaint();
}

void AuthRibbonLayer::setCutColor(const QColor &color)
{
    if (m_cutColor == color)
        return;
    m_cutColor = color;
    emit inputsChanged();
    repaint();
}

void AuthRibbonLayer::repaint()
{
    if (isVisible())
        update();
    else
        m_stale = true;
}

void AuthRibbonLayer::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if ((change == ItemVisibleHasChanged && value.boolValue && m_stale) || change == ItemDevicePixelRatioHasChanged)
        update();
}

QSGNode *AuthRibbonLayer::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<Node *>(oldNode);
    if (width() <= 0 || height() <= 0 || m_area.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new Node;
    m_stale = false;

    // Each pixel of the picture shows 1 / quality rows and columns exactly,
    // so that a strip's rows are whole rows of the picture.
    const double quality = AuthBackdropArt::ribbonQuality;
    const QSize pixels(int(std::ceil(width() * quality)), int(std::ceil(height() * quality)));
    const QSizeF shown(pixels.width() / quality, pixels.height() / quality);
    m_picture.setCut(m_cutColor);
    m_picture.resize(m_area, QRectF(position(), shown), pixels);
    std::unique_ptr<QSGTexture> texture(window()->createTextureFromImage(m_picture.paint(m_phase, m_accent)));
    ++m_paintCount;
    emit painted();

    const double ratio = window()->effectiveDevicePixelRatio();
    const int rows = stripRows(ratio);
    const std::size_t count = std::size_t((pixels.height() + rows - 1) / rows);
    while (node->strips.size() > count) {
        delete node->strips.back();
        node->strips.pop_back();
    }
    node->strips.resize(count, nullptr);
    // A strip reaches a quarter of a device pixel beyond its rows, which
    // fills no further row, and takes as much more of the picture: the
    // filter reads the whole pixels its part of the picture touches, so the
    // strip's edge rows blend with the picture's rows next to them, as one
    // picture drawn whole does.
    const double edge = 0.25 / ratio;
    for (std::size_t index = 0; index < count; ++index) {
        const int first = int(index) * rows;
        const int end = std::min(pixels.height(), first + rows);
        QSGImageNode *&strip = node->strips[index];
        const bool inked = first - 1 < m_picture.endPaintedRow() && end + 1 > m_picture.firstPaintedRow();
        if (!inked) {
            delete strip;
            strip = nullptr;
            continue;
        }
        const bool added = !strip;
        if (added) {
            strip = window()->createImageNode();
            strip->setFiltering(QSGTexture::Linear);
        }
        strip->setTexture(texture.get());
        strip->setRect(QRectF(0, first / quality - edge, shown.width(), (end - first) / quality + 2 * edge));
        strip->setSourceRect(QRectF(0, first - edge * quality, pixels.width(), end - first + 2 * edge * quality));
        // The renderer reads a node's texture as it is added.
        if (added)
            node->appendChildNode(strip);
    }
    // The strips show the new picture: the old one can go.
    node->texture = std::move(texture);
    return node;
}

} // namespace tallyn
