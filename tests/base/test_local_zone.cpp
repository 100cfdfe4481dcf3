#include "analytics/local_days.h"
#include "base/calendar.h"
#include "base/instant.h"
#include "base/local_zone.h"

#include <QRandomGenerator>
#include <QTest>

using namespace tallyn;

// Runs in several zones (see CMakeLists.txt): America/New_York and
// Europe/London change their clocks at night, America/Santiago at midnight,
// so that some of its days begin at 01:00. Every answer of the cached spans
// is compared with Qt's local time, which asks the C library each time.
class TestLocalZone : public QObject {
    Q_OBJECT

private slots:
    void instantsAgreeWithTheCLibrary()
    {
        // Every 23 minutes over four years, in shuffled order so that the
        // spans are met out of order, and two far-off times.
        const qint64 first = QDateTime(QDate(2023, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        QList<qint64> times;
        for (qint64 t = first; times.size() < 4 * 365 * 24 * 60 / 23; t += qint64(23) * 60 * 1000)
            times.append(t);
        QRandomGenerator random(11);
        for (qsizetype i = times.size() - 1; i > 0; --i)
            times.swapItemsAt(i, random.bounded(i + 1));
        times.append(QDateTime(QDate(1901, 6, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
        times.append(QDateTime(QDate(2400, 7, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());

        const LocalDays days;
        for (const qint64 t : std::as_const(times)) {
            const QDateTime plain = QDateTime::fromMSecsSinceEpoch(t, Qt::LocalTime);
            const QDateTime local = Instant::fromMsecs(t).toLocal();
            if (local.date() != plain.date() || local.time() != plain.time()
                || local.offsetFromUtc() != plain.offsetFromUtc() || local.toMSecsSinceEpoch() != t
                || days.dateOf(Instant::fromMsecs(t)) != plain.date())
                QFAIL(qPrintable(plain.toString(Qt::ISODateWithMs)));
        }
    }

    void wallTimesAgreeWithTheCLibrary()
    {
        // Every quarter hour of four years: a skipped time has no instant;
        // a time the clocks pass twice is the earlier of its two instants;
        // any other is the C library's.
        for (QDate day(2023, 1, 1); day < QDate(2027, 1, 1); day = day.addDays(1)) {
            for (int minute = 0; minute < 24 * 60; minute += 15) {
                const QTime time(minute / 60, minute % 60);
                const QDateTime plain(day, time, Qt::LocalTime);
                const std::optional<qint64> ours = local_zone::msecsOf(day, time);
                const QString where = day.toString(Qt::ISODate) + u' ' + time.toString();
                if (!plain.isValid()) {
                    QVERIFY2(!ours, qPrintable(where));
                    continue;
                }
                QVERIFY2(ours, qPrintable(where));
                const QDateTime back = QDateTime::fromMSecsSinceEpoch(*ours, Qt::LocalTime);
                QVERIFY2(back.date() == day && back.time() == time, qPrintable(where));
                QVERIFY2(*ours <= plain.toMSecsSinceEpoch(), qPrintable(where));
                const qint64 hourEarlier = *ours - 3600 * 1000;
                const QDateTime before = QDateTime::fromMSecsSinceEpoch(hourEarlier, Qt::LocalTime);
                // No earlier instant shows the same wall time.
                QVERIFY2(!(before.date() == day && before.time() == time), qPrintable(where));
            }
        }
    }

    void daysStartAsTheCLibrarySays()
    {
        for (QDate day(2023, 1, 1); day < QDate(2027, 1, 1); day = day.addDays(1)) {
            const QDateTime plain = day.startOfDay(Qt::LocalTime);
            const QDateTime ours = calendar::startOfDay(day);
            QVERIFY2(ours.toMSecsSinceEpoch() == plain.toMSecsSinceEpoch() && ours.date() == day
                    && ours.time() == plain.time(),
                qPrintable(day.toString(Qt::ISODate)));
        }
        QVERIFY(!calendar::startOfDay(QDate()).isValid());
    }

    void skippedTimesMoveForwardPastTheGap()
    {
        // The old rule, a minute at a time through Qt's local time, for every
        // quarter hour of the days on which the clocks change.
        for (QDate day(2023, 1, 1); day < QDate(2027, 1, 1); day = day.addDays(1)) {
            if (day.startOfDay(Qt::LocalTime).offsetFromUtc() == day.endOfDay(Qt::LocalTime).offsetFromUtc())
                continue;
            for (int minute = 0; minute < 24 * 60; minute += 15) {
                const QTime time(minute / 60, minute % 60);
                QDateTime plain(day, time, Qt::LocalTime);
                for (int step = 1; step <= 24 * 60 && !plain.isValid(); ++step)
                    plain = QDateTime(day, time.addSecs(step * 60), Qt::LocalTime);
                const QDateTime ours
                    = calendar::makeLocal(day.year(), day.month(), day.day(), time.hour(), time.minute());
                const QString where = day.toString(Qt::ISODate) + u' ' + time.toString();
                QVERIFY2(ours.date() == plain.date() && ours.time() == plain.time(), qPrintable(where));
                QVERIFY2(ours.offsetFromUtc()
                        == QDateTime::fromMSecsSinceEpoch(ours.toMSecsSinceEpoch(), Qt::LocalTime).offsetFromUtc(),
                    qPrintable(where));
            }
        }
    }

    void localTextsReadAsWallTimes()
    {
        const std::optional<Instant> read = Instant::parseIso(u"2025-07-04T09:30:00");
        QVERIFY(read);
        QCOMPARE(read->toLocal().date(), QDate(2025, 7, 4));
        QCOMPARE(read->toLocal().time(), QTime(9, 30));
        QCOMPARE(read->msecs(), QDateTime(QDate(2025, 7, 4), QTime(9, 30), Qt::LocalTime).toMSecsSinceEpoch());
    }
};

QTEST_GUILESS_MAIN(TestLocalZone)
#include "test_local_zone.moc"
