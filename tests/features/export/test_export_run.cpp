/*
 * Runs whole exports against a test context and checks what the user would see: the request to the
 * save panel, the toast and the file on disk. Each test builds its own Screen, scripts the panel's
 * answer and then either waits for the run to end or, to look at it halfway, leaves the panel
 * unanswered and answers it later. The answer has to be set before run(), because the panel is
 * asked during it. An unanswered panel keeps the run open.
 */
#include "features/export/export_progress.h"
#include "features/export/export_run.h"
#include "support/await_task.h"
#include "support/context_rig.h"

#include "ui/widgets/toast.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

// The export run over a test run context: the screen is an item of a window
// that holds the context, the save panel is scripted, the files are real.
class TestExportRun : public QObject {
    Q_OBJECT

    struct Screen {
        // Members are destroyed in reverse order, so the rig goes after the item, which holds a
        // bare pointer to the rig's context.
        ContextRig rig;
        QQuickWindow window;
        // Needs the window built first for its content item. Declared after it, the item is also
        // destroyed first and leaves its parent before the window goes.
        QQuickItem item {window.contentItem()};
        QTemporaryDir folder;

        Screen()
        {
            // The property is found by its name at run time, so a misspelt name would compile. The
            // variant is made to hold a plain QObject pointer.
            item.setProperty("appContext", QVariant::fromValue<QObject *>(&rig.context()));
            FinanceStore &store = *rig.program->store;
            const Wallet wallet = store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"));
            store.setActiveWallet(wallet.id());
            // The day serves as both id and date: t3 is 250.50 INR and t5 is 15.00 USD. Both fall
            // in this month only while the rig's clock stands in March 2025.
            for (const auto &[day, amount, currency] : {std::tuple {3, 25050, "INR"}, {5, 1500, "USD"}})
                store.addTransaction(Transaction(QStringLiteral("t%1").arg(day), wallet.id(), TransactionType::expense,
                    amount, QString::fromLatin1(currency), QStringLiteral("food"), QStringLiteral("Cafe"),
                    Instant::fromDateTime(QDateTime(QDate(2025, 3, day), QTime(9, 5)))));
        }

        ToastController &toasts() { return *ToastUtil::hostOf(&item); }
        QString path(const char *name) const { return folder.filePath(QLatin1String(name)); }
        void answer(FileSelector::Answer::Kind kind, const QString &path = {})
        {
            rig.fileSelector.setAnswer(FileSelector::Answer {kind, path});
        }
        void run(ExportFormat format, ReportPeriod period = ReportPeriod::thisMonth)
        {
            // Returns once the export has ended, so tests can check file and toast right after it.
            // It cannot be used where the panel is to stay unanswered.
            await(exportTransactions(&item, format, PeriodSelection(period), rig.program->store.get()));
        }
    };

    // A file that cannot be opened reads as empty, so a check that something is absent proves
    // little without one that something is present.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void aSpreadsheetIsSavedWhereTheUserChose()
    {
        Screen screen;
        screen.answer(FileSelector::Answer::Kind::chosen, screen.path("march.csv"));
        screen.run(ExportFormat::csv);

        const ScriptedFileSelector::Request request = screen.rig.fileSelector.requests().constLast();
        QVERIFY(request.save);
        QCOMPARE(request.suggestedName, QStringLiteral("tallyn-personal-2025-03.csv"));
        QCOMPARE(request.type.label, QStringLiteral("CSV"));
        QCOMPARE(request.type.extensions, QStringList {QStringLiteral("csv")});
        const QByteArray file = read(screen.path("march.csv"));
        // The literal is split after the byte order mark because D and a are hex digits: in one
        // piece, the escape would run on into Date.
        QVERIFY(file.startsWith("\xEF\xBB\xBF"
                                "Date,Time,Type,Counted as,"));
        // The header and the two transactions, each ended by CR LF.
        QCOMPARE(file.count("\r\n"), 3);
        QVERIFY(file.contains(",-15.00,USD,"));
        QCOMPARE(screen.toasts().message(), QStringLiteral("Saved 2 transactions"));
        QCOMPARE(screen.toasts().kind(), ToastKind::success);
    }

