/*
 * Scrolls a view when the keyboard's focus moves to a control inside it. setView follows the
 * view's window through watch, and watch follows that window's focus item, so a view that moves to
 * another window stays covered. Each focus change runs focusMoved, which finds the control and
 * passes it to reveal; that climbs the parents and moves each Flickable on the way, with
 * revealedStart working out each position.
 */
#include "ui/widgets/focus_reveal.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace tallyn {

namespace {

// The control an item with the focus belongs to, inside `view`; null when
// the item is not inside it.
QQuickItem *controlOf(QQuickItem *focused, QQuickItem *view)
{
    // An item is not its own ancestor, so focus on the view itself gives null too and scrolls
    // nothing.
    if (!focused || !view->isAncestorOf(focused))
        return nullptr;
    for (QQuickItem *at = focused; at && at != view; at = at->parentItem()) {
        if (at->activeFocusOnTab())
            return at;
    }
    return focused;
}

// Moves a view along one axis ("Y" or "X") to show [start, end] of its
// content.
void revealAlong(QQuickItem *view, char axis, double start, double end)
{
    const bool vertical = axis == 'Y';
    const char *position = vertical ? "contentY" : "contentX";
    const double origin = view->property(vertical ? "originY" : "originX").toDouble();
    const double before = view->property(vertical ? "topMargin" : "leftMargin").toDouble();
    const double after = view->property(vertical ? "bottomMargin" : "rightMargin").toDouble();
    // A Flickable reports -1 for a content size that was never set, hence the floor of 0 below.
    // Its margins widen the range: an origin of 0 with a top margin of 20 lets contentY start at
    // -20.
    const double length = view->property(vertical ? "contentHeight" : "contentWidth").toDouble();
    const double current = view->property(position).toDouble();
    const double target = FocusReveal::revealedStart(current, vertical ? view->height() : view->width(), start, end,
        origin - before, std::max(0.0, length) + before + after);
    if (target != current)
        view->setProperty(position, target);
}

} // namespace

FocusReveal::FocusReveal(QObject *parent) : QObject(parent)
{
}

QQuickItem *FocusReveal::view() const
{
    return m_view;
}

void FocusReveal::setView(QQuickItem *view)
{
    if (view == m_view)
        return;
    disconnect(m_windowWatch);
    m_view = view;
    if (view)
        m_windowWatch = connect(view, &QQuickItem::windowChanged, this, &FocusReveal::watch);
    // windowChanged tells only of later changes, so the window the view is already in has to be
    // taken up here.
    watch(view ? view->window() : nullptr);
    emit viewChanged();
}

double FocusReveal::margin() const
{
    return m_margin;
}

void FocusReveal::setMargin(double margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    emit marginChanged();
}

double FocusReveal::revealedStart(
    double viewStart, double viewLength, double itemStart, double itemEnd, double contentStart, double contentLength)
{
    double start = viewStart;
    // A view of 200 at 100 shows 100 to 300. An item from 280 to 340 moves it to 340 - 200 = 140;
    // one from 120 to 400 is too long and moves it to 120.
    if (itemEnd - itemStart > viewLength || itemStart < viewStart)
        start = itemStart;
    else if (itemEnd > viewStart + viewLength)
        start = itemEnd - viewLength;
    // This returns before the clamp, so a view that already shows the item is not pulled back from
    // a position outside its bounds.
    if (start == viewStart)
        return viewStart;
    return std::clamp(start, contentStart, contentStart + std::max(0.0, contentLength - viewLength));
}

void FocusReveal::reveal(QQuickItem *control, QQuickItem *view, double margin)
{
    if (!control || !view)
        return;
    for (QQuickItem *at = control->parentItem(); at; at = at->parentItem()) {
        if (at->inherits("QQuickFlickable")) {
            auto *content = at->property("contentItem").value<QQuickItem *>();
            // The box is mapped afresh at each level, in the coordinates contentY and contentX
            // count in, so an outer view sees where the control stands after the inner ones have
            // scrolled.
            const QRectF box = control->mapRectToItem(content, QRectF(0, 0, control->width(), control->height()))
                                   .adjusted(-margin, -margin, margin, margin);
            revealAlong(at, 'Y', box.top(), box.bottom());
            revealAlong(at, 'X', box.left(), box.right());
        }
        if (at == view)
            break;
    }
}

void FocusReveal::watch(QQuickWindow *window)
{
    if (window == m_window)
        return;
    disconnect(m_focusWatch);
    m_window = window;
    if (window)
        m_focusWatch = connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusReveal::focusMoved);
}

void FocusReveal::focusMoved()
{
    // A press focuses what lies under the pointer, which the user sees.
    if (!m_view || !m_window || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    reveal(controlOf(m_window->activeFocusItem(), m_view), m_view, m_margin);
}

} // namespace tallyn
