/*
 * Finds items in the window by name or text, sends them mouse and key events, and takes
 * screenshots for the scenarios. The waits are coroutines that look, sleep briefly on the event
 * loop and look again, so the program keeps running in between. A scenario usually awaits expect()
 * and then clicks or types into the item it returns. When expect() throws Failure, the run's main
 * catches it and calls fail(), which ends the program with status 1.
 */
#include "driver.h"

#include "support/visible_items.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QScreen>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

using namespace std::chrono_literals;

namespace tallyn::e2e {

Driver::Driver(QQuickWindow &window) : m_window(window)
{
}

QQuickItem *Driver::visibleItem(const QString &name) const
{
    return test::visibleItem(m_window.contentItem(), name);
}

// Looks up to 1000 times, 20 ms apart. Only the sleeps are counted, so a busy event loop can
// stretch the 20 seconds. The name is taken by value because a coroutine's reference parameter
// could dangle across the sleeps.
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
    // Mapped to the scene, so that the item's position inside moved or scrolled parents counts.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&m_window, Qt::LeftButton, {}, centre.toPoint());
}

void Driver::doubleClick(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseDClick(&m_window, Qt::LeftButton, {}, centre.toPoint());
}

void Driver::screenshot(const QString &name)
{
    // Without this variable no screenshot is taken and the scenario goes on.
    const QString folder = qEnvironmentVariable("TALLYN_E2E_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    // Takes the picture from the scene graph, where screenshotOfScreen() takes it from the screen.
    m_window.grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void Driver::screenshotOfScreen(const QString &name)
{
    const QString folder = qEnvironmentVariable("TALLYN_E2E_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    shownOnScreen().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QImage Driver::shownOnScreen(const QRect &box) const
{
    QScreen *screen = m_window.screen();
    if (!screen)
        return {};
    // A null box stands for the whole window. The coordinates are relative to the window, not to
    // the screen.
    const QRect whole = box.isNull() ? QRect(QPoint(0, 0), m_window.size()) : box;
    return screen->grabWindow(m_window.winId(), whole.x(), whole.y(), whole.width(), whole.height()).toImage();
}

bool Driver::drawnOnScreen(QQuickItem *item) const
{
    if (!item || !m_window.isExposed())
        return false;
    // The box is rounded outwards to whole pixels, and RGB32 leaves alpha out of the comparison
    // below.
    const QImage shown
        = shownOnScreen(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect())
              .convertToFormat(QImage::Format_RGB32);
    if (shown.isNull())
        return false;
    // An item counts as drawn when two of its pixels differ. An area of a single colour does not
    // count, even if the item painted it.
    const QRgb first = shown.pixel(0, 0);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

void Driver::step(const char *name)
{
    std::printf("step %s\n", name);
    // Output to a pipe is buffered, so without the flush the test would learn of the step late,
    // perhaps only at the end of the run.
    std::fflush(stdout);
}

void Driver::fail(const QString &why)
{
    std::fprintf(stderr, "e2e: %s\n", qPrintable(why));
    // This only asks the event loop to leave with status 1; the caller carries on until control
    // returns to the loop.
    QCoreApplication::exit(1);
}

QList<QQuickItem *> Driver::visibleItems(const QString &name) const
{
    return test::visibleItems(m_window.contentItem(), name);
}

QQuickItem *Driver::visibleItemBeneath(QQuickItem *under, const QString &name)
{
    return test::visibleItemBeneath(under, name);
}

QQuickItem *Driver::visibleItemIn(const QString &within, const QString &name) const
{
    return visibleItemBeneath(visibleItem(within), name);
}

QQuickItem *Driver::visibleItemShowing(const QString &name, const QString &text) const
{
    for (QQuickItem *item : visibleItems(name)) {
        if (item->property("text").toString() == text)
            return item;
    }
    return nullptr;
}

QQuickItem *Driver::visibleButton(const QString &text) const
{
    // Walks the scene level by level, so of two buttons with the same text the one nearer the root
    // is found.
    QList<QQuickItem *> items {m_window.contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        // A hidden item is dropped along with its children.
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
    // One last look, for a condition that came true during the final sleep.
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
    // `find` can be captured by reference because this coroutine's frame lives on while it awaits
    // the inner one.
    const bool shown = co_await waitUntil([&find] { return find() != nullptr; });
    if (!shown)
        throw Failure {within.isEmpty() ? name + QStringLiteral(" did not show")
                                        : name + QStringLiteral(" did not show in ") + within};
    // Until it stays in place: a page or sheet that is still moving in, or a
    // window still taking its size, would take a click elsewhere.
    QRectF last;
    // Counts looks in a row that found the item where it was before. Places A, B, B, B, B give 0,
    // 0, 1, 2, 3, so the wait ends at the fifth look. An item still moving after 2 seconds is
    // returned all the same.
    int still = 0;
    for (auto waited = 0ms; still < 3 && waited < 2s; waited += 20ms) {
        co_await QCoro::sleepFor(20ms);
        // Looked up afresh after each sleep, since the item may have been destroyed or replaced
        // meanwhile.
        const QQuickItem *item = find();
        if (!item)
            throw Failure {name + QStringLiteral(" went as soon as it showed")};
        const QRectF place = item->mapRectToScene(item->boundingRect());
        still = place == last ? still + 1 : 0;
        last = place;
    }
    co_return find();
}

bool Driver::typeInto(QQuickItem *field, const QString &text)
{
    // A compound field holds its real input in a child of this name; otherwise the field itself
    // takes the keys.
    QQuickItem *input = visibleItemBeneath(field, QStringLiteral("fieldInput"));
    QQuickItem *target = input ? input : field;
    click(target);
    QQuickItem *focused = m_window.activeFocusItem();
    // The keys go to whatever has the focus, so nothing is typed unless the click gave it to the
    // target or to an item inside it.
    if (focused != target && !target->isAncestorOf(focused))
        return false;
    // Select all and delete, so the text replaces what was there.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    // Goes by whole code points, so an emoji is sent as one key event and not as two surrogate
    // halves. Characters beyond ASCII have no key of their own here and travel as the event's
    // text.
    for (const char32_t character : text.toUcs4()) {
        if (character < 0x80)
            QTest::keyClick(&m_window, char(character));
        else
            QTest::sendKeyEvent(
                QTest::Click, &m_window, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
    return true;
}

void Driver::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&m_window, key, modifiers);
}

void Driver::scrollTo(QQuickItem *item)
{
    // Goes on outwards through the enclosing flickables, so a list inside a scrolling page is
    // moved first and the page after it.
    for (QQuickItem *view = item->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        auto *content = view->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const QRectF box = item->mapRectToItem(content, item->boundingRect());
        const qreal height = view->height();
        const qreal top = view->property("originY").toReal();
        const qreal bottom = top + view->property("contentHeight").toReal() - height;
        qreal y = view->property("contentY").toReal();
        // Moves no further than needed. In a view 400 high at position 0, an item from 500 to 550
        // gives 150, which puts its lower edge at the view's.
        if (box.top() < y)
            y = box.top();
        else if (box.bottom() > y + height)
            y = box.bottom() - height;
        // The upper bound is applied first, so content shorter than its view, where `bottom` is
        // less than `top`, rests at `top`.
        view->setProperty("contentY", std::max(top, std::min(y, bottom)));
    }
}

QCoro::Task<bool> Driver::waitForStill()
{
    // Still means two grabs of the whole window, 100 ms apart, that match exactly. After about 3
    // seconds of change it gives up with false.
    QImage before = m_window.grabWindow();
    for (auto waited = 0ms; waited < 3s; waited += 100ms) {
        co_await QCoro::sleepFor(100ms);
        QImage now = m_window.grabWindow();
        if (now == before)
            co_return true;
        before = std::move(now);
    }
    co_return false;
}

} // namespace tallyn::e2e
