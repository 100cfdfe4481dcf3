/*
 * Tests the CSV side of the export, from single values up to a whole file. Table-driven slots
 * check the text of one cell, one amount and the file name. A small ledger is then built into CSV,
 * compared byte for byte with a stored file and read back through readCsv, so quoting is also
 * checked from the reader's side. The last slot counts records through a loaded store. The
 * expected rows hold local times, so the process must run in a zone five hours behind UTC on 7
 * March 2025.
 */
#include "base/argument_error.h"
#include "features/export/csv_export.h"
#include "support/store_fixture.h"

#include <QFile>
#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// The defaults give a live record of wallet w1 without a note, so a test spells out just what it
// is about. occurredAt is a UTC instant, while the CSV shows the local date and time:
// 2025-03-07T13:00:00Z is expected as 2025-03-07,08:00.
Transaction record(const char *id, TransactionType type, qint64 amountMinor, const char *currency,
    const char *categoryId, const QString &merchant, const char *occurredAt, const QString &note = {},
    const char *walletId = "w1", bool deleted = false)
{
    return Transaction(QString::fromLatin1(id), QString::fromLatin1(walletId), type, amountMinor,
        QString::fromLatin1(currency), QString::fromLatin1(categoryId), merchant, at(occurredAt), note, std::nullopt,
        at("2025-03-10T00:00:00Z"), deleted);
}

// Reads CSV text as RFC 4180 has it: fields split at commas, records at
// CR LF, a quoted field may hold commas, line breaks and doubled quotes.
QList<QStringList> readCsv(const QString &text)
{
    // One pass with a single flag: a comma or CR LF outside quotes moves field into fields, and CR
    // LF then moves fields into records. For a,"b,""c""" and CR LF, the comma after b lies inside
    // quotes and stays, which gives one record of two fields: a and b,"c".
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // The doubled quote has to be tested before the single one, or the first of the pair
            // would end the field early. The size check keeps the look-ahead inside the text when
            // a quote is its last character.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            // A quote opens a quoted field only while the field is still empty; further on in a
            // plain field it is kept as text.
            quoted = true;
        } else if (c == u',') {
            // The exchange leaves an empty field behind, so two commas in a row give an empty
            // field instead of losing a column.
            fields.append(std::exchange(field, QString()));
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            fields.append(std::exchange(field, QString()));
            records.append(std::exchange(fields, QStringList()));
            ++i;
        } else {
            // A lone CR or LF outside quotes also ends up here as text, since only the pair ends a
            // record.
            field += c;
        }
    }
    // Takes a last record that has no CR LF after it. Text ending in CR LF leaves both empty, so
    // no blank record is added and the row counts stay exact.
    if (!field.isEmpty() || !fields.isEmpty())
        records.append(fields << field);
    return records;
}

// A period selection as a test row holds it.
struct Selection {
    // The two dates are read for a custom period only; the other rows leave them null.
    ReportPeriod period = ReportPeriod::allTime;
    QDate first;
    QDate last;

    PeriodSelection make() const
    {
        return period == ReportPeriod::custom ? PeriodSelection::custom(first, last) : PeriodSelection(period);
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot with a partner of the same name plus _data runs
// once for each row that partner adds, and QFETCH picks the columns by name.
class TestCsvExport : public QObject {
    Q_OBJECT

private slots:
    void cellGuardsAndQuotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("plain") << "Swiggy"
                               << "Swiggy";
        // A cell that starts with one of these gets an apostrophe in front: =1+2 becomes '=1+2. It
        // stays unquoted, since it has no comma, quote or line break.
        for (const char *guard : {"=", "+", "-", "@", "\t"})
            QTest::newRow(qPrintable(QStringLiteral("%1 first").arg(QLatin1String(guard))))
                << QLatin1String(guard) + QStringLiteral("1+2") << QStringLiteral("'") + QLatin1String(guard) + "1+2";
        QTest::newRow("guards elsewhere") << "a=b+c-d@e\tf"
                                          << "a=b+c-d@e\tf";
        // Both rules at once: the apostrophe goes in first and the quotes around the result, so it
        // stands inside them.
        QTest::newRow("formula with a comma") << "=SUM(A1,B1)"
                                              << "\"'=SUM(A1,B1)\"";
        // CR counts twice, as a guarded first character and as a line break that needs quotes.
        // This is why it has its own row and is not in the loop above.
        QTest::newRow("CR first") << "\rx"
                                  << "\"'\rx\"";
        QTest::newRow("quote") << "say \"hi\""
                               << "\"say \"\"hi\"\"\"";
        QTest::newRow("comma and quote") << "Broker, \"Zen\""
                                         << "\"Broker, \"\"Zen\"\"\"";
        QTest::newRow("line break") << "one\ntwo"
                                    << "\"one\ntwo\"";
        QTest::newRow("CR inside") << "one\rtwo"
                                   << "\"one\rtwo\"";
        // An apostrophe that was typed is not a guard character, so it is neither doubled nor
        // quoted.
        QTest::newRow("apostrophe first") << "'quoted"
                                          << "'quoted";
    }
    void cellGuardsAndQuotes()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(_cell(text), cell);
    }

