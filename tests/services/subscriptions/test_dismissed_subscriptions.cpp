/*
 * Checks the list of hidden subscription keys: its order, when it signals a change and when it is
 * written to preferences. Keys may be dismissed before init, which then appends the stored ones
 * that are not there yet; after that, each real change writes the whole list again. One store in
 * memory logs its writes, and another throws on reading and counts them. With no store, a failed
 * read or a value of another kind, changes stay in memory and nothing is written.
 */
#include "services/subscriptions/dismissed_subscriptions.h"

#include "support/await_task.h"
#include "support/memory_preferences.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace tallyn;

namespace {

// Spelled out here instead of taken from the class, so that a changed key, which would lose users'
// stored lists, fails these tests.
const QString key = QStringLiteral("tallyn.subscriptions.dismissed");

// The marker text tells a missing list, or a value of another kind, from a stored empty list,
// which comes back as it is.
QStringList storedList(const Preferences &preferences)
{
    const PreferenceValue value = preferences.value(key);
    const auto *list = std::get_if<QStringList>(&value);
    return list ? *list : QStringList {QStringLiteral("<no list>")};
}

// Preferences that cannot be read; writes are only counted.
class UnreadablePreferences final : public Preferences {
public:
    // Throws on every read, whichever key is asked for.
    PreferenceValue value(const QString &) const override { throw std::runtime_error("unreadable"); }
    void setText(const QString &, const QString &) override { ++writes; }
    void setTextLater(const QString &, Utf8Producer) override { ++writes; }
    void setStringList(const QString &, const QStringList &) override { ++writes; }
    void setInteger(const QString &, qint64) override { ++writes; }
    void setBool(const QString &, bool) override { ++writes; }
    void remove(const QString &) override { ++writes; }

    // Raised by every setter and by remove, so an attempt to clear the value would show up as
    // well.
    int writes = 0;
};

} // namespace

class TestDismissedSubscriptions : public QObject {
    Q_OBJECT

private slots:
    void initAddsTheStoredKeys_data()
    {
        QTest::addColumn<QStringList>("hiddenBefore");
        // An invalid QVariant stands for no stored value, while one holding an empty QStringList
        // stores an empty list.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("notifications");
        QTest::newRow("nothing stored") << QStringList {} << QVariant() << QStringList {} << 0;
        QTest::newRow("empty list") << QStringList {} << QVariant(QStringList {}) << QStringList {} << 0;
        QTest::newRow("stored keys in order") << QStringList {} << QVariant(QStringList {"stream box", "gym club"})
                                              << QStringList {"stream box", "gym club"} << 1;
        // The key hidden earlier keeps its place and its stored double is skipped; the other two
        // follow in stored order. Adding both gives one signal, not two.
        QTest::newRow("hidden before init stays first")
            << QStringList {"news daily"} << QVariant(QStringList {"stream box", "news daily", "gym club"})
            << QStringList {"news daily", "stream box", "gym club"} << 1;
        // Nothing new is added, so there is no signal, although the stored list differs from the
        // one in memory.
        QTest::newRow("every stored key already hidden")
            << QStringList {"gym club", "stream box"} << QVariant(QStringList {"stream box"})
            << QStringList {"gym club", "stream box"} << 0;
    }

    void initAddsTheStoredKeys()
    {
        QFETCH(QStringList, hiddenBefore);
        QFETCH(QVariant, stored);
        QFETCH(QStringList, keys);
        QFETCH(int, notifications);

        test::MemoryPreferences preferences;
        if (stored.isValid())
            preferences.setStringList(key, stored.toStringList());
        // Drops the entry of the setup's own write, so the log shows only what init does.
        preferences.clearLog();
        DismissedSubscriptions dismissed;
        for (const QString &hidden : hiddenBefore)
            dismissed.dismiss(hidden);
        // Attached after the early dismissals, so their signals are not counted.
        QSignalSpy changed(&dismissed, &DismissedSubscriptions::changed);

        test::await(dismissed.init(&preferences));

        QCOMPARE(dismissed.keys(), keys);
        QCOMPARE(changed.size(), notifications);
        // Reading writes nothing, also when keys hidden earlier are missing
        // from the stored list.
        QCOMPARE(preferences.log(), QStringList {});
    }

