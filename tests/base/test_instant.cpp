/*
 * Checks a point in time counted in microseconds since 1970 UTC, and its conversion to and from
 * ISO 8601 text and Qt date-times. Texts go through two readers, parseIso for QString and
 * parseIsoUtf8 for UTF-8 bytes, and the tests demand the same answer from both, including a
 * refusal. Tables cover the written form, looser forms and unreadable ones, and a long sweep of
 * days checks writing and reading against each other. Text without a zone is read as local time,
 * so those rows depend on the zone the process runs in.
 */
#include "base/instant.h"

#include <QTest>

using namespace tallyn;

// Runs in Europe/Berlin (CET/CEST), so local readings are checked against a
// zone with an offset and a daylight-saving change.
class TestInstant : public QObject {
    Q_OBJECT

private slots:
    void isoText_data()
    {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QString>("text");
        QTest::newRow("epoch") << qint64(0) << "1970-01-01T00:00:00.000Z";
        QTest::newRow("milliseconds") << qint64(1740821400123000) << "2025-03-01T09:30:00.123Z";
        // The fraction has three digits when the microseconds are a multiple of 1000 and six
        // otherwise: 123000 gives .123, 123456 gives .123456.
        QTest::newRow("microseconds") << qint64(1740821400123456) << "2025-03-01T09:30:00.123456Z";
        QTest::newRow("one microsecond") << qint64(1) << "1970-01-01T00:00:00.000001Z";
        // A negative count borrows from the second before: one millisecond before the epoch is
        // 23:59:59.999 of the previous day.
        QTest::newRow("before the epoch") << qint64(-1000) << "1969-12-31T23:59:59.999Z";
        // Years below 1000 are padded with zeros to four digits.
        QTest::newRow("year 987") << qint64(-30723840000000000) << "0996-05-26T00:00:00.000Z";
    }
    void isoText()
    {
        QFETCH(qint64, micros);
        QFETCH(QString, text);
        QCOMPARE(Instant::fromMicros(micros).toIsoString(), text);
        const auto parsed = Instant::parseIso(text);
        QVERIFY(parsed);
        QCOMPARE(parsed->micros(), micros);
        // Compares two optionals, so an empty result from the UTF-8 reader would fail here as
        // well.
        QCOMPARE(Instant::parseIsoUtf8(text.toStdString()), parsed);
    }