    void plainAmounts_data()
    {
        QTest::addColumn<qint64>("amountMinor");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("text");
        // Amounts are in minor units and the flag adds the sign: 25050 with two decimals and the
        // flag set gives -250.50. JPY has no decimals, so its 1500 stays 1500.
        QTest::newRow("INR expense") << qint64(25050) << "INR" << true << "-250.50";
        QTest::newRow("USD income of cents") << qint64(5) << "USD" << false << "0.05";
        QTest::newRow("EUR") << qint64(123456789) << "EUR" << false << "1234567.89";
        QTest::newRow("GBP expense") << qint64(100) << "GBP" << true << "-1.00";
        QTest::newRow("JPY refund") << qint64(1500) << "JPY" << false << "1500";
        QTest::newRow("JPY expense") << qint64(1500) << "JPY" << true << "-1500";
        QTest::newRow("zero") << qint64(0) << "INR" << false << "0.00";
        // The sign follows the flag and not the value, so even a zero expense carries it.
        QTest::newRow("zero expense") << qint64(0) << "JPY" << true << "-0";
        QTest::newRow("the money cap") << qint64(99999999999900) << "USD" << true << "-999999999999.00";
        // Without the flag, an amount that is itself negative keeps its own sign.
        QTest::newRow("stored negative") << qint64(-250) << "INR" << false << "-2.50";
        // The magnitude of this value, 9223372036854775808, is one more than qint64 can hold, so
        // the digits cannot be had by negating it as a qint64.
        QTest::newRow("lowest int64") << std::numeric_limits<qint64>::min() << "INR" << false
                                      << "-92233720368547758.08";
    }
    void plainAmounts()
    {
        QFETCH(qint64, amountMinor);
        QFETCH(QString, currency);
        QFETCH(bool, negative);
        QFETCH(QString, text);
        QCOMPARE(_plain(amountMinor, currency, negative), text);
    }

    void plainRefusesAnUnknownCurrency()
    {
        // Amount and sign are ordinary, so it is the currency code alone that makes the call
        // throw.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, _plain(100, QStringLiteral("CHF"), false));
    }

