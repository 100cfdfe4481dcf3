/*
 * Exercises ShareReceiver over scripted links, a scripted method channel and a clock that the
 * tests set by hand. Text reaches the receiver by three routes: an opened link, a "text" call from
 * the host, and the host's answer to deliverInitialText(). What the receiver accepts goes to the
 * callback, which appends it to Fixture::delivered, the list that the tests compare. Other tests
 * settle which failures reach the caller and what must stop after dispose() or destruction.
 */
#include "features/sms/share_receiver.h"
#include "support/fixed_clock.h"
#include "support/scripted_app_links.h"
#include "support/scripted_method_channels.h"

#include <QTest>

#include <memory>
#include <stdexcept>

using namespace tallyn;

namespace {

const QString channel = QStringLiteral("tallyn/share");

// A receiver over scripted platform services, recording what it delivers.
struct Fixture {
    test::ScriptedAppLinks links;
    test::ScriptedMethodChannels channels;
    test::FixedClock clock {QDateTime(QDate(2025, 10, 5), QTime(9, 0), Qt::UTC)};
    QStringList delivered;
    // Declared last so that it is destroyed first, before the services it was given and the list
    // its callback writes to. The callback captures this, so a Fixture must stay where it was
    // made.
    std::unique_ptr<ShareReceiver> receiver
        = std::make_unique<ShareReceiver>(links, channels, clock, [this](const QString &text) { delivered << text; });
};

} // namespace