    void parsesCommonForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");
        QTest::newRow("no fraction") << "2025-03-01T09:30:00Z"
                                     << "2025-03-01T09:30:00.000Z";
        QTest::newRow("lower-case z") << "2025-03-01T09:30:00z"
                                      << "2025-03-01T09:30:00.000Z";
        QTest::newRow("offset") << "2025-03-01T10:30:00+01:00"
                                << "2025-03-01T09:30:00.000Z";
        // An offset is subtracted to reach UTC: 04:30 at -0500 is 09:30.
        QTest::newRow("offset without colon") << "2025-03-01T04:30:00-0500"
                                              << "2025-03-01T09:30:00.000Z";
        QTest::newRow("space separator") << "2025-03-01 09:30:00Z"
                                         << "2025-03-01T09:30:00.000Z";
        // Digits past the sixth are cut off, not rounded; rounding would give .123457.
        QTest::newRow("nanoseconds dropped") << "2025-03-01T09:30:00.123456789Z"
                                             << "2025-03-01T09:30:00.123456Z";
        QTest::newRow("basic format") << "20250301T093000Z"
                                      << "2025-03-01T09:30:00.000Z";
        QTest::newRow("hour only") << "2025-03-01T09Z"
                                   << "2025-03-01T09:00:00.000Z";
        // Without a zone the text is local time: one hour ahead of UTC in winter, two hours in
        // summer as in the next row.
        QTest::newRow("local winter") << "2025-03-01T10:30:00"
                                      << "2025-03-01T09:30:00.000Z";
        QTest::newRow("local summer") << "2025-07-01T12:00:00"
                                      << "2025-07-01T10:00:00.000Z";
        // Midnight in Berlin on 1 March is 23:00 UTC of the day before.
        QTest::newRow("date alone is local midnight") << "2025-03-01"
                                                      << "2025-02-28T23:00:00.000Z";
    }
    void parsesCommonForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const auto parsed = Instant::parseIso(text);
        QVERIFY2(parsed, qPrintable(text));
        QCOMPARE(parsed->toIsoString(), utc);
        QCOMPARE(Instant::parseIsoUtf8(text.toStdString()), parsed);
    }

    void refusesUnreadableText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("word") << "soon";
        QTest::newRow("month 13") << "2025-13-45";
        QTest::newRow("no leap day") << "2025-02-29";
        // Hours stop at 23, so midnight at the end of a day has to be written as 00:00 of the
        // next.
        QTest::newRow("hour 24") << "2025-03-01T24:00:00Z";
        QTest::newRow("empty fraction") << "2025-03-01T09:30:00.Z";
        QTest::newRow("trailing text") << "2025-03-01T09:30:00Zx";
        // Dashes are used between all date parts or none; a mixture is refused.
        QTest::newRow("one dash") << "2025-0301";
        QTest::newRow("short year") << "25-03-01";
    }
    void refusesUnreadableText()
    {
        QFETCH(QString, text);
        QVERIFY(!Instant::parseIso(text));
        QVERIFY(!Instant::parseIsoUtf8(text.toStdString()));
    }

    // The written form is read from UTF-8 without the general parser; it
    // must read every text as that parser does, refusals included.
    void theWrittenFormReadsAsTheGeneralParserReadsIt_data()
    {
        // The rows sit close to the written form. Several bad ones, such as
        // "2025/03/01T09:30:00.000Z", have the same 24 characters as a valid millisecond text, so
        // length alone cannot refuse them. The years cover the leap rule: 2000 has a 29 February,
        // 2100 does not.
        QTest::addColumn<QString>("text");
        for (const char *text : {"0000-03-01T09:30:00.000Z", "2024-02-29T09:30:00.000Z", "2100-02-29T09:30:00.000Z",
                 "2000-02-29T00:00:00.000Z", "2025-04-31T00:00:00.000Z", "2025-00-10T00:00:00.000Z",
                 "2025-12-31T23:59:59.999999Z", "2025-12-31T23:60:00.000Z", "2025-12-31T23:59:60.000Z",
                 "2025-03-01T09:30:00.12xZ", "2025-03-01T09:30:00.1234Z", "2025-03-01t09:30:00.000Z",
                 "2025-03-01T09:30:00.000z", "+2025-03-01T09:30:00.00Z", "2025/03/01T09:30:00.000Z",
                 "2025-03-01T09:30:00.000+00:00", "2025-03-01T-9:30:00.000Z"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void theWrittenFormReadsAsTheGeneralParserReadsIt()
    {
        QFETCH(QString, text);
        // No expected value is listed: two equal instants pass, and so do two refusals.
        QCOMPARE(Instant::parseIsoUtf8(text.toStdString()), Instant::parseIso(text));
    }

    void everyYearReadsBackAsWritten()
    {
        // A day every 97 days from year 1 to 9999, at varying times.
        for (qint64 day = -719162; day < 2932897; day += 97) {
            // Uses the day number as the second of the day as well, so the time varies along the
            // sweep. Day 93 gives 93 seconds after midnight, 1970-04-04T00:01:33.123Z. Days
            // divisible by seven get 123456 microseconds, so both lengths of the fraction are read
            // back.
            const qint64 micros = day * 86'400'000'000 + (day % 86'400) * 1'000'000 + (day % 7 ? 123'000 : 123'456);
            const QString text = Instant::fromMicros(micros).toIsoString();
            const std::optional<Instant> read = Instant::parseIsoUtf8(text.toStdString());
            // The text is passed as the message because the loop has no row name to show which day
            // failed.
            QVERIFY2(read && read->micros() == micros, qPrintable(text));
            QVERIFY2(read == Instant::parseIso(text), qPrintable(text));
        }
    }

    void millisecondsRoundTowardsThePast()
    {
        // Plain integer division would turn -1 microsecond into 0, which is after the instant;
        // rounding down gives -1.
        QCOMPARE(Instant::fromMicros(-1).msecs(), -1);
        QCOMPARE(Instant::fromMicros(1999).msecs(), 1);
        QCOMPARE(Instant::fromMsecs(5).micros(), 5000);
    }

    void localTimeFollowsTheZone()
    {
        // 22:30 UTC in July is 00:30 in Berlin on the next day, so the local and UTC dates must
        // differ.
        const Instant instant = *Instant::parseIso(u"2025-07-01T22:30:00Z");
        QCOMPARE(instant.toLocal().date(), QDate(2025, 7, 2));
        QCOMPARE(instant.toLocal().time(), QTime(0, 30));
        QCOMPARE(instant.toUtc().date(), QDate(2025, 7, 1));
        // Converting a local reading back must give the same instant, so the zone offset is undone
        // exactly once.
        QCOMPARE(Instant::fromDateTime(instant.toLocal()), instant);
    }
};

QTEST_GUILESS_MAIN(TestInstant)
#include "test_instant.moc"
