/*
 * Checks how GlancePrefs loads, changes and saves the choice of glance tiles. A typical case seeds
 * an in-memory store, awaits init, makes changes through setShown and then compares the shown
 * tiles, the number of changed signals and the stored value. The store holds the names of hidden
 * tiles while the cases mostly compare shown ones, so a name in one list is missing from the
 * other. The last pair of methods needs no store and checks the date range behind the yesterday
 * tile.
 */
#include "features/home/glance_prefs.h"

#include "support/await_task.h"
#include "support/memory_preferences.h"

#include <QSignalSpy>
#include <QTest>

using namespace tallyn;

namespace {

// Must equal the key GlancePrefs uses, because the cases seed and read the store directly. Under
// another key a seeded row would act like an absent one.
const QString key = QStringLiteral("tallyn.glance.hidden");

QStringList names(const QList<GlanceTile> &tiles)
{
    QStringList result;
    for (const GlanceTile tile : tiles)
        result.append(glanceTileName(tile));
    return result;
}

// A value that is not a list gives an invalid QVariant, so comparing it with a list fails, even
// with an empty one.
QVariant storedList(const test::MemoryPreferences &preferences)
{
    const PreferenceValue value = preferences.value(key);
    if (const auto *list = std::get_if<QStringList>(&value))
        return *list;
    return {};
}

} // namespace

