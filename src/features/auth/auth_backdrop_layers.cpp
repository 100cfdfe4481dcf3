#include "features/auth/auth_backdrop_layers.h"

#include "features/auth/auth_backdrop_art.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallyn {

AuthGlowSprite::AuthGlowSprite(QQuickItem *parent) : AuthArtLayer(parent)
{
    setTextureSize(QSize(textureSide, textureSide));
}

void AuthGlowSprite::setIndex(int index)
{
    index = std::clamp(index, 0, 3);
    if (m_index == index)
        return;
    const QColor before = color();
    m_index = index;
    emit inputsChanged();
    place();
    if (color() != before)
        repaint();
}

void AuthGlowSprite::setPhase(double phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit inputsChanged();
    place();
}

void AuthGlowSprite::setArea(QSizeF area)
{
    if (m_area == area)
        return;
    m_area = area;
    emit inputsChanged();
    place();
}

void AuthGlowSprite::setAccent(const QColor &accent)
{
    if (m_accent == accent)
        return;
    const QColor before = color();
    m_accent = accent;
    emit inputsChanged();
    if (color() != before)
        repaint();
}

QColor AuthGlowSprite::color() const
{
    return AuthBackdropArt::glowColor(AuthBackdropArt::glows(m_accent).at(std::size_t(m_index)));
}

void AuthGlowSprite::place()
{
    const AuthGlow glow = AuthBackdropArt::glows(m_accent).at(std::size_t(m_index));
    const AuthGlowPlacement placement = AuthBackdropArt::glowAt(glow, m_phase, m_area);
    const double r = placement.radius;
    setPosition(placement.centre - QPointF(r, r));
    setSize(QSizeF(2 * r, 2 * r));
}

void AuthGlowSprite::paintLayer(QPainter &painter)
{
    const AuthGlow glow = AuthBackdropArt::glows(m_accent).at(std::size_t(m_index));
    const double r = width() / 2;
    AuthBackdropArt::paintGlow(painter, glow, {QPointF(r, r), r}, size());
}

AuthRibbonLayer::AuthRibbonLayer(QQuickItem *parent) : AuthArtLayer(parent)
{
}

void AuthRibbonLayer::setPhase(double phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit inputsChanged();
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

void AuthRibbonLayer::setQuality(double quality)
{
    quality = std::clamp(quality, 0.1, 1.0);
    if (m_quality == quality)
        return;
    m_quality = quality;
    emit inputsChanged();
    fitTexture();
    repaint();
}

void AuthRibbonLayer::paintLayer(QPainter &painter)
{
    m_picture.resize(size(), textureSize());
    // The picture has the texture's pixels: a plain copy over the cleared
    // texture.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(QPointF(0, 0), size()), m_picture.paint(m_phase, m_accent));
}

void AuthRibbonLayer::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    AuthArtLayer::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        fitTexture();
        repaint();
    }
}

void AuthRibbonLayer::fitTexture()
{
    setTextureSize(
        QSize(std::max(1, int(std::ceil(width() * m_quality))), std::max(1, int(std::ceil(height() * m_quality)))));
}

AuthBackdropOverlay::AuthBackdropOverlay(QQuickItem *parent) : AuthArtLayer(parent)
{
}

void AuthBackdropOverlay::setCutColor(const QColor &color)
{
    if (m_cutColor == color)
        return;
    m_cutColor = color;
    emit cutColorChanged();
    repaint();
}

void AuthBackdropOverlay::paintLayer(QPainter &painter)
{
    AuthBackdropArt::paintHatch(painter, size());
    AuthBackdropArt::paintVignette(painter, size());
    AuthBackdropArt::paintCut(painter, size(), m_cutColor);
}

void AuthBackdropOverlay::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    AuthArtLayer::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        repaint();
}

} // namespace tallyn
