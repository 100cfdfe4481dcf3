#pragma once

#include "app_export.h"
#include "features/auth/auth_art_layer.h"
#include "features/auth/auth_backdrop_art.h"
#include "features/auth/auth_ribbon_picture.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The two layers of `AuthBackdrop` (AuthBackdropArt). The base holds
// everything but the ribbons and is painted again only when the glows take
// their next place; the ribbons, which change shape, lie over it in a layer
// no taller than the rows they reach, so a frame of the loop redraws only
// those rows.

// The band but its ribbons: the gradient, the glows at the loop phase (in
// the steps of AuthBackdropArt::glowPhase), the vignette, the hatch and,
// below the curve, the colour the band lies on (the page's), which cuts the
// band off as a clip would. The smooth part is painted small and scaled up;
// the hatch and the cut once per size and colour.
class TALLYN_APP_EXPORT AuthBackdropBase : public AuthArtLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY inputsChanged)
    Q_PROPERTY(QColor start READ start WRITE setStart NOTIFY inputsChanged)
    Q_PROPERTY(QColor end READ end WRITE setEnd NOTIFY inputsChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY inputsChanged)
    Q_PROPERTY(QColor cutColor READ cutColor WRITE setCutColor NOTIFY inputsChanged)

public:
    explicit AuthBackdropBase(QQuickItem *parent = nullptr);

    double phase() const { return m_phase; }
    void setPhase(double phase);
    QColor start() const { return m_colors.heroStart; }
    void setStart(const QColor &color);
    QColor end() const { return m_colors.heroEnd; }
    void setEnd(const QColor &color);
    QColor accent() const { return m_colors.accent; }
    void setAccent(const QColor &color);
    QColor cutColor() const { return m_cutColor; }
    void setCutColor(const QColor &color);

signals:
    void inputsChanged();

protected:
    void paintLayer(QPainter &painter) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // Paints again when the glows' place at the phase moved.
    void placeGlows();
    void setColor(QColor &field, const QColor &color);

    double m_phase = 0;
    double m_glowPhase = -1;
    AuthBackdropColors m_colors;
    QColor m_cutColor;
    QImage m_smooth;
    QImage m_hatchAndCut;
    bool m_hatchAndCutStale = true;
};

// The three ribbons at the loop phase over the band of `area`, tinted by
// the band's overlay, painted anew on each change of it at `quality` times
// the item's resolution (AuthBackdropArt::ribbonQuality unless set) into a
// picture kept from frame to frame. The layer places itself over the rows
// the ribbons reach (AuthBackdropArt::ribbonReach).
class TALLYN_APP_EXPORT AuthRibbonLayer : public AuthArtLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF area READ area WRITE setArea NOTIFY inputsChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY inputsChanged)
    Q_PROPERTY(QColor cutColor READ cutColor WRITE setCutColor NOTIFY inputsChanged)
    Q_PROPERTY(double quality READ quality WRITE setQuality NOTIFY inputsChanged)

public:
    explicit AuthRibbonLayer(QQuickItem *parent = nullptr);

    double phase() const { return m_phase; }
    void setPhase(double phase);
    QSizeF area() const { return m_area; }
    void setArea(QSizeF area);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);
    QColor cutColor() const { return m_cutColor; }
    void setCutColor(const QColor &color);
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
    QSizeF m_area;
    QColor m_accent;
    QColor m_cutColor;
    double m_quality = AuthBackdropArt::ribbonQuality;
    AuthRibbonPicture m_picture;
};

} // namespace tallyn
