#pragma once

// The window as a user sees it, for the end-to-end scenarios: its visible
// items by name, clicks and keys, screenshots, and the "step" lines the tests
// read from the run's standard output.

#include <qcoro/qcorotask.h>

#include <QString>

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

    // The window's content as drawn, under that name, in the folder
    // TALLYN_E2E_SCREENSHOTS (nothing when it is unset).
    void screenshot(const QString &name);

    // Tells the test that the scenario reached `name`.
    static void step(const char *name);
    // Ends the run with status 1, saying why on standard error.
    static void fail(const QString &why);

private:
    QQuickWindow &m_window;
};

} // namespace tallyn::e2e
