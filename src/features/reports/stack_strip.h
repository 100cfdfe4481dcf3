#pragma once

#include "app_export.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace tallyn {

// A strip with fully rounded ends divided into blocks side by side, each
// taking its share of the width: `blocks` lists { color, share }. With no
// blocks it is one block of `emptyColor`.
class TALLYN_APP_EXPORT StackStrip : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList blocks READ blocks WRITE setBlocks NOTIFY blocksChanged)
    Q_PROPERTY(QColor emptyColor READ emptyColor WRITE setEmptyColor NOTIFY emptyColorChanged)

public:
    explicit StackStrip(QQuickItem *parent = nullptr);

    static void paintStrip(QPainter &painter, QSizeF size, const QVariantList &blocks, const QColor &emptyColor);

    QVariantList blocks() const { return m_blocks; }
    void setBlocks(const QVariantList &blocks);
    QColor emptyColor() const { return m_emptyColor; }
    void setEmptyColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void blocksChanged();
    void emptyColorChanged();

private:
    QVariantList m_blocks;
    QColor m_emptyColor;
};

} // namespace tallyn
