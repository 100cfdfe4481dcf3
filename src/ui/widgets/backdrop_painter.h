#pragma once

#include "app_export.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <array>

class QPainter;

namespace tallyn {

// What the backdrop is painted from, all taken from the current theme.
struct BackdropInputs {
    QColor background;
    QColor primary;
    QColor gold;
    bool dark = false;

    friend bool operator==(const BackdropInputs &, const BackdropInputs &) = default;
};

// One soft glow: a radial gradient from the colour at the centre to
// transparent at the radius.
struct BackdropGlow {
    QPointF centre;
    double radius = 0;
    QColor color;
};

// The painting behind AppBackdrop, the main shell's background: the page colour, three glows, four
// thin wave lines and a fade at the top.
class TALLYN_APP_EXPORT BackdropPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY inputsChanged)
    Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY inputsChanged)
    Q_PROPERTY(QColor gold READ gold WRITE setGold NOTIFY inputsChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputsChanged)
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

public:
    static constexpr int waveLineCount = 4;
    static constexpr int wavePointCount = 49;
    static constexpr double fadeHeight = 90;

    explicit BackdropPainter(QQuickItem *parent = nullptr);

    static std::array<BackdropGlow, 3> glows(const BackdropInputs &inputs, QSizeF size);
    static QPainterPath waveLine(int index, QSizeF size);
    static QColor waveColor(int index, const BackdropInputs &inputs);
    static void paintBackdrop(QPainter &painter, const BackdropInputs &inputs, QSizeF size);

    QColor background() const { return m_inputs.background; }
    void setBackground(const QColor &color);
    QColor primary() const { return m_inputs.primary; }
    void setPrimary(const QColor &color);
    QColor gold() const { return m_inputs.gold; }
    void setGold(const QColor &color);
    bool dark() const { return m_inputs.dark; }
    void setDark(bool dark);
    // How often it has painted; a shell rebuild without a change of theme
    // must not add to it.
    int paintCount() const { return m_paintCount; }

    void paint(QPainter *painter) override;

signals:
    void inputsChanged();
    void painted();

private:
    void setInputs(const BackdropInputs &inputs);

    BackdropInputs m_inputs;
    int m_paintCount = 0;
};

} // namespace tallyn
