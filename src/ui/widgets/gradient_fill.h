#pragma once

#include "app_export.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace tallyn {

// The one diagonal gradient fill: a rounded rectangle filled from `start` at
// its top-left corner to `end` at its bottom-right (the hero cards, the
// brand badges, the lock screen).
class TALLYN_APP_EXPORT GradientFill : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor start READ start WRITE setStart NOTIFY changed)
    Q_PROPERTY(QColor end READ end WRITE setEnd NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)

public:
    explicit GradientFill(QQuickItem *parent = nullptr);

    static void paintFill(QPainter &painter, QSizeF size, const QColor &start, const QColor &end, double radius);

    QColor start() const { return m_start; }
    void setStart(const QColor &color);
    QColor end() const { return m_end; }
    void setEnd(const QColor &color);
    double radius() const { return m_radius; }
    void setRadius(double radius);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    QColor m_start;
    QColor m_end;
    double m_radius = 0;
};

} // namespace tallyn