    // Local times, every type and counting, each guarded and quoted field,
    // a deleted record left out, a wallet missing from the names.
    void aSmallLedgerGivesTheExpectedFile()
    {
        // The records are out of order on purpose of the check: the file has them by time, as d,
        // a, b, c, f. The deleted e is dropped.
        const QList<Transaction> ledger {
            record("c", TransactionType::refund, 1500, "JPY", "shopping", QStringLiteral("-Store"),
                "2025-03-08T00:00:00Z", QStringLiteral("line one\nline two")),
            record("f", TransactionType::expense, 99, "EUR", "retired_unknown", QStringLiteral("Cafe"),
                "2025-03-09T06:30:00Z", QString(), "w2"),
            record(
                "a", TransactionType::expense, 25050, "INR", "food", QStringLiteral("Swiggy"), "2025-03-07T03:35:00Z"),
            record("e", TransactionType::expense, 700, "INR", "food", QStringLiteral("Gone"), "2025-03-07T04:00:00Z",
                QString(), "w1", true),
            record("b", TransactionType::income, 5, "USD", "investments", QStringLiteral("Broker, \"Zen\""),
                "2025-03-07T13:00:00Z", QStringLiteral("=SUM(A1,B1)")),
            record("d", TransactionType::expense, 100000, "INR", "investments", QStringLiteral("@home"),
                "2025-03-06T20:00:00Z"),
        };
        // The names hold w1 only, and its comma forces quotes in the wallet column. Record f
        // belongs to w2, so its wallet cell comes out empty.
        const QString csv = buildTransactionsCsv(ledger, {{QStringLiteral("w1"), QStringLiteral("Personal, main")}});

        // Opened without text mode, so line ends are compared as they are stored. The file must
        // keep CR LF between records and the bare LF inside the note.
        QFile expected(QFINDTESTDATA("data/small-ledger.csv"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(csv.toUtf8(), expected.readAll());

        const QList<QStringList> rows = readCsv(csv);
        // The header and the five live records. Ten fields in each row show that no comma or line
        // break inside a cell has split it.
        QCOMPARE(rows.size(), 6);
        for (const QStringList &row : rows)
            QCOMPARE(row.size(), 10);
        // Row 0 is the header, so row 3 is record b, the third by time.
        QCOMPARE(rows.at(3).at(5), QStringLiteral("Broker, \"Zen\""));
        // The apostrophe is part of the cell's text and not CSV syntax, so it is still there after
        // reading, while the quotes are gone.
        QCOMPARE(rows.at(3).at(8), QStringLiteral("'=SUM(A1,B1)"));
        QCOMPARE(rows.at(4).at(8), QStringLiteral("line one\nline two"));
        QCOMPARE(rows.at(5).at(9), QString());
    }

    void oneTransactionIsAHeaderAndARow()
    {
        const QString csv = buildTransactionsCsv(
            {record("a", TransactionType::income, 5, "USD", "salary", QStringLiteral("Acme"), "2025-03-07T13:00:00Z")},
            {});
        // With no wallet names and no note, the row ends in two empty cells. The text starts
        // straight with the header, without a byte order mark.
        QCOMPARE(csv,
            QStringLiteral("Date,Time,Type,Counted as,Category,Payee,Amount,Currency,Note,Wallet\r\n"
                           "2025-03-07,08:00,Income,Income,Salary,Acme,0.05,USD,,\r\n"));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("walletName");
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("name");
        const QString march15 = QStringLiteral("2025-03-15T12:00:00");
        const auto period = [](ReportPeriod p) { return Selection {p, {}, {}}; };
        const auto days = [](int m1, int d1, int m2, int d2) {
            return Selection {ReportPeriod::custom, QDate(2025, m1, d1), QDate(2025, m2, d2)};
        };
        // A range that is exactly one calendar month is named by year and month, all time by the
        // word all, and other ranges by their first and last day, both included.
        QTest::newRow("this month") << "Personal" << period(ReportPeriod::thisMonth) << march15 << "csv"
                                    << "tallyn-personal-2025-03.csv";
        QTest::newRow("last month") << "Personal" << period(ReportPeriod::previousMonth) << march15 << "csv"
                                    << "tallyn-personal-2025-02.csv";
        QTest::newRow("last month in January")
            << "Personal" << period(ReportPeriod::previousMonth) << "2025-01-10T12:00:00"
            << "csv"
            << "tallyn-personal-2024-12.csv";
        QTest::newRow("this year") << "Personal" << period(ReportPeriod::thisYear) << march15 << "pdf"
                                   << "tallyn-personal-2025-01-01-to-2025-12-31.pdf";
        // The current month counts as one of the three and runs to its end, so 15 March gives 1
        // January to 31 March.
        QTest::newRow("last 3 months") << "Personal" << period(ReportPeriod::last3Months) << march15 << "pdf"
                                       << "tallyn-personal-2025-01-01-to-2025-03-31.pdf";
        QTest::newRow("all time") << "Personal" << period(ReportPeriod::allTime) << march15 << "csv"
                                  << "tallyn-personal-all.csv";
        QTest::newRow("today") << "Personal" << period(ReportPeriod::today) << "2025-03-07T12:00:00"
                               << "pdf"
                               << "tallyn-personal-2025-03-07-to-2025-03-07.pdf";
        // Where clocks go forward on 9 March that day has 23 hours. Taking 24 hours off the
        // following midnight would land on 8 March, so the last day must be found by date.
        QTest::newRow("today, daylight saving begins")
            << "Personal" << period(ReportPeriod::today) << "2025-03-09T12:00:00"
            << "pdf"
            << "tallyn-personal-2025-03-09-to-2025-03-09.pdf";
        // The name depends on the days covered, not on how they were chosen: a custom 1 to 31
        // March is named like this month.
        QTest::newRow("custom whole month") << "Personal" << days(3, 1, 3, 31) << march15 << "csv"
                                            << "tallyn-personal-2025-03.csv";
        QTest::newRow("custom from the 2nd") << "Personal" << days(3, 2, 3, 31) << march15 << "csv"
                                             << "tallyn-personal-2025-03-02-to-2025-03-31.csv";
        QTest::newRow("custom ending as daylight saving begins") << "Personal" << days(3, 1, 3, 9) << march15 << "csv"
                                                                 << "tallyn-personal-2025-03-01-to-2025-03-09.csv";
        QTest::newRow("custom two months") << "Personal" << days(1, 1, 2, 28) << march15 << "csv"
                                           << "tallyn-personal-2025-01-01-to-2025-02-28.csv";
        // Letters go to lower case, a run of other characters becomes one hyphen, and none is left
        // at either end: "Travel & Fun!" gives travel-fun.
        QTest::newRow("slug of words and symbols")
            << "Travel & Fun!" << period(ReportPeriod::allTime) << march15 << "csv"
            << "tallyn-travel-fun-all.csv";
        QTest::newRow("slug beyond ASCII") << "Café" << period(ReportPeriod::allTime) << march15 << "csv"
                                           << "tallyn-caf-all.csv";
        QTest::newRow("slug of digits") << "  Card 2 " << period(ReportPeriod::allTime) << march15 << "csv"
                                        << "tallyn-card-2-all.csv";
        // Nothing usable is left of such a name, so the word wallet stands in and the file name
        // has no empty part.
        QTest::newRow("symbols only") << "$$$" << period(ReportPeriod::allTime) << march15 << "csv"
                                      << "tallyn-wallet-all.csv";
        QTest::newRow("hyphens only") << "---" << period(ReportPeriod::allTime) << march15 << "csv"
                                      << "tallyn-wallet-all.csv";
        QTest::newRow("no name") << "" << period(ReportPeriod::allTime) << march15 << "csv"
                                 << "tallyn-wallet-all.csv";
    }
    void fileNames()
    {
        QFETCH(QString, walletName);
        QFETCH(Selection, selection);
        QFETCH(QString, now);
        QFETCH(QString, extension);
        QFETCH(QString, name);
        // The text has no offset, so it is read as local time. A mistyped row would give an
        // invalid date, which the next check stops.
        const QDateTime localNow = QDateTime::fromString(now, Qt::ISODate);
        QVERIFY(localNow.isValid());
        QCOMPARE(exportFileName(walletName, selection.make(), localNow, extension), name);
    }

    // The count is of the active wallet's live records in the range, in any currency.
    void countsEveryCurrencyOfTheActiveWallet()
    {
        StoreFixture fixture;
        // The times are at noon UTC and at least a day from the month's edges, so the counts are
        // the same in any time zone.
        fixture.store({wallet("w1", "Personal"), wallet("w2", "Travel", "USD", 1)},
            {transaction("in range", "w1", 100, "2025-03-02T12:00:00Z"),
                transaction(
                    "other currency", "w1", 100, "2025-03-03T12:00:00Z", at("2025-01-01T00:00:00Z"), false, "USD"),
                transaction("deleted", "w1", 100, "2025-03-04T12:00:00Z", at("2025-01-01T00:00:00Z"), true),
                transaction("last month", "w1", 100, "2025-02-27T12:00:00Z"),
                transaction("other wallet", "w2", 100, "2025-03-05T12:00:00Z")});
        FinanceStore &store = fixture.load();
        store.setActiveWallet(QStringLiteral("w1"));
        const QDateTime now = QDateTime::fromString(QStringLiteral("2025-03-15T12:00:00"), Qt::ISODate);
        // This month counts "in range" and "other currency"; all time adds "last month". The
        // deleted record and the one of w2 are in neither, and 15 March itself has none.
        QCOMPARE(_count(store, PeriodSelection(ReportPeriod::thisMonth), now), 2);
        QCOMPARE(_count(store, PeriodSelection(ReportPeriod::allTime), now), 3);
        QCOMPARE(_count(store, PeriodSelection(ReportPeriod::today), now), 0);
    }
};

// These tests need no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestCsvExport)
#include "test_csv_export.moc"
