#pragma once

#include "app_export.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// A painted layer of the account pages' art that keeps its picture until
// something it shows changes, and counts its paints. A change while the
// layer is hidden (the other layout's art, say) is painted when it shows.
class TALLYN_APP_EXPORT AuthArtLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

public:
    explicit AuthArtLayer(QQuickItem *parent = nullptr);

    int paintCount() const { return m_paintCount; }

    void paint(QPainter *painter) final;

signals:
    void painted();

protected:
    virtual void paintLayer(QPainter &painter) = 0;
    // Asks for a new picture: now when shown, else once shown.
    void repaint();
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    int m_paintCount = 0;
    bool m_stale = false;
};

} // namespace tallyn
