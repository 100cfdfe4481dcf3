#include "app_runs.h"

#include <QProcess>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace tallyn;

// The money screens end to end, run after run over one home as a user would
// live them: an expense typed in, deleted and brought back; a bank message
// handed to the running program by a second launch with a tallyn:// link,
// and another pasted into the review sheet opened from the add menu; the
// reports' sections; a category budget; wallets renamed, added and
// switched; savings goals set up from Home's goals card, then money added
// and taken out, a goal edited, and one deleted and brought back in a later
// run. Screenshots of each step go to TALLYN_E2E_SCREENSHOTS.
class TestE2eMoney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void addDeleteAndUndoAnExpense();
    void aLinkFromASecondLaunchOpensTheMessageRead();
    void visitEveryReportsSection();
    void setACategoryBudget();
    void renameAddAndSwitchWallets();
    void setUpGoalsFromHome();
    void moveMoneyEditAndDeleteGoals();
    void cleanupTestCase() { m_runs.stop(); }

private:
    // The steps the runs of that scenario reached, in order.
    QStringList stepsOf(const QString &scenario) const;

    test::AppRuns m_runs;
};

QStringList TestE2eMoney::stepsOf(const QString &scenario) const
{
    QStringList steps;
    for (const QString &step : m_runs.steps()) {
        if (step.startsWith(scenario + u' '))
            steps.append(step.mid(scenario.size() + 1));
    }
    return steps;
}

void TestE2eMoney::initTestCase()
{
    QVERIFY2(m_runs.start(), qPrintable(m_runs.errorString()));
    QVERIFY(m_runs.signUpThroughTheApi(
        QStringLiteral("money@example.com"), QStringLiteral("Ria"), QStringLiteral("correct horse")));
}

void TestE2eMoney::addDeleteAndUndoAnExpense()
{
    QCOMPARE(m_runs.run(QStringLiteral("add-delete-undo")), 0);
    QCOMPARE(stepsOf(QStringLiteral("add-delete-undo")),
        (QStringList {QStringLiteral("added"), QStringLiteral("deleted"), QStringLiteral("undone")}));
}

void TestE2eMoney::aLinkFromASecondLaunchOpensTheMessageRead()
{
    const QString link = QStringLiteral("tallyn://add?text=")
        + QString::fromLatin1(
            QUrl::toPercentEncoding(QStringLiteral("Rs.450.00 debited from A/c XX1234 to Swiggy on 12-10-25")));

    // The second launch is the program itself, as the desktop starts it for
    // a link: it hands the link to the running program and ends.
    std::unique_ptr<QProcess> secondLaunch;
    const int status = m_runs.run(QStringLiteral("message-link"), [&](const QByteArray &step) {
        if (step != "waiting-for-link")
            return;
        secondLaunch = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALLYN_SERVER_URL"), m_runs.serverUrl());
        secondLaunch->setProcessEnvironment(environment);
        secondLaunch->setProcessChannelMode(QProcess::ForwardedChannels);
        secondLaunch->start(QStringLiteral(TALLYN_PROGRAM), {link});
    });
    QCOMPARE(status, 0);
    QVERIFY(secondLaunch);
    QVERIFY(secondLaunch->state() == QProcess::NotRunning || secondLaunch->waitForFinished(10000));
    QCOMPARE(secondLaunch->exitStatus(), QProcess::NormalExit);
    QCOMPARE(secondLaunch->exitCode(), 0);
    QCOMPARE(stepsOf(QStringLiteral("message-link")),
        (QStringList {QStringLiteral("waiting-for-link"), QStringLiteral("read"), QStringLiteral("added"),
            QStringLiteral("pasted"), QStringLiteral("long text")}));
}

void TestE2eMoney::visitEveryReportsSection()
{
    QCOMPARE(m_runs.run(QStringLiteral("report-sections")), 0);
    QCOMPARE(stepsOf(QStringLiteral("report-sections")),
        (QStringList {QStringLiteral("overview"), QStringLiteral("categories"), QStringLiteral("trends"),
            QStringLiteral("investments"), QStringLiteral("overview"), QStringLiteral("this-year"),
            QStringLiteral("pdf")}));
}

void TestE2eMoney::setACategoryBudget()
{
    QCOMPARE(m_runs.run(QStringLiteral("category-budget")), 0);
    QCOMPARE(stepsOf(QStringLiteral("category-budget")), QStringList {QStringLiteral("budget")});
}

void TestE2eMoney::renameAddAndSwitchWallets()
{
    QCOMPARE(m_runs.run(QStringLiteral("wallets-switch")), 0);
    QCOMPARE(stepsOf(QStringLiteral("wallets-switch")),
        (QStringList {QStringLiteral("renamed"), QStringLiteral("switched")}));
}

void TestE2eMoney::setUpGoalsFromHome()
{
    QCOMPARE(m_runs.run(QStringLiteral("new-goals")), 0);
    QCOMPARE(stepsOf(QStringLiteral("new-goals")),
        (QStringList {QStringLiteral("invited"), QStringLiteral("form"), QStringLiteral("dated"),
            QStringLiteral("created"), QStringLiteral("page")}));
}

void TestE2eMoney::moveMoneyEditAndDeleteGoals()
{
    QCOMPARE(m_runs.run(QStringLiteral("goal-money")), 0);
    QCOMPARE(stepsOf(QStringLiteral("goal-money")),
        (QStringList {QStringLiteral("added"), QStringLiteral("reached"), QStringLiteral("took-out"),
            QStringLiteral("edited"), QStringLiteral("deleted"), QStringLiteral("undone"), QStringLiteral("home")}));
}

QTEST_GUILESS_MAIN(TestE2eMoney)
#include "test_e2e_money.moc"
