#include "app_runs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace tallyn;

// The account end to end, run after run over one home as one user lives it:
// an account registered through the server's interface, signed in at the
// first start, exports the month's transactions as a CSV file through the
// save panel, renames itself and signs out in the settings; the next start
// is signed out: a wrong password, the right one, and a reset of the
// forgotten password with the code the development server echoes.
// Screenshots of each step go to the folder
// TALLYN_E2E_SCREENSHOTS.
class TestE2eAccount : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsTheMonthAsCsv();
    void renamesAndSignsOut();
    void signsInAndResetsThePassword();
    void cleanupTestCase() { m_runs.stop(); }

private:
    test::AppRuns m_runs;
    // Where the save panel opens: the documents folder of the test's home.
    QDir m_documents;
    // The folder in it that the export goes into, with a file of its own.
    QDir m_taxes;
};

void TestE2eAccount::initTestCase()
{
    QVERIFY2(m_runs.start(), qPrintable(m_runs.errorString()));
    const QString home = qEnvironmentVariable("TALLYN_TEST_HOME");
    QVERIFY(!home.isEmpty());
    m_documents.setPath(home + QStringLiteral("/Documents"));
    QVERIFY(QDir().mkpath(m_documents.path()));
    m_taxes.setPath(m_documents.filePath(QStringLiteral("Taxes 2025")));
    QVERIFY(QDir().mkpath(m_taxes.path()));
    QFile earlier(m_taxes.filePath(QStringLiteral("2024.csv")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    QVERIFY(m_runs.signUpThroughTheApi(
        QStringLiteral("asha@example.com"), QStringLiteral("Asha"), QStringLiteral("first password")));
}

void TestE2eAccount::exportsTheMonthAsCsv()
{
    const QDate firstDay = QDate::currentDate();
    QCOMPARE(m_runs.run(QStringLiteral("export-csv")), 0);
    const QDate lastDay = QDate::currentDate();
    QCOMPARE(m_runs.steps().last(), QStringLiteral("export-csv saved"));

    // The name typed in the folder chosen, with the type's extension.
    QCOMPARE(m_documents.entryList(QDir::Files), QStringList());
    const QStringList files = m_taxes.entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList({QStringLiteral("2024.csv"), QStringLiteral("खर्च مطعم 🍕.csv")}));
    QFile file(m_taxes.filePath(files.last()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.takeFirst(), QStringLiteral("Date,Time,Type,Counted as,Category,Payee,Amount,Currency,Note,Wallet"));
    // The two expenses, oldest first.
    const QList<QStringList> expected {
        {QStringLiteral("Corner cafe"), QStringLiteral("-250.00")},
        {QStringLiteral("Book shop"), QStringLiteral("-120.50")},
    };
    for (qsizetype row = 0; row < lines.size(); ++row) {
        const QStringList cells = lines[row].split(u',');
        QCOMPARE(cells.size(), 10);
        const QDate date = QDate::fromString(cells[0], Qt::ISODate);
        QVERIFY2(date >= firstDay && date <= lastDay, qPrintable(cells[0]));
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(cells[1]).hasMatch(), qPrintable(cells[1]));
        QCOMPARE(cells[2], QStringLiteral("Expense"));
        QCOMPARE(cells[3], QStringLiteral("Spending"));
        QVERIFY(!cells[4].isEmpty());
        QCOMPARE(cells[5], expected[row][0]);
        QCOMPARE(cells[6], expected[row][1]);
        QCOMPARE(cells[7], QStringLiteral("INR"));
        QCOMPARE(cells[8], QString());
        QCOMPARE(cells[9], QStringLiteral("Personal"));
    }
}

void TestE2eAccount::renamesAndSignsOut()
{
    QCOMPARE(m_runs.run(QStringLiteral("rename-and-sign-out")), 0);
    QCOMPARE(m_runs.steps().last(), QStringLiteral("rename-and-sign-out signed-out"));
}

void TestE2eAccount::signsInAndResetsThePassword()
{
    QCOMPARE(m_runs.run(QStringLiteral("sign-in-and-reset")), 0);
    QCOMPARE(m_runs.steps().filter(QStringLiteral("sign-in-and-reset ")),
        (QStringList {QStringLiteral("sign-in-and-reset sign-in"), QStringLiteral("sign-in-and-reset wrong-password"),
            QStringLiteral("sign-in-and-reset signed-in"), QStringLiteral("sign-in-and-reset reset-code"),
            QStringLiteral("sign-in-and-reset reset"), QStringLiteral("sign-in-and-reset signed-in-again"),
            QStringLiteral("sign-in-and-reset ledger")}));
}

QTEST_GUILESS_MAIN(TestE2eAccount)
#include "test_e2e_account.moc"
