#pragma once

// The window as a user sees it, for the end-to-end scenarios: its visible
// items by name, clicks and keys, screenshots, and the "step" lines the tests
// read from the run's standard output.

#include <qcoro/qcorotask.h>

#include <QList>
#include <QRect>
#include <QString>
#include <qnamespace.h>

#include <functional>

class QImage;
class QQuickItem;
class QQuickWindow;

namespace tallyn::e2e {

class Driver {
public:
    explicit Driver(QQuickWindow &window);

    QQuickWindow &window() const { return m_window; }

    // The first visible item of that name, breadth first; null when none shows.
    QQuickItem *visibleItem(const QString &name) const;
    // Waits until an item of that name shows; false after 20 seconds.
    QCoro::Task<bool> waitFor(QString name);

    void click(QQuickItem *item);
    void doubleClick(QQuickItem *item);

    // The window's content as drawn, under that name, in the folder
    // TALLYN_E2E_SCREENSHOTS (nothing when it is unset).
    void screenshot(const QString &name);
    // What the screen shows of the window, saved as `screenshot` saves: the
    // window's pixels on the display as its last frame left them, not a
    // frame drawn for the picture.
    void screenshotOfScreen(const QString &name);
    // Whether the screen shows the item drawn: more than one colour in its
    // box among the window's pixels on the display.
    bool drawnOnScreen(QQuickItem *item) const;

    // Tells the test that the scenario reached `name`.
    static void step(const char *name);
    // Ends the run with status 1, saying why on standard error.
    static void fail(const QString &why);

    // What a scenario throws when the window does not do what it expects;
    // the run ends with status 1, saying why.
    struct Failure {
        QString why;
    };
    // Every visible item of that name, breadth first.
    QList<QQuickItem *> visibleItems(const QString &name) const;
    // The first visible item of that name beneath `under` (not `under`
    // itself), breadth first; null when none shows.
    static QQuickItem *visibleItemBeneath(QQuickItem *under, const QString &name);
    // The first visible item of that name beneath the first visible item
    // named `within`; null when either does not show.
    QQuickItem *visibleItemIn(const QString &within, const QString &name) const;
    // The first visible item of that name whose `text` is `text`.
    QQuickItem *visibleItemShowing(const QString &name, const QString &text) const;
    // The first visible Qt Quick Controls button with that text (the
    // platform's panels name none of theirs); null when none shows.
    QQuickItem *visibleButton(const QString &text) const;
    // Waits until `condition` holds; false after 20 seconds.
    static QCoro::Task<bool> waitUntil(std::function<bool()> condition);
    // Waits until no item of that name shows; false after 20 seconds.
    QCoro::Task<bool> waitUntilGone(QString name);
    // Waits until an item of that name shows (beneath `within` when given)
    // and stays in place, and gives it; throws Failure after 20 seconds.
    QCoro::Task<QQuickItem *> expect(QString name, QString within = {});
    // Clicks into the text field (its "fieldInput" when it has one) and
    // types `text` in place of what it holds, key by key (a character, or
    // code point, a key). False when the
    // click left the keyboard focus outside the field.
    bool typeInto(QQuickItem *field, const QString &text);
    // One key pressed and released where the focus is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Scrolls every Flickable around the item, innermost first, until the
    // item lies in its view, as the wheel would.
    static void scrollTo(QQuickItem *item);
    // Waits until two frames drawn 100 ms apart are the same, so that
    // entrances and transitions have ended; false when the window still
    // moved after 3 seconds (a spinner, a toast's countdown).
    QCoro::Task<bool> waitForStill();

private:
    // The window's pixels on the display, within `box` when it is given.
    QImage shownOnScreen(const QRect &box = {}) const;

    QQuickWindow &m_window;
};

} // namespace tallyn::e2e
