/*
 * Checks that FilePanels hands requests to a file selector and its answers back unchanged, and
 * that it reports a panel as open for exactly as long as one waits. The scripted selector records
 * each request and answers when told to, or at once if an answer was set beforehand. Most tests
 * start a panel through collect(), which leaves the answer in an optional, so the state during the
 * wait can be looked at before the selector answers.
 */
#include "support/await_task.h"
#include "support/scripted_file_selector.h"
#include "ui/navigation/file_panels.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <optional>

using namespace tallyn;

namespace {

using Kind = FileSelector::Answer::Kind;

const FileSelector::FileType pdf {QStringLiteral("PDF"), {QStringLiteral("pdf")}};

// Opens a panel without waiting for it; its answer lands in `answer`.
QCoro::Task<> collect(QCoro::Task<FileSelector::Answer> panel, std::optional<FileSelector::Answer> *answer)
{
    *answer = co_await std::move(panel);
}

} // namespace

class TestFilePanels : public QObject {
    Q_OBJECT

private slots:
    void answersComeThroughUnchanged_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        // Two panels with three kinds of answer make six rows, named like "save, failed". Only the
        // chosen rows carry a path.
        for (const bool save : {false, true}) {
            const char *panel = save ? "save" : "open";
            QTest::addRow("%s, chosen", panel) << save << int(Kind::chosen) << QStringLiteral("/home/a/report.pdf");
            QTest::addRow("%s, cancelled", panel) << save << int(Kind::cancelled) << QString();
            QTest::addRow("%s, failed", panel) << save << int(Kind::failed) << QString();
        }
    }
    void answersComeThroughUnchanged()
    {
        QFETCH(bool, save);
        QFETCH(int, kind);
        QFETCH(QString, path);
        test::ScriptedFileSelector selector;
        FilePanels panels(selector);
        QSignalSpy openChanges(&panels, &FilePanels::panelOpenChanged);

        std::optional<FileSelector::Answer> answer;
        if (save)
            collect(panels.saveFile(QStringLiteral("tallyn-personal-2025-03.pdf"), pdf), &answer);
        else
            collect(panels.openFile(pdf, QStringLiteral("/home/a/Pictures")), &answer);
        // collect() has run up to the wait for the selector, so the panel counts as open while the
        // answer is still empty.
        QVERIFY(!answer);
        QVERIFY(panels.isPanelOpen());
        QCOMPARE(openChanges.count(), 1);

        QCOMPARE(selector.requests().size(), 1);
        const test::ScriptedFileSelector::Request request = selector.requests().first();
        QCOMPARE(request.save, save);
        // A save panel passes on a name and no folder, an open panel a folder and no name. The
        // field that does not apply must stay empty.
        QCOMPARE(request.suggestedName, save ? QStringLiteral("tallyn-personal-2025-03.pdf") : QString());
        QCOMPARE(request.folder, save ? QString() : QStringLiteral("/home/a/Pictures"));
        QCOMPARE(request.type.label, pdf.label);
        QCOMPARE(request.type.extensions, pdf.extensions);

        QVERIFY(selector.answer({Kind(kind), path}));
        QTRY_VERIFY(answer);
        QCOMPARE(int(answer->kind), kind);
        QCOMPARE(answer->path, path);
        QVERIFY(!panels.isPanelOpen());
        // The second change is the closing; more would mean that the state flickered.
        QCOMPARE(openChanges.count(), 2);
    }

    void anAnswerGivenAtOnceArrives()
    {
        test::ScriptedFileSelector selector;
        // Set before the panel opens, so the answer is there without a call to answer().
        selector.setAnswer(FileSelector::Answer {Kind::chosen, QStringLiteral("/tmp/a.pdf")});
        FilePanels panels(selector);
        QSignalSpy openChanges(&panels, &FilePanels::panelOpenChanged);
        const FileSelector::Answer answer = test::await(panels.saveFile(QStringLiteral("a.pdf"), pdf), 1000);
        QCOMPARE(answer.kind, Kind::chosen);
        QCOMPARE(answer.path, QStringLiteral("/tmp/a.pdf"));
        QVERIFY(!panels.isPanelOpen());
        // Even an answer without a wait reports both the opening and the closing.
        QCOMPARE(openChanges.count(), 2);
    }

    void openUntilEveryPanelHasAnswered()
    {
        test::ScriptedFileSelector selector;
        FilePanels panels(selector);
        std::optional<FileSelector::Answer> first;
        std::optional<FileSelector::Answer> second;
        collect(panels.openFile(pdf), &first);
        collect(panels.saveFile(QStringLiteral("b.pdf"), pdf), &second);
        // Goes to the panel opened first, so `first` fills while the save panel still waits.
        QVERIFY(selector.answer({Kind::cancelled, {}}));
        QTRY_VERIFY(first);
        // One of two panels has answered. A plain flag cleared by the first answer would fail
        // here; the open state has to account for both.
        QVERIFY(panels.isPanelOpen());
        QVERIFY(selector.answer({Kind::chosen, QStringLiteral("/tmp/b.pdf")}));
        QTRY_VERIFY(second);
        QCOMPARE(second->path, QStringLiteral("/tmp/b.pdf"));
        QVERIFY(!panels.isPanelOpen());
    }

    void theAnswerArrivesAfterThePanelsWentAway()
    {
        test::ScriptedFileSelector selector;
        auto panels = std::make_unique<FilePanels>(selector);
        std::optional<FileSelector::Answer> answer;
        collect(panels->openFile(pdf), &answer);
        // Destroys the panels while the coroutine waits. What runs after the answer must therefore
        // not touch them, while the selector has to live on to give it.
        panels.reset();
        QVERIFY(selector.answer({Kind::chosen, QStringLiteral("/tmp/c.pdf")}));
        QTRY_VERIFY(answer);
        QCOMPARE(answer->path, QStringLiteral("/tmp/c.pdf"));
    }
};

QTEST_GUILESS_MAIN(TestFilePanels)

#include "test_file_panels.moc"
