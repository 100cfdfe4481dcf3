#include "driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;

namespace tallyn::e2e {

Driver::Driver(QQuickWindow &window) : m_window(window) { }

QQuickItem *Driver::visibleItem(const QString &name) const
{
    QList<QQuickItem *> items {m_window.contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->objectName() == name)
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

QCoro::Task<bool> Driver::waitFor(QString name)
{
    for (auto waited = 0ms; waited < 20s; waited += 20ms) {
        if (visibleItem(name))
            co_return true;
        co_await QCoro::sleepFor(20ms);
    }
    co_return false;
}

void Driver::click(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&m_window, Qt::LeftButton, {}, centre.toPoint());
}

void Driver::screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("TALLYN_E2E_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    m_window.grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void Driver::step(const char *name)
{
    std::printf("step %s\n", name);
    std::fflush(stdout);
}

void Driver::fail(const QString &why)
{
    std::fprintf(stderr, "e2e: %s\n", qPrintable(why));
    QCoreApplication::exit(1);
}

QList<QQuickItem *> Driver::visibleItems(const QString &name) const
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> items {m_window.contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->objectName() == name)
            found.append(item);
        items.append(item->childItems());
    }
    return found;
}

QQuickItem *Driver::visibleItemIn(const QString &within, const QString &name) const
{
    QQuickItem *ancestor = visibleItem(within);
    if (!ancestor)
        return nullptr;
    QList<QQuickItem *> items = ancestor->childItems();
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->objectName() == name)
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

QQuickItem *Driver::visibleButton(const QString &text) const
{
    QList<QQuickItem *> items {m_window.contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text)
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

QCoro::Task<bool> Driver::waitUntil(std::function<bool()> condition)
{
    for (auto waited = 0ms; waited < 20s; waited += 20ms) {
        if (condition())
            co_return true;
        co_await QCoro::sleepFor(20ms);
    }
    co_return condition();
}

QCoro::Task<bool> Driver::waitUntilGone(QString name)
{
    co_return co_await waitUntil([this, name] { return !visibleItem(name); });
}

QCoro::Task<QQuickItem *> Driver::expect(QString name, QString within)
{
    const auto find
        = [this, name, within] { return within.isEmpty() ? visibleItem(name) : visibleItemIn(within, name); };
    const bool shown = co_await waitUntil([&find] { return find() != nullptr; });
    if (!shown)
        throw Failure {within.isEmpty() ? name + QStringLiteral(" did not show")
                                        : name + QStringLiteral(" did not show in ") + within};
    // Until it stays in place: a page or sheet that is still moving in, or a
    // window still taking its size, would take a click elsewhere.
    QRectF last;
    int still = 0;
    for (auto waited = 0ms; still < 3 && waited < 2s; waited += 20ms) {
        co_await QCoro::sleepFor(20ms);
        const QQuickItem *item = find();
        if (!item)
            throw Failure {name + QStringLiteral(" went as soon as it showed")};
        const QRectF place = item->mapRectToScene(item->boundingRect());
        still = place == last ? still + 1 : 0;
        last = place;
    }
    co_return find();
}

void Driver::typeInto(QQuickItem *field, const QString &text)
{
    QQuickItem *input = field;
    QList<QQuickItem *> items = field->childItems();
    while (!items.isEmpty() && input == field) {
        QQuickItem *item = items.takeFirst();
        if (item->objectName() == QStringLiteral("fieldInput"))
            input = item;
        items.append(item->childItems());
    }
    click(input);
    press(Qt::Key_A, Qt::ControlModifier);
    for (const QChar character : text) {
        if (character.unicode() < 0x80)
            QTest::keyClick(&m_window, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, &m_window, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void Driver::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&m_window, key, modifiers);
}

void Driver::scrollTo(QQuickItem *item)
{
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (!parent->inherits("QQuickFlickable"))
            continue;
        const QRectF shown = item->mapRectToItem(parent, QRectF(0, 0, item->width(), item->height()));
        const qreal contentY = parent->property("contentY").toReal();
        const qreal top = parent->property("originY").toReal();
        const qreal bottom = top + qMax<qreal>(0, parent->property("contentHeight").toReal() - parent->height());
        // Down until its foot shows, but never so far that its head goes.
        qreal shift = qMax<qreal>(0, shown.bottom() - parent->height());
        if (shown.top() - shift < 0)
            shift = shown.top();
        parent->setProperty("contentY", qBound(top, contentY + shift, bottom));
    }
}

} // namespace tallyn::e2e
