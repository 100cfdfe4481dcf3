#pragma once

#include "app_export.h"
#include "features/auth/auth_art_layer.h"
#include "features/auth/auth_backdrop_art.h"
#include "features/auth/auth_ribbon_picture.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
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
// the band's overlay, painted anew on each change of it at
// AuthBackdropArt::ribbonQuality times the resolution into a picture kept
// from frame to frame, and shown scaled up. The layer places itself over the
// rows the ribbons reach (AuthBackdropArt::ribbonReach) and shows the picture
// in strips of fewer than 96 device rows: Qt's raster engine hands a fill of
// 96 rows or more to its thread pool, which costs more in waking threads
// than the scaling it shares out. Only the strips that have ribbons in them
// are drawn, so rows the ribbons left and rows they do not reach are not
// drawn again. A change while the layer is hidden is painted when it shows.
class TALLYN_APP_EXPORT AuthRibbonLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY inputsChanged)
    Q_PROPERTY(QSizeF area READ area WRITE setArea NOTIFY inputsChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY inputsChanged)
    Q_PROPERTY(QColor cutColor READ cutColor WRITE setCutColor NOTIFY inputsChanged)
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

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
    int paintCount() const { return m_paintCount; }

    // The picture's rows in each strip at `devicePixelRatio`.
    static int stripRows(double devicePixelRatio);

signals:
    void inputsChanged();
    void painted();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    class Node;

    // Asks for a new picture: now when shown, else once shown.
    void repaint();

    double m_phase = 0;
    QSizeF m_area;
    QColor m_accent;
    QColor m_cutColor;
    AuthRibbonPicture m_picture;
    int m_paintCount = 0;
    bool m_stale = false;
};

} // namespace tallyn
