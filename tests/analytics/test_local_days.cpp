#include "analytics/local_days.h"

#include <QRandomGenerator>
#include <QTest>

using namespace tallyn;

// Runs in America/Sao_Paulo, whose clocks went forward at midnight until
// 2019: on 4 November 2018 the day began at 01:00.
class TestLocalDays : public QObject {
    Q_OBJECT

private slots:
    void agreesWithLocalTimeInAnyOrder()
    {
        // Every 37 minutes over two years around the clock changes, in
        // shuffled order, so that the cached offset is often wrong.
        const qint64 first = QDateTime(QDate(2017, 6, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() * 1000;
        QList<Instant> times;
        for (qint64 t = first; times.size() < 2 * 365 * 24 * 60 / 37; t += qint64(37) * 60 * 1'000'000)
            times.append(Instant::fromMicros(t));
        QRandomGenerator random(7);
        for (qsizetype i = times.size() - 1; i > 0; --i)
            times.swapItemsAt(i, random.bounded(i + 1));
        // A day far away from the others is answered too.
        times.append(Instant::fromDateTime(QDateTime(QDate(2400, 1, 1), QTime(12, 0), Qt::LocalTime)));

        LocalDays days;
        for (const Instant time : times) {
            if (days.dateOf(time) != time.toLocal().date())
                QFAIL(qPrintable(time.toIsoString()));
        }
    }

    void dayThatBeginsAtOne()
    {
        LocalDays days;
        const Instant dayStart = Instant::fromDateTime(QDateTime(QDate(2018, 11, 4), QTime(1, 0), Qt::LocalTime));
        QCOMPARE(days.dateOf(Instant::fromMicros(dayStart.micros() - 1)), QDate(2018, 11, 3));
        QCOMPARE(days.dateOf(dayStart), QDate(2018, 11, 4));
        QCOMPARE(days.dateOf(Instant::fromMicros(dayStart.micros() + qint64(23) * 3600 * 1'000'000 - 1)),
            QDate(2018, 11, 4));
        QCOMPARE(
            days.dateOf(Instant::fromMicros(dayStart.micros() + qint64(23) * 3600 * 1'000'000)), QDate(2018, 11, 5));
    }
};

QTEST_GUILESS_MAIN(TestLocalDays)
#include "test_local_days.moc"
