/*
 * Holds back repaint requests made while the item is hidden, through a flag that itemChange turns
 * into an update once it shows.
 */
#include "features/auth/auth_art_layer.h"

namespace tallyn {

AuthArtLayer::AuthArtLayer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void AuthArtLayer::paint(QPainter *painter)
{
    // Cleared here, so that a paint asked for elsewhere settles the owed one too.
    m_stale = false;
    paintLayer(*painter);
    ++m_paintCount;
    emit painted();
}

void AuthArtLayer::repaint()
{
    if (isVisible())
        update();
    else
        m_stale = true;
}

void AuthArtLayer::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && m_stale)
        update();
}

} // namespace tallyn
