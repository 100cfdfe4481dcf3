#include "base/watched_object.h"

#include <QPointer>
#include <QTest>

using namespace tallyn;

namespace {

// A receiver that counts what it hears from the object it watches.
class Listener : public QObject {
public:
    void hear() { ++heard; }

    int heard = 0;
    int connectCalls = 0;
};

void rename(QObject &object)
{
    object.setObjectName(object.objectName() + u'x');
}

} // namespace

class TestWatchedObject : public QObject {
    Q_OBJECT

private slots:
    // Swapping moves the receiver's connection from the old object to the
    // new one; connections of other receivers on the old object stay.
    void swapMovesTheConnection()
    {
        QObject first;
        QObject second;
        Listener listener;
        Listener bystander;
        QPointer<QObject> watched;
        QVERIFY(rewatch(watched, &first, &listener, &QObject::objectNameChanged, &Listener::hear));
        connect(&first, &QObject::objectNameChanged, &bystander, &Listener::hear);
        rename(first);
        QCOMPARE(listener.heard, 1);

        QVERIFY(rewatch(watched, &second, &listener, &QObject::objectNameChanged, &Listener::hear));
        QCOMPARE(watched.data(), &second);
        rename(first);
        QCOMPARE(listener.heard, 1);
        QCOMPARE(bystander.heard, 2);
        rename(second);
        QCOMPARE(listener.heard, 2);
    }

    // The same object again changes nothing and connects no second time.
    void sameObjectIsNoChange()
    {
        QObject object;
        Listener listener;
        QObject *watched = nullptr;
        const auto connectTo = [&](QObject *next) {
            ++listener.connectCalls;
            connect(next, &QObject::objectNameChanged, &listener, &Listener::hear);
        };
        QVERIFY(rewatch(watched, &object, &listener, connectTo));
        QVERIFY(!rewatch(watched, &object, &listener, connectTo));
        QCOMPARE(listener.connectCalls, 1);
        rename(object);
        QCOMPARE(listener.heard, 1);
    }

    // Null drops every connection the receiver had on the old object and
    // connects nothing.
    void nullStopsWatching()
    {
        QObject object;
        Listener listener;
        QObject *watched = nullptr;
        const auto connectTo = [&](QObject *next) {
            ++listener.connectCalls;
            connect(next, &QObject::objectNameChanged, &listener, &Listener::hear);
            connect(next, &QObject::objectNameChanged, &listener, [&listener] { listener.heard += 10; });
        };
        QVERIFY(rewatch(watched, &object, &listener, connectTo));
        rename(object);
        QCOMPARE(listener.heard, 11);
        QVERIFY(rewatch(watched, static_cast<QObject *>(nullptr), &listener, connectTo));
        QCOMPARE(watched, nullptr);
        QCOMPARE(listener.connectCalls, 1);
        rename(object);
        QCOMPARE(listener.heard, 11);
        QVERIFY(!rewatch(watched, static_cast<QObject *>(nullptr), &listener, connectTo));
    }
};

QTEST_GUILESS_MAIN(TestWatchedObject)
#include "test_watched_object.moc"