class TestShareReceiver : public QObject {
    Q_OBJECT

private slots:
    void textFromUri_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("plain") << "tallyn://add?text=Rs%20500%20debited"
                               << "Rs 500 debited" << true;
        // A plus has to become a space before the escapes are decoded; in the other order the plus
        // from %2B would be lost as well.
        QTest::newRow("plus is a space, %2B a plus") << "tallyn://add?text=Rs+500+debited%2Bfee"
                                                     << "Rs 500 debited+fee" << true;
        // %E2%82%B9 is one character, ₹, in three bytes, so the escapes must be joined as bytes
        // before they are read as UTF-8.
        QTest::newRow("utf-8 escapes") << "tallyn://add?text=%E2%82%B9450%C2%A0spent"
                                       << QStringLiteral("₹450\u00A0spent") << true;
        // Only the ends are trimmed. The blank line between the two messages has to survive, since
        // it keeps them apart.
        QTest::newRow("trimmed, inner line breaks kept") << "tallyn://add?text=%20%0ARs%20500%0A%0ARs%20600%20%0A"
                                                         << "Rs 500\n\nRs 600" << true;
        QTest::newRow("other parameters, path and fragment ignored")
            << "tallyn://add/path?from=sms&text=Rs%20500&x=1#frag"
            << "Rs 500" << true;
        // QUrl turns the scheme and the host into lower case when it parses the link.
        QTest::newRow("scheme and host in capitals") << "TALLYN://ADD?text=Rs%20500"
                                                     << "Rs 500" << true;
        // Decodes to two spaces and a line break, which trimming reduces to nothing; that counts
        // as no text, not as an empty text.
        QTest::newRow("blank text") << "tallyn://add?text=%20+%0A"
                                    << "" << false;
        QTest::newRow("empty text") << "tallyn://add?text="
                                    << "" << false;
        QTest::newRow("no text parameter") << "tallyn://add?body=Rs%20500"
                                           << "" << false;
        QTest::newRow("other host") << "tallyn://view?text=Rs%20500"
                                    << "" << false;
        QTest::newRow("other scheme") << "https://add?text=Rs%20500"
                                      << "" << false;
    }
    void textFromUri()
    {
        QFETCH(QString, link);
        QFETCH(QString, text);
        QFETCH(bool, found);
        const std::optional<QString> actual = ShareReceiver::textFromUri(QUrl(link));
        QCOMPARE(actual.has_value(), found);
        // A failed QCOMPARE has already returned from the test, so the optional holds a value when
        // it is read here.
        if (found)
            QCOMPARE(*actual, text);
    }

    // The same text is dropped while less than 10 seconds have passed since
    // it was delivered, whichever way it came.
    void sameTextOnceWithinTenSeconds()
    {
        Fixture f;
        f.links.open(u"tallyn://add?text=Rs%20500%20debited"_qs);
        // One microsecond short of 10 seconds: the link and the host call that follow are both
        // dropped.
        f.clock.set(f.clock.nowMicros() + 9'999'999);
        f.links.open(u"tallyn://add?text=Rs%20500%20debited"_qs);
        f.channels.callFromHost(channel, u"text"_qs, u"Rs 500 debited"_qs);
        QCOMPARE(f.delivered, QStringList {"Rs 500 debited"});

        // Exactly 10 seconds after the delivery the text passes again. The two dropped repeats did
        // not restart the window, or only one microsecond of it would have gone by.
        f.clock.set(f.clock.nowMicros() + 1);
        f.links.open(u"tallyn://add?text=Rs%20500%20debited"_qs);
        QCOMPARE(f.delivered, QStringList({"Rs 500 debited", "Rs 500 debited"}));
    }

    // The clock never moves here, so the second "A" comes well within 10 seconds of the first. It
    // is still delivered, because a new text is compared only with the one delivered last.
    void differentTextEndsTheWindow()
    {
        Fixture f;
        f.links.open(u"tallyn://add?text=A"_qs);
        f.channels.callFromHost(channel, u"text"_qs, u"B"_qs);
        f.links.open(u"tallyn://add?text=A"_qs);
        QCOMPARE(f.delivered, QStringList({"A", "B", "A"}));
    }

    void ignoresLinksWithoutText()
    {
        Fixture f;
        f.links.open(u"tallyn://add?text=%20%20"_qs);
        f.links.open(u"tallyn://view?text=Rs%20500"_qs);
        QVERIFY(f.delivered.isEmpty());
    }

    void streamErrorKeepsListening()
    {
        Fixture f;
        f.links.fail(u"broken pipe"_qs);
        f.links.open(u"tallyn://add?text=Rs%20500"_qs);
        QCOMPARE(f.delivered, QStringList {"Rs 500"});
    }

    // Every call from the host is answered empty; only "text" with a text
    // argument delivers.
    void channelCalls()
    {
        Fixture f;
        // The method is right but the argument is a number, which must not be turned into the text
        // "42".
        QCOMPARE(f.channels.callFromHost(channel, u"text"_qs, 42), QVariant());
        QCOMPARE(f.channels.callFromHost(channel, u"open"_qs, u"Rs 500"_qs), QVariant());
        QVERIFY(f.delivered.isEmpty());
        QCOMPARE(f.channels.callFromHost(channel, u"text"_qs, u"Rs 500"_qs), QVariant());
        QCOMPARE(f.delivered, QStringList {"Rs 500"});
    }

    void initialTextFromTheHost()
    {
        Fixture f;
        // Answers only to "initialText", so a delivery also proves that the receiver asks by that
        // method name.
        f.channels.setHostHandler(channel, [](const QString &method, const QVariant &) {
            return method == u"initialText" ? QVariant(u"Rs 700 spent"_qs) : QVariant();
        });
        QCoro::waitFor(f.receiver->deliverInitialText());
        QCOMPARE(f.delivered, QStringList {"Rs 700 spent"});
    }

    void noInitialText()
    {
        Fixture f;
        f.channels.setHostHandler(channel, [](const QString &, const QVariant &) { return QVariant(); });
        QCoro::waitFor(f.receiver->deliverInitialText());
        QVERIFY(f.delivered.isEmpty());
    }

    // The shipped host has no handler on the channel; a host may also report
    // an error. Neither reaches the caller.
    void hostFailuresAreSwallowed()
    {
        Fixture f;
        QCoro::waitFor(f.receiver->deliverInitialText());
        // Shows that the request did go out, so the missing error is not due to a skipped call.
        QCOMPARE(f.channels.invocations(), 1);

        f.channels.setHostHandler(channel, [](const QString &, const QVariant &) -> QVariant {
            throw MethodChannelError(MethodChannelError::Kind::platform, u"host error"_qs);
        });
        QCoro::waitFor(f.receiver->deliverInitialText());
        QVERIFY(f.delivered.isEmpty());
    }

    void otherFailuresReachTheCaller()
    {
        Fixture f;
        // A std::runtime_error is no MethodChannelError, so deliverInitialText() has to let it
        // through.
        f.channels.setHostHandler(
            channel, [](const QString &, const QVariant &) -> QVariant { throw std::runtime_error("bad answer"); });
        // Awaited inside a coroutine: QCoro::waitFor does not return when the
        // awaited task throws.
        bool threw = false;
        // The lambda is a temporary that lives until the end of this statement. waitFor() finishes
        // the task within it, so the captured references stay valid across the co_await.
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await f.receiver->deliverInitialText();
            } catch (const std::runtime_error &) {
                threw = true;
            }
        }());
        QVERIFY(threw);
    }

    void disposeStopsListening()
    {
        Fixture f;
        // The constructor alone sets up both the channel handler and the link listener; no start
        // call is needed.
        QVERIFY(f.channels.hasAppHandler(channel));
        QCOMPARE(f.links.listenerCount(), 1);
        f.receiver->dispose();
        QVERIFY(!f.channels.hasAppHandler(channel));
        QCOMPARE(f.links.listenerCount(), 0);
        f.links.open(u"tallyn://add?text=Rs%20500"_qs);
        // With the handler removed, a call from the host fails with an error instead of being
        // answered empty.
        QVERIFY_THROWS_EXCEPTION(MethodChannelError, f.channels.callFromHost(channel, u"text"_qs, u"Rs 500"_qs));
        QVERIFY(f.delivered.isEmpty());
    }

    // The host answers on a later turn of the event loop; a receiver gone by
    // then delivers nothing.
    void answerAfterTheReceiverWent()
    {
        Fixture f;
        f.channels.setHostHandler(channel, [](const QString &, const QVariant &) { return QVariant(u"Rs 700"_qs); });
        QCoro::Task<> pending = f.receiver->deliverInitialText();
        // The request is still pending when the receiver is destroyed. The coroutine resumes later
        // without its object, so after the await it must not touch members or the callback until
        // it knows that the receiver still exists.
        f.receiver.reset();
        // Destruction ends the listening just as dispose() does.
        QCOMPARE(f.links.listenerCount(), 0);
        QCoro::waitFor(pending);
        QVERIFY(f.delivered.isEmpty());
    }
};

// QCoro::waitFor() spins an event loop, which needs an application object; the one without a GUI
// is enough.
QTEST_GUILESS_MAIN(TestShareReceiver)
#include "test_share_receiver.moc"