    void aReportIsSaved()
    {
        Screen screen;
        screen.answer(FileSelector::Answer::Kind::chosen, screen.path("march.pdf"));
        screen.run(ExportFormat::pdf);
        QCOMPARE(screen.rig.fileSelector.requests().constLast().suggestedName,
            QStringLiteral("tallyn-personal-2025-03.pdf"));
        QVERIFY(read(screen.path("march.pdf")).startsWith("%PDF-"));
        QCOMPARE(screen.toasts().message(), QStringLiteral("Report saved"));
    }

    void aPeriodWithoutTransactionsOpensNoPanel()
    {
        Screen screen;
        // February has no transactions. No answer is scripted either, so a panel opened by mistake
        // would not be answered here.
        screen.run(ExportFormat::csv, ReportPeriod::previousMonth);
        QVERIFY(screen.rig.fileSelector.requests().isEmpty());
        QCOMPARE(screen.toasts().message(), QStringLiteral("No transactions in last month to export."));
        QCOMPARE(screen.toasts().kind(), ToastKind::info);
    }

    void aCancelledPanelEndsInSilence()
    {
        Screen screen;
        screen.answer(FileSelector::Answer::Kind::cancelled);
        screen.run(ExportFormat::csv);
        // Shows that the run did reach the panel, so the missing toast comes from the cancelling
        // and not from an early end.
        QCOMPARE(screen.rig.fileSelector.requests().size(), 1);
        QVERIFY(!screen.toasts().isShown());
    }

