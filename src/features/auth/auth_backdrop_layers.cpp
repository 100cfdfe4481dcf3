#include "features/auth/auth_backdrop_layers.h"

#include "features/auth/auth_backdrop_art.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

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
    AuthBackdropArt::paintSmooth(small, m_glowPhase, area, m_colors);
    small.end();

    const double pixelRatio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(int(std::ceil(area.width() * pixelRatio)), int(std::ceil(area.height() * pixelRatio)));
    if (m_hatchAndCutStale || m_hatchAndCut.size() != pixels) {
        m_hatchAndCut = AuthBackdropArt::shadedHatchAndCut(area, pixels, m_cutColor);
        m_hatchAndCutStale = false;
    }
    const QRectF target(QPointF(0, 0), area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, m_smooth);
    painter.drawImage(target, m_hatchAndCut);
}

void AuthBackdropBase::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    AuthArtLayer::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    m_glowPhase = AuthBackdropArt::glowPhase(m_phase, newGeometry.size());
    repaint();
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
    m_picture.setCut(m_cutColor);
    m_picture.resize(m_area, QRectF(position(), size()), textureSize());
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

} // namespace tallyn
