/*
 * Drives a chart's repaints and its progress from 0 to 1 when the data changes. A subclass reports
 * its data through setDataKey; a new key calls keyChanged and then starts the tween or jumps to
 * the end, and each tick passes through onProgress to a repaint, where paint hands over to
 * paintChart. Style and layout setters only store and emit, and the connections made in the
 * constructor turn those signals into repaints.
 */
#include "ui/charts/chart_item.h"

#include <QPainter>

#include <algorithm>

namespace tallyn {

ChartItem::ChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_tween.setStartValue(0.0);
    m_tween.setEndValue(1.0);
    connect(&m_tween, &QVariantAnimation::valueChanged, this, &ChartItem::onProgress);
    connect(&m_tween, &QAbstractAnimation::stateChanged, this, &ChartItem::animatingChanged);
    // A new property that affects the drawing needs its signal in this list, or its setter will
    // not cause a repaint.
    for (const auto signal : {&ChartItem::styleChanged, &ChartItem::viewportXChanged, &ChartItem::contentWidthChanged,
             &ChartItem::bleedChanged})
        connect(this, signal, this, [this] { update(); });
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void ChartItem::setDuration(int ms)
{
    if (ms == m_duration)
        return;
    // A running tween keeps its length; setDataKey reads the duration when it starts the next one.
    m_duration = ms;
    emit durationChanged();
}

void ChartItem::setCurve(Curve curve)
{
    if (curve == m_curve)
        return;
    m_curve = curve;
    m_tween.setEasingCurve(curve == Curve::OutCubic ? QEasingCurve::OutCubic : QEasingCurve::Linear);
    emit curveChanged();
}

bool ChartItem::isAnimating() const
{
    return m_tween.state() == QAbstractAnimation::Running;
}

void ChartItem::setContentWidth(double width)
{
    if (width == m_contentWidth)
        return;
    m_contentWidth = width;
    emit contentWidthChanged();
}

void ChartItem::setViewportX(double x)
{
    if (x == m_viewportX)
        return;
    m_viewportX = x;
    emit viewportXChanged();
}

void ChartItem::setBleed(double bleed)
{
    if (bleed == m_bleed)
        return;
    m_bleed = bleed;
    emit bleedChanged();
}

QSizeF ChartItem::chartSize() const
{
    // The bleed is taken off both sides: an item 200 wide with a bleed of 10 leaves 180 for the
    // chart.
    return QSizeF(std::max(0.0, width() - 2 * m_bleed), std::max(0.0, height() - 2 * m_bleed));
}

double ChartItem::chartWidth() const
{
    // A contentWidth of 0 or less means the chart is as wide as the visible part. A larger one
    // lets the chart extend past it, with viewportX as the scroll offset.
    return m_contentWidth > 0 ? m_contentWidth : chartSize().width();
}

void ChartItem::setLabelFont(const QFont &font)
{
    if (font == m_labelFont)
        return;
    m_labelFont = font;
    emit styleChanged();
}

void ChartItem::setStrongLabelFont(const QFont &font)
{
    if (font == m_strongLabelFont)
        return;
    m_strongLabelFont = font;
    emit styleChanged();
}

void ChartItem::setLabelColor(const QColor &color)
{
    if (color == m_labelColor)
        return;
    m_labelColor = color;
    emit styleChanged();
}

void ChartItem::setStrongLabelColor(const QColor &color)
{
    if (color == m_strongLabelColor)
        return;
    m_strongLabelColor = color;
    emit styleChanged();
}

void ChartItem::setGridColor(const QColor &color)
{
    if (color == m_gridColor)
        return;
    m_gridColor = color;
    emit styleChanged();
}

charts::ChartStyle ChartItem::chartStyle() const
{
    return {m_labelFont, m_strongLabelFont, m_labelColor, m_strongLabelColor, m_gridColor};
}

void ChartItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Moves the origin inside the bleed, so paintChart draws from (0, 0) and can still paint into
    // the margin around the chart.
    painter->translate(m_bleed, m_bleed);
    paintChart(*painter);
}

bool ChartItem::setDataKey(std::size_t key, bool animate)
{
    // Equal data repaints without touching the tween, so setting the same data again does not
    // restart or cut short a running animation.
    if (m_key == key) {
        update();
        return false;
    }
    m_key = key;
    m_tween.stop();
    // This must come before m_progress is reset: an override still sees the old progress and can
    // work out what is on screen as the start of the next transition.
    keyChanged();
    if (animate && m_duration > 0) {
        m_tween.setDuration(m_duration);
        m_progress = 0;
        emit progressChanged();
        m_tween.start();
    } else {
        // Without animation, or with a duration of 0, the new data shows in its final state at
        // once.
        m_progress = 1;
        emit progressChanged();
    }
    update();
    return true;
}

void ChartItem::onProgress(const QVariant &value)
{
    m_progress = value.toDouble();
    emit progressChanged();
    update();
}

} // namespace tallyn