class TestGlancePrefs : public QObject {
    Q_OBJECT

private slots:
    void initReadsTheStoredChoice_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("notifications");
        // With nothing stored the built-in default stays, and as nothing changes no signal is due.
        QTest::newRow("absent: yesterday hidden") << QVariant() << QStringList {"today", "week", "month", "year"} << 0;
        // An empty list is a stored choice, not a missing one, so it lifts the default hiding of
        // yesterday.
        QTest::newRow("empty list: all shown")
            << QVariant(QStringList {}) << QStringList {"today", "yesterday", "week", "month", "year"} << 1;
        // Two hidden names still give a single signal, sent for the load as a whole.
        QTest::newRow("yesterday and today hidden")
            << QVariant(QStringList {"yesterday", "today"}) << QStringList {"week", "month", "year"} << 1;
        // Names match by exact case, so "Today" does not hide today. The list still counts as a
        // choice and replaces the default, which brings yesterday back.
        QTest::newRow("unknown names only") << QVariant(QStringList {"decade", "Today"})
                                            << QStringList {"today", "yesterday", "week", "month", "year"} << 1;
        QTest::newRow("wrong type: default kept")
            << QVariant(QStringLiteral("today")) << QStringList {"today", "week", "month", "year"} << 0;
    }

    void initReadsTheStoredChoice()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, shown);
        QFETCH(int, notifications);

        test::MemoryPreferences preferences;
        // The type is tested rather than the content, so that an empty list is stored too. An
        // invalid value leaves the key unset.
        if (stored.typeId() == QMetaType::QStringList)
            preferences.setStringList(key, stored.toStringList());
        else if (stored.isValid())
            preferences.setText(key, stored.toString());
        GlancePrefs prefs;
        // The spy has to exist before init, or the signal sent while loading would be missed.
        QSignalSpy changed(&prefs, &GlancePrefs::changed);
        test::await(prefs.init(&preferences));
        QCOMPARE(names(prefs.shown()), shown);
        QCOMPARE(changed.count(), notifications);
    }

    // After a stored value that is no list, changes show but are never saved.
    void aFailedReadTurnsSavingOff()
    {
        test::MemoryPreferences preferences;
        preferences.setText(key, QStringLiteral("today"));
        GlancePrefs prefs;
        test::await(prefs.init(&preferences));
        // Cleared after init so that the check below sees just what setShown adds to the log.
        preferences.clearLog();
        QSignalSpy changed(&prefs, &GlancePrefs::changed);
        prefs.setShown(GlanceTile::today, false);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!prefs.isShown(GlanceTile::today));
        QVERIFY(preferences.log().isEmpty());
        QCOMPARE(preferences.text(key), QStringLiteral("today"));
    }

    void aChangeInTheCurrentStateWritesNothing()
    {
        test::MemoryPreferences preferences;
        GlancePrefs prefs;
        test::await(prefs.init(&preferences));
        preferences.clearLog();
        QSignalSpy changed(&prefs, &GlancePrefs::changed);
        // Both calls ask for what the default already gives: today shown, yesterday hidden.
        prefs.setShown(GlanceTile::today, true);
        prefs.setShown(GlanceTile::yesterday, false);
        QCOMPARE(changed.count(), 0);
        QVERIFY(preferences.log().isEmpty());
        QVERIFY(!preferences.contains(key));
    }

    void writesKeepTheOrderOfHiding()
    {
        test::MemoryPreferences preferences;
        GlancePrefs prefs;
        test::await(prefs.init(&preferences));
        QSignalSpy changed(&prefs, &GlancePrefs::changed);
        // The list starts with yesterday, from the default. Hiding today appends it, showing
        // yesterday removes that name, and hiding year appends again, which leaves today, year.
        prefs.setShown(GlanceTile::today, false);
        QCOMPARE(storedList(preferences), QVariant(QStringList {"yesterday", "today"}));
        prefs.setShown(GlanceTile::yesterday, true);
        QCOMPARE(storedList(preferences), QVariant(QStringList {"today"}));
        prefs.setShown(GlanceTile::year, false);
        QCOMPARE(storedList(preferences), QVariant(QStringList {"today", "year"}));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(names(prefs.shown()), (QStringList {"yesterday", "week", "month"}));
    }

    void hidingEveryTileAndShowingOneAgain()
    {
        test::MemoryPreferences preferences;
        GlancePrefs prefs;
        test::await(prefs.init(&preferences));
        for (const GlanceTile tile : allGlanceTiles)
            prefs.setShown(tile, false);
        QVERIFY(prefs.shown().isEmpty());
        prefs.setShown(QStringLiteral("month"), true);
        QCOMPARE(names(prefs.shown()), QStringList {"month"});
        // An unknown name is ignored and leaves the choice as it was.
        prefs.setShown(QStringLiteral("decade"), true);
        QCOMPARE(names(prefs.shown()), QStringList {"month"});
    }

    // A change before loading stays in memory, unsaved; a stored list found
    // by the load then replaces it.
    void withoutPreferencesNothingIsSaved()
    {
        GlancePrefs prefs;
        test::await(prefs.init(nullptr));
        // The default still applies without a store, so yesterday is missing from the result along
        // with week.
        prefs.setShown(GlanceTile::week, false);
        QCOMPARE(names(prefs.shown()), (QStringList {"today", "month", "year"}));

        test::MemoryPreferences preferences;
        preferences.setStringList(key, {QStringLiteral("year")});
        preferences.clearLog();
        GlancePrefs later;
        later.setShown(GlanceTile::today, false);
        QVERIFY(preferences.log().isEmpty());
        test::await(later.init(&preferences));
        // The stored list replaces the whole choice: today, hidden before the load, and yesterday,
        // hidden by default, are both shown again, and year alone is hidden.
        QCOMPARE(names(later.shown()), (QStringList {"today", "yesterday", "week", "month"}));
    }

    void yesterdayCrossesMonthsAndYears_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("yesterday");
        QTest::newRow("1 March") << QDate(2025, 3, 1) << QDate(2025, 2, 28);
        QTest::newRow("1 March, leap year") << QDate(2024, 3, 1) << QDate(2024, 2, 29);
        QTest::newRow("1 January") << QDate(2025, 1, 1) << QDate(2024, 12, 31);
        QTest::newRow("mid-month") << QDate(2025, 3, 7) << QDate(2025, 3, 6);
    }

    void yesterdayCrossesMonthsAndYears()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, yesterday);
        // The tile covers one calendar day, so start and end are the same date. At 00:30 on 1
        // March 2025 both are 28 February.
        const PeriodSelection period = glanceTilePeriod(GlanceTile::yesterday, QDateTime(today, QTime(0, 30)));
        QCOMPARE(period.period(), ReportPeriod::custom);
        QCOMPARE(period.start(), std::optional<QDate>(yesterday));
        QCOMPARE(period.end(), std::optional<QDate>(yesterday));
    }
};

QTEST_GUILESS_MAIN(TestGlancePrefs)

#include "test_glance_prefs.moc"
