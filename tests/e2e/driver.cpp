#include "driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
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

} // namespace tallyn::e2e
