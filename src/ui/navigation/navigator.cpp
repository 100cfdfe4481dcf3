#include "ui/navigation/navigator.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>
#include <coroutine>

namespace tallyn {

namespace {

// The handle of the route an item was opened as, kept on the route's item.
const char *const handleProperty = "tallynNavigationHandle";

// The next object out from an object: its visual parent, else (the content
// of a popup, an object that is not an item) its parent.
const QObject *outward(const QObject *object)
{
    const auto *item = qobject_cast<const QQuickItem *>(object);
    return item && item->parentItem() ? item->parentItem() : object->parent();
}

// Keeps the item the size of the source.
void followSize(QQuickItem *item, QQuickItem *source)
{
    item->setSize(source->size());
    QObject::connect(source, &QQuickItem::widthChanged, item, [item, source] { item->setWidth(source->width()); });
    QObject::connect(source, &QQuickItem::heightChanged, item, [item, source] { item->setHeight(source->height()); });
}

// Awaits the closing of an open route and gives its result. The result is
// taken as the route closes; the awaiter resumes later from the event loop
// (never inside close(), whose caller is still at work), through a call
// queued on the application: one queued on the handle would be dropped with
// the handle, which is deleted soon after it closes, possibly before queued
// calls are delivered (a QTest wait sends pending deletions first) or with
// its navigator.
class RouteClosing {
public:
    explicit RouteClosing(NavigationHandle &handle) : m_handle(&handle) { }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiter)
    {
        m_connection = QObject::connect(m_handle, &NavigationHandle::closed, [this, awaiter](const QVariant &result) {
            QObject::disconnect(m_connection);
            m_result = result;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [awaiter] { awaiter.resume(); }, Qt::QueuedConnection);
        });
    }
    QVariant await_resume() { return std::move(m_result); }

private:
    NavigationHandle *m_handle;
    QMetaObject::Connection m_connection;
    QVariant m_result;
};

} // namespace

NavigationHandle::NavigationHandle(Navigator &navigator, Kind kind, QQuickItem *container, QQuickItem *item)
    : QObject(&navigator), m_navigator(&navigator), m_kind(kind), m_container(container), m_item(item)
{
}

void NavigationHandle::close(const QVariant &result)
{
    if (m_closed)
        return;
    m_closed = true;
    m_result = result;
    // The route's item may outlive this handle for a moment: it no longer
    // names it, so nothing finds a deleted handle through it.
    if (m_item)
        m_item->setProperty(handleProperty, QVariant::fromValue<QObject *>(nullptr));
    if (m_container) {
        m_container->setVisible(false);
        m_container->deleteLater();
    }
    if (m_navigator)
        m_navigator->closed(this);
    emit closed(result);
    deleteLater();
}

QCoro::Task<QVariant> resultOf(QPointer<NavigationHandle> handle)
{
    if (!handle)
        co_return QVariant();
    if (handle->isClosed())
        co_return handle->result();
    co_return co_await RouteClosing(*handle);
}

RouteGuard::RouteGuard(QObject *screen)
    : m_screen(screen),
      m_route(Navigator::routeOf(screen)),
      m_navigator(Navigator::of(screen)),
      m_inRoute(!m_route.isNull())
{
}

bool RouteGuard::isOpen() const
{
    if (!m_screen)
        return false;
    if (m_inRoute)
        return m_route && !m_route->isClosed();
    // Content swapped out of the first route leaves the window's items
    // (Navigator::of would still reach the navigator through object parents).
    const QObject *object = m_screen;
    while (object && !qobject_cast<const QQuickItem *>(object))
        object = object->parent();
    if (const auto *item = qobject_cast<const QQuickItem *>(object); item && !item->window())
        return false;
    return !m_navigator || Navigator::of(m_screen) == m_navigator;
}

NavigatorAttached::NavigatorAttached(QObject *attachee) : QObject(attachee), m_attachee(attachee)
{
}

void NavigatorAttached::close(const QVariant &result)
{
    if (NavigationHandle *handle = route())
        handle->close(result);
}

bool NavigatorAttached::isPushed() const
{
    const NavigationHandle *handle = route();
    return handle && handle->kind() == NavigationHandle::Kind::page;
}

Navigator *NavigatorAttached::navigator() const
{
    return Navigator::of(m_attachee);
}

NavigationHandle *NavigatorAttached::route() const
{
    return Navigator::routeOf(m_attachee);
}

Navigator::Navigator(QObject *parent) : QObject(parent)
{
}

Navigator::~Navigator()
{
    // Nobody waits forever for a route that disappears with the navigator:
    // each handle closes and outlives the navigator until its awaiters ran.
    const std::vector<NavigationHandle *> routes = std::exchange(m_routes, {});
    for (NavigationHandle *handle : routes) {
        handle->setParent(nullptr);
        handle->m_navigator = nullptr;
        handle->close();
    }
}

void Navigator::setPageLayer(QQuickItem *layer)
{
    setLayer(m_pageLayer, layer);
}

void Navigator::setSheetLayer(QQuickItem *layer)
{
    setLayer(m_sheetLayer, layer);
}

void Navigator::setDialogLayer(QQuickItem *layer)
{
    setLayer(m_dialogLayer, layer);
}

void Navigator::setLayer(QPointer<QQuickItem> &slot, QQuickItem *layer)
{
    if (slot == layer)
        return;
    slot = layer;
    emit layersChanged();
}

NavigationHandle *Navigator::push(QQmlComponent *component, const QVariantMap &properties)
{
    return open(NavigationHandle::Kind::page, m_pageLayer, component, properties);
}

