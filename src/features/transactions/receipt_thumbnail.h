#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// A receipt photo as a small thumbnail: decoded from its bytes and drawn to
// fill the item, cropped around its centre, with rounded corners.
class TALLYN_APP_EXPORT ReceiptThumbnail : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray bytes READ bytes WRITE setBytes NOTIFY bytesChanged)
    // False when the bytes are no image that can be decoded.
    Q_PROPERTY(bool decoded READ isDecoded NOTIFY bytesChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit ReceiptThumbnail(QQuickItem *parent = nullptr);

    QByteArray bytes() const { return m_bytes; }
    void setBytes(const QByteArray &bytes);
    bool isDecoded() const { return !m_image.isNull(); }
    double radius() const { return m_radius; }
    void setRadius(double radius);

    void paint(QPainter *painter) override;

signals:
    void bytesChanged();
    void radiusChanged();

private:
    QByteArray m_bytes;
    QImage m_image;
    double m_radius = 8;
};

} // namespace tallyn
