#pragma once

#include "app_export.h"

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// A preset avatar as the picker shows it: a disc filling the item's square
// (the smaller of its sides, centred), painted by the preset's own painter.
// Nothing for an unknown identifier.
class TALLYN_APP_EXPORT AvatarPresetDisc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString presetId READ presetId WRITE setPresetId NOTIFY presetIdChanged)

public:
    explicit AvatarPresetDisc(QQuickItem *parent = nullptr);

    QString presetId() const { return m_presetId; }
    void setPresetId(const QString &id);

    void paint(QPainter *painter) override;

signals:
    void presetIdChanged();

private:
    QString m_presetId;
};

} // namespace tallyn