NavigationHandle *Navigator::openSheet(QQmlComponent *component, const QVariantMap &properties)
{
    return open(NavigationHandle::Kind::sheet, m_sheetLayer, component, properties);
}

NavigationHandle *Navigator::openDialog(QQmlComponent *component, const QVariantMap &properties)
{
    return open(NavigationHandle::Kind::dialog, m_dialogLayer, component, properties);
}

bool Navigator::pop(const QVariant &result)
{
    NavigationHandle *handle = top(NavigationHandle::Kind::page);
    if (!handle)
        return false;
    handle->close(result);
    return true;
}

void Navigator::popToFirst()
{
    while (!m_routes.empty())
        m_routes.back()->close();
}

void Navigator::dismissTopSheet()
{
    dismiss(top(NavigationHandle::Kind::sheet));
}

void Navigator::dismissTopDialog()
{
    dismiss(top(NavigationHandle::Kind::dialog));
}

bool Navigator::dismissTop()
{
    NavigationHandle *handle = top(NavigationHandle::Kind::dialog);
    if (!handle)
        handle = top(NavigationHandle::Kind::sheet);
    dismiss(handle);
    return handle != nullptr;
}

void Navigator::dismiss(NavigationHandle *handle)
{
    if (!handle)
        return;
    const QVariant dismissible = handle->item() ? handle->item()->property("dismissible") : QVariant();
    if (dismissible.isValid() && !dismissible.toBool())
        return;
    handle->close();
}

Navigator *Navigator::of(const QObject *object)
{
    for (; object; object = outward(object)) {
        const QVariant route = object->property(handleProperty);
        if (route.isValid()) {
            auto *handle = qobject_cast<NavigationHandle *>(route.value<QObject *>());
            return handle && !handle->isClosed() ? handle->m_navigator.data() : nullptr;
        }
        if (auto *navigator = qobject_cast<Navigator *>(object->property("navigator").value<QObject *>()))
            return navigator;
    }
    return nullptr;
}

NavigationHandle *Navigator::routeOf(const QObject *object)
{
    for (; object; object = outward(object)) {
        const QVariant route = object->property(handleProperty);
        if (route.isValid()) {
            auto *handle = qobject_cast<NavigationHandle *>(route.value<QObject *>());
            return handle && !handle->isClosed() ? handle : nullptr;
        }
    }
    return nullptr;
}

NavigationHandle *Navigator::open(
    NavigationHandle::Kind kind, QQuickItem *layer, QQmlComponent *component, const QVariantMap &properties)
{
    if (!layer || !component) {
        qWarning("tallyn: the navigator has no layer or no component to open");
        return nullptr;
    }
    QQmlContext *context = component->creationContext();
    if (!context)
        context = qmlContext(layer);
    // The container fills the layer, so the route lays itself out against it
    // (a sheet anchors to its bottom, a dialog centres in it).
    auto *container = new QQuickItem(layer);
    followSize(container, layer);

    QObject *object = component->beginCreate(context);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qWarning("tallyn: the navigator cannot open %s: %s", qPrintable(component->url().toString()),
            qPrintable(component->errorString()));
        delete object;
        delete container;
        return nullptr;
    }
    auto *handle = new NavigationHandle(*this, kind, container, item);
    item->setProperty(handleProperty, QVariant::fromValue<QObject *>(handle));
    item->setParentItem(container);
    item->setParent(container);
    component->setInitialProperties(item, properties);
    component->completeCreate();
    if (kind == NavigationHandle::Kind::page)
        followSize(item, container);
    m_routes.push_back(handle);
    showTopRoutes();
    emit routesChanged();
    item->forceActiveFocus();
    return handle;
}

void Navigator::closed(NavigationHandle *handle)
{
    const auto found = std::find(m_routes.begin(), m_routes.end(), handle);
    if (found == m_routes.end())
        return;
    m_routes.erase(found);
    showTopRoutes();
    focusTop();
    emit routesChanged();
}

void Navigator::showTopRoutes()
{
    const NavigationHandle *page = top(NavigationHandle::Kind::page);
    const NavigationHandle *sheet = top(NavigationHandle::Kind::sheet);
    const NavigationHandle *dialog = top(NavigationHandle::Kind::dialog);
    for (NavigationHandle *handle : m_routes) {
        if (!handle->m_container)
            continue;
        // A sheet or dialog beneath another shows but takes no input, not
        // even the pointer handlers that watch a press someone else took.
        if (handle->kind() == NavigationHandle::Kind::page)
            handle->m_container->setVisible(handle == page);
        else
            handle->m_container->setEnabled(handle == sheet || handle == dialog);
    }
}

void Navigator::focusTop()
{
    // Escape reaches the navigator through the focused item, so the focus
    // goes back to what is now on top.
    NavigationHandle *handle = top(NavigationHandle::Kind::dialog);
    if (!handle)
        handle = top(NavigationHandle::Kind::sheet);
    if (!handle)
        handle = top(NavigationHandle::Kind::page);
    if (handle && handle->item())
        handle->item()->forceActiveFocus();
}

int Navigator::count(NavigationHandle::Kind kind) const
{
    return int(std::count_if(
        m_routes.begin(), m_routes.end(), [kind](const NavigationHandle *handle) { return handle->kind() == kind; }));
}

NavigationHandle *Navigator::top(NavigationHandle::Kind kind) const
{
    for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
        if ((*it)->kind() == kind)
            return *it;
    }
    return nullptr;
}

} // namespace tallyn
