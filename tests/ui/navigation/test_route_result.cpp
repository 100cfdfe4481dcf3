#include "ui/navigation/navigator.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <memory>
#include <optional>

using namespace tallyn;

namespace {

// Awaits the route's result without blocking; it lands in `result`.
QCoro::Task<> collect(QPointer<NavigationHandle> handle, std::optional<QVariant> *result)
{
    *result = co_await resultOf(handle);
}

enum class After { nothing, deletionsSent, navigatorDeleted };

// A navigator whose sheet and dialog layer is a bare item in an engine.
struct Routes {
    Routes()
    {
        component.setData("import QtQuick\nItem {}\n", QUrl());
        QQmlEngine::setContextForObject(&layer, engine.rootContext());
        navigator->setSheetLayer(&layer);
        navigator->setDialogLayer(&layer);
    }

    QQmlEngine engine;
    QQmlComponent component {&engine};
    QQuickItem layer;
    std::unique_ptr<Navigator> navigator = std::make_unique<Navigator>();
};

} // namespace

Q_DECLARE_METATYPE(After)

// A coroutine awaiting a route gets its result whatever happens to the
// handle once the route has closed.
class TestRouteResult : public QObject {
    Q_OBJECT

private slots:
    void theAwaiterResumesWithTheResult_data()
    {
        QTest::addColumn<After>("after");
        QTest::newRow("events in order") << After::nothing;
        // QTest's waits send pending deletions before anything else.
        QTest::newRow("deletions sent first") << After::deletionsSent;
        // The root swaps its content, and the navigator with it.
        QTest::newRow("navigator deleted") << After::navigatorDeleted;
    }
    void theAwaiterResumesWithTheResult()
    {
        QFETCH(After, after);
        Routes routes;
        const QPointer<NavigationHandle> handle = routes.navigator->openSheet(&routes.component);
        QVERIFY(handle);
        std::optional<QVariant> result;
        collect(handle, &result);
        QVERIFY(!result);

        handle->close(42);
        // Never inside close(): its caller is still at work.
        QVERIFY(!result);
        switch (after) {
        case After::nothing:
            break;
        case After::deletionsSent:
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(handle.isNull());
            break;
        case After::navigatorDeleted:
            routes.navigator.reset();
            QVERIFY(handle.isNull());
            break;
        }
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, QVariant(42));
        QTRY_VERIFY(handle.isNull());
    }

    // A route still open when its navigator goes closes without a result.
    void theNavigatorsEndClosesAnOpenRoute()
    {
        Routes routes;
        const QPointer<NavigationHandle> handle = routes.navigator->openDialog(&routes.component);
        std::optional<QVariant> result;
        collect(handle, &result);
        routes.navigator.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(result.has_value());
        QVERIFY(!result->isValid());
    }
};

QTEST_MAIN(TestRouteResult)

#include "test_route_result.moc"
