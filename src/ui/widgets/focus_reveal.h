#pragma once

#include "app_export.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace tallyn {

// Keeps the control that the keyboard's focus moves to in view inside a
// scrolling view (a Flickable or a ListView): the view, and every scrolling
// view between it and the control, scroll just far enough to show the
// control whole with `margin` pixels to spare around it for its focus mark.
// The control is the focused item or the nearest item above it that Tab
// stops at (a field, not the text inside it). A control that a press of the
// pointer focuses is left where the user pressed it.
class TALLYN_APP_EXPORT FocusReveal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY marginChanged)

public:
    explicit FocusReveal(QObject *parent = nullptr);

    QQuickItem *view() const;
    void setView(QQuickItem *view);
    double margin() const;
    void setMargin(double margin);

    // Where a view's visible span starts so that it shows the span from
    // `itemStart` to `itemEnd`: unchanged when it shows it already; else
    // moved just far enough, to the item's start when the item is longer
    // than the view; never before `contentStart` nor past the end of the
    // content (`contentLength` long).
    static double revealedStart(double viewStart, double viewLength, double itemStart, double itemEnd,
        double contentStart, double contentLength);

    // Scrolls every Flickable from `control` up to `view` (both included)
    // so that the control shows whole, with `margin` around it where the
    // content allows.
    static void reveal(QQuickItem *control, QQuickItem *view, double margin);

signals:
    void viewChanged();
    void marginChanged();

private:
    void watch(QQuickWindow *window);
    void focusMoved();

    QPointer<QQuickItem> m_view;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowWatch;
    QMetaObject::Connection m_focusWatch;
    double m_margin = 16;
};

} // namespace tallyn
