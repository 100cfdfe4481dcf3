/*
 * Checks that several requests for a call are merged into one, made later from the event loop.
 * Owner counts the calls it receives and can run extra code inside them, and settle() turns the
 * event loop so that queued calls happen. The slots therefore follow one order: request, look at
 * the queued state, settle, then compare the count.
 */
#include "base/coalesced_call.h"

#include <QTest>

#include <memory>

using namespace tallyn;

namespace {

// An owner that counts the calls of its coalesced member.
class Owner : public QObject {
public:
    // The call member is declared last, so it is destroyed first, while the counter and the hook
    // its callback uses still exist.
    Owner() : call(*this, [this] { onCall(); }) { }

    // Run inside each call.
    std::function<void()> during;
    int calls = 0;
    CoalescedCall call;

private:
    void onCall()
    {
        // Counted before the hook runs, so the hook sees 1 during the first call.
        ++calls;
        if (during)
            during();
    }
};

// Lets the event loop run every turn that is queued now and the ones they queue.
void settle()
{
    // A call may request another one, which needs a later turn; five passes leave room for such
    // follow-ups.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}

} // namespace

class TestCoalescedCall : public QObject {
    Q_OBJECT

private slots:
    void manyRequestsInOneTurnMakeOneCall()
    {
        Owner owner;
        for (int i = 0; i < 5; ++i)
            owner.call.request();
        QVERIFY(owner.call.isQueued());
        QCOMPARE(owner.calls, 0);
        settle();
        QCOMPARE(owner.calls, 1);
        QVERIFY(!owner.call.isQueued());

        owner.call.request();
        settle();
        QCOMPARE(owner.calls, 2);
    }

    void aRequestDuringTheCallMakesOneMore()
    {
        Owner owner;
        owner.during = [&owner] {
            // Without this condition each call would request the next and the count would keep
            // growing. The two requests made here must add one call, giving two in all.
            if (owner.calls == 1) {
                owner.call.request();
                owner.call.request();
            }
        };
        owner.call.request();
        settle();
        QCOMPARE(owner.calls, 2);
    }

    void aDeletedOwnerIsNotCalled()
    {
        auto owner = std::make_unique<Owner>();
        // Kept outside the owner, because the owner's own counter is gone by the time the result
        // is checked.
        int calls = 0;
        owner->during = [&calls] { ++calls; };
        owner->call.request();
        owner.reset();
        settle();
        QCOMPARE(calls, 0);
    }

    void aCancelledCallDoesNotRun_data()
    {
        QTest::addColumn<bool>("requestAgain");
        QTest::addColumn<int>("calls");
        QTest::newRow("cancelled") << false << 0;
        // The expected count of 1 also shows that the cancelled request does not come back beside
        // the new one.
        QTest::newRow("requested again after cancelling") << true << 1;
    }
    void aCancelledCallDoesNotRun()
    {
        QFETCH(bool, requestAgain);
        QFETCH(int, calls);
        Owner owner;
        owner.call.request();
        owner.call.cancel();
        // Cancelling must clear the queued state at once, before the event loop turns.
        QVERIFY(!owner.call.isQueued());
        if (requestAgain)
            owner.call.request();
        settle();
        QCOMPARE(owner.calls, calls);
    }
};

QTEST_GUILESS_MAIN(TestCoalescedCall)
#include "test_coalesced_call.moc"
