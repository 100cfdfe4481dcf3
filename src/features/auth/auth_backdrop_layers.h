#pragma once

#include "app_export.h"
#include "features/auth/auth_art_layer.h"
#include "features/auth/auth_backdrop_art.h"
#include "features/auth/auth_ribbon_picture.h"

#include <QColor>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The layers `AuthBackdrop` stacks over its gradient (AuthBackdropArt). What
// does not move is painted once per size and theme; the glows are pictures
// painted once and moved; only the ribbons, which change shape, are painted
// each frame of the loop.

// One glow as a picture of its radial gradient, placed by the loop phase
// over an area of `area` (the backdrop's size). The gradient is smooth, so a
// small texture scaled up keeps it.
class TALLYN_APP_EXPORT AuthGlowSprite : public AuthArtLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY inputsChanged)
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF area READ area WRITE setArea NOTIFY inputsChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY inputsChanged)

public:
    static constexpr int textureSide = 256;

    explicit AuthGlowSprite(QQuickItem *parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index);
    double phase() const { return m_phase; }
    void setPhase(double phase);
    QSizeF area() const { return m_area; }
    void setArea(QSizeF area);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);

signals:
    void inputsChanged();

protected:
    void paintLayer(QPainter &painter) override;

private:
    QColor color() const;
    void place();

    int m_index = 0;
    double m_phase = 0;
    QSizeF m_area;
    QColor m_accent;
};

// The three ribbons at the loop phase, painted anew on each change of it, at
// `quality` times the item's resolution (AuthBackdropArt::ribbonQuality
// unless set), into a picture kept from frame to frame.
class TALLYN_APP_EXPORT AuthRibbonLayer : public AuthArtLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY inputsChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY inputsChanged)
    Q_PROPERTY(double quality READ quality WRITE setQuality NOTIFY inputsChanged)

public:
    explicit AuthRibbonLayer(QQuickItem *parent = nullptr);

    double phase() const { return m_phase; }
    void setPhase(double phase);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);
    double quality() const { return m_quality; }
    void setQuality(double quality);

signals:
    void inputsChanged();

protected:
    void paintLayer(QPainter &painter) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void fitTexture();

    double m_phase = 0;
    QColor m_accent;
    double m_quality = AuthBackdropArt::ribbonQuality;
    AuthRibbonPicture m_picture;
};

// What lies over the ribbons and never moves: the hatch, the vignette and,
// below the curve, the colour the band lies on (the page's), which cuts the
// band off as a clip would.
class TALLYN_APP_EXPORT AuthBackdropOverlay : public AuthArtLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor cutColor READ cutColor WRITE setCutColor NOTIFY cutColorChanged)

public:
    explicit AuthBackdropOverlay(QQuickItem *parent = nullptr);

    QColor cutColor() const { return m_cutColor; }
    void setCutColor(const QColor &color);

signals:
    void cutColorChanged();

protected:
    void paintLayer(QPainter &painter) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_cutColor;
};

} // namespace tallyn
