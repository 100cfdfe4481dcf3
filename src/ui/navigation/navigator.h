#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <vector>

class QQmlComponent;

namespace tallyn {

class Navigator;

// One open page, sheet or dialog. It closes exactly once, with a result (an
// undefined QVariant when it was dismissed), and is deleted soon after.
class NavigationHandle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handles come from the navigator")
    Q_PROPERTY(QQuickItem *item READ item CONSTANT)
    Q_PROPERTY(Kind kind READ kind CONSTANT)

public:
    enum class Kind { page, sheet, dialog };
    Q_ENUM(Kind)

    QQuickItem *item() const { return m_item; }
    Kind kind() const { return m_kind; }
    bool isClosed() const { return m_closed; }
    QVariant result() const { return m_result; }

    // Closes the route with `result`; a second call does nothing.
    Q_INVOKABLE void close(const QVariant &result = {});

signals:
    void closed(const QVariant &result);

private:
    friend class Navigator;
    friend class NavigatorAttached;
    NavigationHandle(Navigator &navigator, Kind kind, QQuickItem *container, QQuickItem *item);

    QPointer<Navigator> m_navigator;
    Kind m_kind;
    QPointer<QQuickItem> m_container;
    QPointer<QQuickItem> m_item;
    bool m_closed = false;
    QVariant m_result;
};

// The result a page, sheet or dialog closes with, for a coroutine to await.
// The handle may already be closed; a null handle gives an undefined result.
// The coroutine resumes from the event loop after the route closed, however
// soon the handle is deleted.
QCoro::Task<QVariant> resultOf(QPointer<NavigationHandle> handle);

// Whether a screen is still open, for a coroutine of its controller to check
// after each await. Taken before the await from the controller or an item of
// the screen, it remembers the route the screen is shown in. A live pointer
// is not enough: the navigator deletes a closed route later, and the first
// route's content is swapped in place. Open means the object still exists
// and its route has not closed; in the first route, that it is still shown in
// a window, inside the same navigator.
class RouteGuard {
public:
    explicit RouteGuard(QObject *screen);

    bool isOpen() const;

private:
    QPointer<QObject> m_screen;
    QPointer<NavigationHandle> m_route;
    QPointer<Navigator> m_navigator;
    bool m_inRoute = false;
};

// What QML inside a route sees as `Navigator`: the route it is in.
class NavigatorAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // Whether the object lies in a page pushed above another route (such a
    // page has a back control). Looked up when read.
    Q_PROPERTY(bool pushed READ isPushed CONSTANT)

public:
    explicit NavigatorAttached(QObject *attachee);

    bool isPushed() const;

    // Closes the page, sheet or dialog that holds this object.
    Q_INVOKABLE void close(const QVariant &result = {});
    // The navigator the object is shown in (Navigator::of), also from the
    // first route; null outside any.
    Q_INVOKABLE tallyn::Navigator *navigator() const;

private:
    NavigationHandle *route() const;

    QObject *m_attachee;
};

// The interface's stack of pages and its layers for sheets and dialogs, each
// below the title bar. Pages stack above the first route, which the root
// gives; only the top one is shown. Sheets and dialogs lie above the pages,
// each layer with its own scrim, and the pages take no input while one is
// open. Only the top sheet or dialog of a layer takes input: what shows
// beneath it gets no pointer event, and a click beside it, on whatever shows
// there, dismisses it as one on the scrim. Everything it opens can be
// awaited through its handle.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(tallyn::NavigatorAttached)
    Q_PROPERTY(QQuickItem *pageLayer READ pageLayer WRITE setPageLayer NOTIFY layersChanged)
    Q_PROPERTY(QQuickItem *sheetLayer READ sheetLayer WRITE setSheetLayer NOTIFY layersChanged)
    Q_PROPERTY(QQuickItem *dialogLayer READ dialogLayer WRITE setDialogLayer NOTIFY layersChanged)
    Q_PROPERTY(int depth READ depth NOTIFY routesChanged)
    Q_PROPERTY(int sheetCount READ sheetCount NOTIFY routesChanged)
    Q_PROPERTY(int dialogCount READ dialogCount NOTIFY routesChanged)

public:
    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;

    static NavigatorAttached *qmlAttachedProperties(QObject *object) { return new NavigatorAttached(object); }

    QQuickItem *pageLayer() const { return m_pageLayer; }
    QQuickItem *sheetLayer() const { return m_sheetLayer; }
    QQuickItem *dialogLayer() const { return m_dialogLayer; }
    void setPageLayer(QQuickItem *layer);
    void setSheetLayer(QQuickItem *layer);
    void setDialogLayer(QQuickItem *layer);

    // Pages pushed above the first route.
    int depth() const { return count(NavigationHandle::Kind::page); }
    int sheetCount() const { return count(NavigationHandle::Kind::sheet); }
    int dialogCount() const { return count(NavigationHandle::Kind::dialog); }

    // Each creates the component with the given initial properties in its
    // layer. Null when the component cannot be created (the error is logged).
    Q_INVOKABLE tallyn::NavigationHandle *push(QQmlComponent *component, const QVariantMap &properties = {});
    Q_INVOKABLE tallyn::NavigationHandle *openSheet(QQmlComponent *component, const QVariantMap &properties = {});
    Q_INVOKABLE tallyn::NavigationHandle *openDialog(QQmlComponent *component, const QVariantMap &properties = {});

    // Closes the top page with `result`; false when only the first route is left.
    Q_INVOKABLE bool pop(const QVariant &result = {});
    // Closes every dialog, sheet and pushed page, top first, leaving the
    // first route.
    Q_INVOKABLE void popToFirst();
    // Each closes the top sheet or dialog without a result (a tap on its
    // scrim), unless its item says `dismissible: false` (it is busy).
    Q_INVOKABLE void dismissTopSheet();
    Q_INVOKABLE void dismissTopDialog();
    // Escape: dismisses the top dialog, else the top sheet, as their scrim
    // would. False when neither is open.
    Q_INVOKABLE bool dismissTop();

    // The navigator an object is shown in: that of the route holding it, else
    // that of the nearest enclosing item with a `navigator` (the interface's
    // navigator item, around its first route). Null outside any navigator.
    static Navigator *of(const QObject *object);
    // The open route an object lies in; null in the first route or outside
    // any navigator.
    static NavigationHandle *routeOf(const QObject *object);

signals:
    void layersChanged();
    void routesChanged();

private:
    friend class NavigationHandle;

    void setLayer(QPointer<QQuickItem> &slot, QQuickItem *layer);
    NavigationHandle *open(
        NavigationHandle::Kind kind, QQuickItem *layer, QQmlComponent *component, const QVariantMap &properties);
    void closed(NavigationHandle *handle);
    void showTopRoutes();
    void focusTop();
    void dismiss(NavigationHandle *handle);
    int count(NavigationHandle::Kind kind) const;
    NavigationHandle *top(NavigationHandle::Kind kind) const;

    QPointer<QQuickItem> m_pageLayer;
    QPointer<QQuickItem> m_sheetLayer;
    QPointer<QQuickItem> m_dialogLayer;
    // Every open route, oldest first.
    std::vector<NavigationHandle *> m_routes;
};

} // namespace tallyn
