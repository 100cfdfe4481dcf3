#pragma once

#include "app_export.h"

#include <QImage>
#include <QMatrix4x4>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// One floating piece of `AuthFloaters` (AuthFloaterArt): its picture, shadow
// included, is painted once per scale (the art's scale times the screen's)
// and then only moved: during the entrance each change of the two
// animations sets its transform and opacity. At rest, where it drifts a few
// pixels a second, it shows a picture of itself in its pose, made again
// once the pose moved it by half a device pixel: drawn without a turn, it
// costs the frames of the art around it little. Placed in the art's box by
// its own measures.
class TALLYN_APP_EXPORT AuthFloatingPiece : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(double loop READ loop WRITE setLoop NOTIFY motionChanged)
    Q_PROPERTY(double enter READ enter WRITE setEnter NOTIFY motionChanged)
    // How much larger than its logical size the art is shown.
    Q_PROPERTY(double renderScale READ renderScale WRITE setRenderScale NOTIFY renderScaleChanged)
    // The family of the coin's initial.
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

public:
    explicit AuthFloatingPiece(QQuickItem *parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index);
    double loop() const { return m_loop; }
    void setLoop(double loop);
    double enter() const { return m_enter; }
    void setEnter(double enter);
    double renderScale() const { return m_renderScale; }
    void setRenderScale(double scale);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);
    int paintCount() const { return m_paintCount; }

signals:
    void indexChanged();
    void motionChanged();
    void renderScaleChanged();
    void fontFamilyChanged();
    void painted();

protected:
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    class Transform;

    double deviceScale() const;
    void move();
    void invalidatePicture();
    // The picture in the pose at rest, in device pixels, and where it lies.
    void paintPosed();

    Transform *m_transform;
    int m_index = 0;
    double m_loop = 0;
    double m_enter = 0;
    double m_renderScale = 1;
    QString m_fontFamily;
    // The picture and the scale it was painted at; handed to the scene graph
    // once.
    QImage m_picture;
    double m_pictureScale = 0;
    bool m_pictureChanged = false;
    int m_paintCount = 0;
    bool m_atRest = false;
    bool m_posedStale = false;
    QMatrix4x4 m_posedMatrix;
    QImage m_posed;
    QRectF m_posedRect;
};

} // namespace tallyn