    void keysHiddenBeforeInitAreWrittenAtTheNextChange()
    {
        test::MemoryPreferences preferences;
        preferences.setStringList(key, {"stream box"});
        DismissedSubscriptions dismissed;
        dismissed.dismiss("gym club");
        test::await(dismissed.init(&preferences));

        dismissed.dismiss("news daily");

        // The early key comes first, init added the stored one behind it, and the new one ends the
        // list. Writing only the new key would lose the other two.
        QCOMPARE(storedList(preferences), (QStringList {"gym club", "stream box", "news daily"}));
    }

    void dismissAndRestoreWriteOnlyChanges()
    {
        test::MemoryPreferences preferences;
        DismissedSubscriptions dismissed;
        test::await(dismissed.init(&preferences));
        QSignalSpy changed(&dismissed, &DismissedSubscriptions::changed);

        dismissed.dismiss("stream box");
        dismissed.dismiss("gym club");
        QCOMPARE(storedList(preferences), (QStringList {"stream box", "gym club"}));
        QCOMPARE(changed.size(), 2);

        preferences.clearLog();
        // Hiding a hidden key and restoring one that is not hidden change nothing, so they neither
        // write nor signal.
        dismissed.dismiss("stream box");
        dismissed.restore("news daily");
        QCOMPARE(preferences.log(), QStringList {});
        QCOMPARE(changed.size(), 2);

        dismissed.restore("stream box");
        QCOMPARE(storedList(preferences), QStringList {"gym club"});
        QCOMPARE(dismissed.keys(), QStringList {"gym club"});
        QCOMPARE(changed.size(), 3);

        // A restored key hidden again goes to the end.
        dismissed.dismiss("stream box");
        QCOMPARE(storedList(preferences), (QStringList {"gym club", "stream box"}));

        dismissed.restore("gym club");
        dismissed.restore("stream box");
        // Restoring the last key stores an empty list; the value is not removed.
        QCOMPARE(storedList(preferences), QStringList {});
        // Three signals up to the first restore, one for hiding the key again and two for the last
        // restores.
        QCOMPARE(changed.size(), 6);
    }

    // A null store is accepted by init, and each change still signals.
    void withoutPreferencesChangesStayInMemory()
    {
        DismissedSubscriptions dismissed;
        test::await(dismissed.init(nullptr));
        QSignalSpy changed(&dismissed, &DismissedSubscriptions::changed);

        dismissed.dismiss("stream box");
        dismissed.restore("stream box");
        dismissed.dismiss("gym club");

        QCOMPARE(dismissed.keys(), QStringList {"gym club"});
        QCOMPARE(changed.size(), 3);
    }

    // The exception from reading must not leave init, or await would pass it on and fail the test.
    // Later changes signal but are not written, since a write would replace a stored list that was
    // never read.
    void aFailedReadKeepsChangesInMemory()
    {
        UnreadablePreferences preferences;
        DismissedSubscriptions dismissed;
        dismissed.dismiss("gym club");

        test::await(dismissed.init(&preferences));
        QSignalSpy changed(&dismissed, &DismissedSubscriptions::changed);
        dismissed.dismiss("stream box");

        QCOMPARE(dismissed.keys(), (QStringList {"gym club", "stream box"}));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(preferences.writes, 0);
    }

    // Text under the key does not count as a list and is not turned into one. Hiding a key
    // afterwards still works in memory, but must not overwrite the text.
    void aValueOfAnotherKindIsLeftAlone()
    {
        test::MemoryPreferences preferences;
        preferences.setText(key, "stream box");
        preferences.clearLog();
        DismissedSubscriptions dismissed;
        test::await(dismissed.init(&preferences));

        dismissed.dismiss("gym club");

        QCOMPARE(dismissed.keys(), QStringList {"gym club"});
        QCOMPARE(preferences.text(key), "stream box");
        QCOMPARE(preferences.log(), QStringList {});
    }
};

// No GUI is needed; signals and awaited tasks get by with a core application.
QTEST_GUILESS_MAIN(TestDismissedSubscriptions)
#include "test_dismissed_subscriptions.moc"