    // A path below a plain file cannot be written, even as root; the file
    // that was chosen before stays whole.
    void aFailedWriteSaysSoAndKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("panelFails");
        QTest::newRow("write fails") << false;
        QTest::newRow("panel fails") << true;
    }
    void aFailedWriteSaysSoAndKeepsTheOldFile()
    {
        QFETCH(bool, panelFails);
        Screen screen;
        QFile plain(screen.path("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("kept") == 4);
        // Closing writes the buffered bytes out, so the file is complete on disk before the run
        // starts.
        plain.close();
        if (panelFails)
            screen.answer(FileSelector::Answer::Kind::failed);
        else
            screen.answer(FileSelector::Answer::Kind::chosen, screen.path("plain") + QStringLiteral("/march.csv"));
        screen.run(ExportFormat::csv);
        QCOMPARE(screen.toasts().message(), QStringLiteral("Could not export the file."));
        QCOMPARE(screen.toasts().kind(), ToastKind::error);
        QCOMPARE(read(screen.path("plain")), QByteArray("kept"));
    }

    // Once a run has taken 400 ms the window shows it as busy, until it ends
    // (here the save panel holds its answer).
    void aLongRunShowsAsBusyUntilItEnds()
    {
        Screen screen;
        ExportProgress *progress = ExportUtil::progressOf(&screen.item);
        QVERIFY(progress);
        bool ended = false;
        // The lambda takes references as parameters instead of capturing: captures live in the
        // temporary lambda object, which is gone after this statement, while parameters are kept
        // in the coroutine's frame. Screen and ended must outlive the run, which the wait for
        // ended below sees to.
        [](Screen &screen, bool &ended) -> QCoro::Task<> {
            co_await exportTransactions(&screen.item, ExportFormat::csv, PeriodSelection(ReportPeriod::thisMonth),
                screen.rig.program->store.get());
            ended = true;
        }(screen, ended);
        QTRY_COMPARE(screen.rig.fileSelector.held(), 1);
        // The progress is already full while the panel waits, so waiting for the user is not part
        // of it.
        QCOMPARE(progress->progress(), 1.0);
        QTRY_VERIFY(progress->isBusy());
        QVERIFY(screen.rig.fileSelector.answer(FileSelector::Answer {FileSelector::Answer::Kind::cancelled, {}}));
        QTRY_VERIFY(ended);
        // Checked without waiting: the busy state must be over by the time the awaiting caller
        // goes on.
        QVERIFY(!progress->isBusy());
    }

    // A second press on the report button while the first export is still
    // being made or waits on its panel starts nothing more: one panel, one file.
    void aSecondPressWhileExportingStartsNothing()
    {
        Screen screen;
        ExportProgress *progress = ExportUtil::progressOf(&screen.item);
        const PeriodValue thisMonth(PeriodSelection(ReportPeriod::thisMonth));
        ExportUtil::exportPdf(&screen.item, thisMonth);
        // No events are handled between these two calls, so the second comes before the first run
        // has its panel. The third call below comes while the panel is open.
        ExportUtil::exportPdf(&screen.item, thisMonth);
        QTRY_COMPARE(screen.rig.fileSelector.held(), 1);
        ExportUtil::exportPdf(&screen.item, thisMonth);
        QVERIFY(screen.rig.fileSelector.answer(FileSelector::Answer {FileSelector::Answer::Kind::cancelled, {}}));
        QTRY_VERIFY(!progress->isRunning());
        // That something does not happen cannot be polled for, so this gives a wrongly started run
        // time to ask for its panel.
        QTest::qWait(200);
        QCOMPARE(screen.rig.fileSelector.requests().size(), 1);
        QCOMPARE(screen.rig.fileSelector.held(), 0);

        // Once that run has ended, a press exports again.
        ExportUtil::exportPdf(&screen.item, thisMonth);
        QTRY_COMPARE(screen.rig.fileSelector.requests().size(), 2);
        QVERIFY(screen.rig.fileSelector.answer(FileSelector::Answer {FileSelector::Answer::Kind::cancelled, {}}));
        // The run has to end before the test returns, as it still uses the screen.
        QTRY_VERIFY(!progress->isRunning());
    }

    // A transaction in a currency the app does not know cannot be written:
    // the run says so and opens no panel.
    void anUnknownCurrencyFailsTheExport()
    {
        Screen screen;
        FinanceStore &store = *screen.rig.program->store;
        store.addTransaction(Transaction(QStringLiteral("t9"), store.activeWalletId(), TransactionType::expense, 700,
            QStringLiteral("XYZ"), QStringLiteral("food"), QStringLiteral("Cafe"),
            Instant::fromDateTime(QDateTime(QDate(2025, 3, 6), QTime(9, 5)))));
        // An answer is set although no panel should open: a run that asked anyway would then write
        // march.csv, and the checks below would notice.
        screen.answer(FileSelector::Answer::Kind::chosen, screen.path("march.csv"));
        screen.run(ExportFormat::csv);
        QVERIFY(screen.rig.fileSelector.requests().isEmpty());
        QVERIFY(!QFile::exists(screen.path("march.csv")));
        QCOMPARE(screen.toasts().message(), QStringLiteral("Could not export the file."));
        QCOMPARE(screen.toasts().kind(), ToastKind::error);
    }

    void aReplacedFileIsWrittenWhole()
    {
        Screen screen;
        QFile old(screen.path("march.csv"));
        // Far longer than the new CSV, so any old bytes left after its end would show up as #.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(QByteArray(100000, '#')) == 100000);
        old.close();
        screen.answer(FileSelector::Answer::Kind::chosen, screen.path("march.csv"));
        screen.run(ExportFormat::csv);
        QVERIFY(!read(screen.path("march.csv")).contains('#'));
        // A missing file would pass the check above, so this one makes sure the new content is
        // there.
        QVERIFY(read(screen.path("march.csv"))
                    .startsWith("\xEF\xBB\xBF"
                                "Date,"));
    }
};

// The screen has a QQuickWindow, which needs a GUI application.
QTEST_MAIN(TestExportRun)
#include "test_export_run.moc"
