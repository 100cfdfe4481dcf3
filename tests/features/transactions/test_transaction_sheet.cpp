/*
 * Drives the transaction sheet, its form controller and the delete question in a shown window,
 * checking the answers they give and what reaches the store. The window, QML engine and hand-moved
 * animation clock serve the whole run, while each test gets a fresh context rig holding the
 * expense t1 and a newly built interface. A test opens a sheet from C++ or through the QML-facing
 * utility, acts on the controller found in the item tree, then reads the result. Coroutine answers
 * land in a shared slot that the tests poll. The interface has to be deleted before the rig, since
 * it points at the rig's context.
 */
#include "features/transactions/transaction_sheet.h"
#include "features/transactions/transaction_writes.h"
#include "main.h"
#include "support/context_rig.h"
#include "support/local_time.h"
#include "support/manual_animation_driver.h"
#include "ui/navigation/navigator.h"
#include "ui/widgets/toast.h"
#include "ui/window/window_end.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

using namespace tallyn;

namespace {

// The interface as the root lays it out: the run context, and the
// navigator over a plain first screen.
const char *const interfaceSource = R"(
import QtQuick
import Tallyn

Item {
    property QtObject appContext
    width: 700
    height: 800
    AppNavigator {
        anchors.fill: parent
        Rectangle {
            objectName: "screen"
            anchors.fill: parent
            color: Theme.pageBackground
        }
    }
}
)";

// The answer a sheet's or dialog's task gives, once it gives one. The task
// shares it: a comparison that fails returns from the test function while the
// task may still be waiting, and its answer must not land on a stack that is
// gone.
using Answer = std::shared_ptr<std::optional<bool>>;

// Both parameters are taken by value, so the coroutine frame keeps the slot and the task alive
// across the suspension.
QCoro::Task<> answerInto(Answer answer, QCoro::Task<bool> task)
{
    *answer = co_await std::move(task);
}

// Starts waiting on the task and returns at once. An empty slot means no answer yet, which is
// different from an answer of false.
Answer collect(QCoro::Task<bool> task)
{
    auto answer = std::make_shared<std::optional<bool>>();
    // The returned task is dropped: a QCoro task starts eagerly and goes on running after its
    // handle is destroyed.
    answerInto(answer, std::move(task));
    return answer;
}

} // namespace

class TestTransactionSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Made before the engine and the window and released after both, so the driver is there
        // for as long as they are.
        m_clock = std::make_unique<test::ManualAnimationDriver>();
        m_engine = std::make_unique<QQmlEngine>();
        prepareEngine(*m_engine);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(700, 800);
        m_window->show();
        // A failure here stops the run, as Qt Test skips the test functions when initTestCase()
        // fails.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void init()
    {
        m_rig = std::make_unique<test::ContextRig>();
        FinanceStore &ledger = store();
        const Wallet cash = ledger.addWallet(QStringLiteral("Cash"), QStringLiteral("INR"));
        // The amount is in minor units: 45000 is shown by the form as 450.00. Later checks also
        // rely on the payee and the note given here.
        ledger.addTransaction(Transaction(QStringLiteral("t1"), cash.id(), TransactionType::expense, 45000,
            QStringLiteral("INR"), QStringLiteral("groceries"), QStringLiteral("FreshMart"),
            test::at(2025, 3, 5, 18, 30), QStringLiteral("weekly shop"), test::at(2025, 3, 5), test::at(2025, 3, 5)));

        QQmlComponent component(m_engine.get());
        // The component is built from the string in memory; the URL only gives it a base for
        // imports and error messages.
        component.setData(interfaceSource, QUrl(QStringLiteral("file:///interface.qml")));
        m_root = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_root, qPrintable(component.errorString()));
        // The QML-facing calls receive an item and no store, so the run context has to be in place
        // before a test makes one.
        m_root->setProperty("appContext", QVariant::fromValue<QObject *>(&m_rig->context()));
        // This sets the visual parent only. The window does not own the item as a QObject, so
        // cleanup() has to delete it.
        m_root->setParentItem(m_window->contentItem());
    }

    void cleanup()
    {
        // The window's toasts outlive each test's interface.
        ToastController::forWindow(m_window.get())->hide();
        // The animation clock moves only by hand, so a hide in progress needs this second to run
        // out before the next test.
        m_clock->advanceMs(1000);
        delete m_root;
        m_rig.reset();
    }

    void cleanupTestCase()
    {
        // Teardown reverses the order of creation: window, engine, clock.
        QVERIFY(endWindow(m_window));
        m_engine.reset();
        m_clock.reset();
    }

    void theSheetAnswersTrueOnlyWhenItSaved()
    {
        const Answer dismissed = collect(showTransactionSheet(screen(), store()));
        QCOMPARE(navigator()->sheetCount(), 1);
        QCOMPARE(form()->title(), QStringLiteral("New transaction"));
        navigator()->dismissTopSheet();
        // Polled, because the answer can arrive through the event loop. Comparing with a filled
        // optional also fails while the slot is still empty.
        QTRY_COMPARE(*dismissed, std::optional<bool>(false));

        const Answer saved = collect(showTransactionSheet(screen(), store(), {.initialType = TransactionType::income}));
        TransactionFormController *incomeForm = form();
        QCOMPARE(incomeForm->type(), TransactionType::income);
        incomeForm->amountEdited(QStringLiteral("1000"));
        incomeForm->merchantEdited(QStringLiteral("Acme"));
        incomeForm->save();
        QTRY_COMPARE(*saved, std::optional<bool>(true));
        QCOMPARE(navigator()->sheetCount(), 0);
        // The saved income comes first, ahead of t1, although it was added later.
        QCOMPARE(store().transactions().constFirst().merchant(), QStringLiteral("Acme"));
    }

    void qmlPassesIdentifiers()
    {
        // An identifier that matches no transaction gives a null handle. The sheet count below
        // confirms that neither refused call opened anything.
        QVERIFY(!TransactionFormsUtil::showTransactionSheet(
            screen(), {{QStringLiteral("existing"), QStringLiteral("nope")}}));
        // Outside any run context there is no store to write to.
        QQuickItem outside;
        QVERIFY(!TransactionFormsUtil::showTransactionSheet(&outside, {}));
        QCOMPARE(navigator()->sheetCount(), 0);

        QPointer<NavigationHandle> investment = TransactionFormsUtil::showTransactionSheet(screen(),
            {{QStringLiteral("initialType"), QStringLiteral("expense")},
                {QStringLiteral("initialCategoryId"), QStringLiteral("investments")}});
        QVERIFY(investment);
        // The inner parentheses keep the commas of the braced value from splitting the macro's
        // arguments.
        QCOMPARE(form()->category(), (transaction_form::CategoryState {QStringLiteral("investments"), true, false}));
        // Closed before the next sheet opens, so that form() finds the edit form and not this one.
        investment->close();

        QPointer<NavigationHandle> edit = TransactionFormsUtil::showTransactionSheet(
            screen(), {{QStringLiteral("existing"), QStringLiteral("t1")}});
        QVERIFY(edit);
        QVERIFY(form()->editing());
        QCOMPARE(form()->merchantText(), QStringLiteral("FreshMart"));
        edit->close();
    }

    // The new form is filled from the stored record, not from the edits: the amount was changed to
    // 1, yet the new form shows 450.00.
    void addAgainOpensANewFormOnTheSameNavigator()
    {
        QPointer<NavigationHandle> edit = TransactionFormsUtil::showTransactionSheet(
            screen(), {{QStringLiteral("existing"), QStringLiteral("t1")}});
        TransactionFormController *editing = form();
        // The spy has to be attached before addAgain(), which closes the edit sheet before it
        // returns.
        QSignalSpy closed(edit.data(), &NavigationHandle::closed);
        // Unsaved changes are dropped.
        editing->amountEdited(QStringLiteral("1"));
        editing->noteEdited(QStringLiteral("changed"));
        // Moves the clock on by a minute, so the date check below can tell the time of addAgain()
        // from the time the edit was opened.
        m_rig->clock.advanceMsecs(60'000);
        editing->addAgain();
        QCOMPARE(closed.count(), 1);
        // The handle's signal carries the sheet's result, and false says that nothing was saved.
        QCOMPARE(closed.first().first(), QVariant(false));
        QCOMPARE(store().transactions().constFirst().note(), QStringLiteral("weekly shop"));

        QCOMPARE(navigator()->sheetCount(), 1);
        TransactionFormController *again = form();
        QVERIFY(again != editing);
        QVERIFY(!again->editing());
        QCOMPARE(again->title(), QStringLiteral("New transaction"));
        QCOMPARE(again->amountText(), QStringLiteral("450.00"));
        QCOMPARE(again->merchantText(), QStringLiteral("FreshMart"));
        QCOMPARE(again->noteText(), QStringLiteral("weekly shop"));
        QCOMPARE(again->category(), (transaction_form::CategoryState {QStringLiteral("groceries"), true, false}));
        QCOMPARE(again->date(), Instant::fromMicros(m_rig->clock.nowMicros()));
        QVERIFY(!again->hasReceipt());
        QVERIFY(again->frequent().isEmpty());
        // Saving adds a second transaction beside t1 instead of overwriting it.
        again->save();
        QCOMPARE(store().transactions().size(), 2);
    }

    // A confirmed delete also answers the sheet's own task with true, so true covers a deletion as
    // well as a save.
    void deleteAsksThenDeletesWithUndo()
    {
        const Answer result = collect(
            showTransactionSheet(screen(), store(), {.existing = store().liveTransaction(QStringLiteral("t1"))}));
        // Only opens the question; the record goes once that is answered with true.
        form()->deleteTransaction();
        QCOMPARE(navigator()->dialogCount(), 1);
        // U+2068 and U+2069 isolate the payee, so a name in a right-to-left script cannot reorder
        // the sentence around it.
        QCOMPARE(question()->property("text").toString(),
            QStringLiteral("\"\u2068FreshMart\u2069\" will be removed. You can undo this briefly."));
        Navigator::routeOf(question())->close(true);
        QTRY_COMPARE(*result, std::optional<bool>(true));
        QVERIFY(store().transactions().isEmpty());
        ToastController *toasts = ToastController::forWindow(m_window.get());
        QVERIFY(toasts->isShown());
        QCOMPARE(toasts->message(), QStringLiteral("Deleted \"\u2068FreshMart\u2069\""));
        QCOMPARE(toasts->actionLabel(), QStringLiteral("Undo"));
        QCOMPARE(toasts->displayMs(), 5000);
        // Undo restores the whole record, which the untouched note shows.
        toasts->triggerAction();
        QCOMPARE(store().transactions().size(), 1);
        QCOMPARE(store().transactions().constFirst().note(), QStringLiteral("weekly shop"));
    }

    void cancelOrAGoneRecordDeletesNothing_data()
    {
        // Each row names what happens while the question is open. The last one is handled by the
        // final else, so a new row needs a branch of its own.
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("dismissed") << "dismissed";
        QTest::newRow("deleted elsewhere") << "deleted";
        QTest::newRow("form closed") << "closed";
    }
    void cancelOrAGoneRecordDeletesNothing()
    {
        QFETCH(QString, meanwhile);
        // Guarded pointers, because closing a sheet or dialog may destroy its handle and form
        // before the checks at the end.
        QPointer<NavigationHandle> sheet = TransactionFormsUtil::showTransactionSheet(
            screen(), {{QStringLiteral("existing"), QStringLiteral("t1")}});
        QPointer<TransactionFormController> editing = form();
        const Answer deleted = collect(editing->confirmAndDelete());
        QPointer<NavigationHandle> dialog = Navigator::routeOf(question());
        if (meanwhile == u"cancel") {
            dialog->close(false);
        } else if (meanwhile == u"dismissed") {
            navigator()->dismissTopDialog();
        } else if (meanwhile == u"deleted") {
            // The record goes first and the yes comes after, so the confirmed delete finds nothing
            // live and answers false.
            store().deleteTransaction(QStringLiteral("t1"));
            dialog->close(true);
        } else {
            // With its form closed, even a yes deletes nothing and t1 stays live.
            sheet->close();
            dialog->close(true);
        }
        QTRY_COMPARE(*deleted, std::optional<bool>(false));
        QVERIFY(!ToastController::forWindow(m_window.get())->isShown());
        const bool stillLive = meanwhile != u"deleted";
        QCOMPARE(store().liveTransaction(QStringLiteral("t1")).has_value(), stillLive);
        // When the record was deleted elsewhere the sheet closes too, although the answer is
        // false.
        const bool stillOpen = meanwhile == u"cancel" || meanwhile == u"dismissed";
        QCOMPARE(sheet && !sheet->isClosed(), stillOpen);
        if (sheet)
            sheet->close();
    }

    void confirmationAnswersTrueOnlyForDelete()
    {
        const Transaction t1 = *store().liveTransaction(QStringLiteral("t1"));
        const Answer answer = collect(confirmDeleteTransaction(screen(), t1));
        navigator()->dismissTopDialog();
        QTRY_COMPARE(*answer, std::optional<bool>(false));
        // Without a navigator there is nobody to ask.
        QQuickItem loose;
        // The item has no parent and so no navigator above it; the answer is false without a
        // dialog.
        QTRY_COMPARE(*collect(confirmDeleteTransaction(&loose, t1)), std::optional<bool>(false));
    }

private:
    // The reference holds only until cleanup() resets the rig.
    FinanceStore &store() { return *m_rig->program->store; }
    QQuickItem *screen() { return m_root->findChild<QQuickItem *>(QStringLiteral("screen")); }
    Navigator *navigator() { return Navigator::of(screen()); }
    // The form of the sheet on top.
    TransactionFormController *form()
    {
        // A closed form can still be in the tree, so being found is not enough: the first one that
        // is shown is returned, or null when none is.
        const QList<TransactionFormController *> forms = m_root->findChildren<TransactionFormController *>();
        for (TransactionFormController *form : forms) {
            if (form->isShown())
                return form;
        }
        return nullptr;
    }
    QQuickItem *question() { return m_root->findChild<QQuickItem *>(QStringLiteral("deleteQuestion")); }

    std::unique_ptr<test::ManualAnimationDriver> m_clock;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<test::ContextRig> m_rig;
    // Owned by the test: created in init(), deleted in cleanup().
    QQuickItem *m_root = nullptr;
};

QTEST_MAIN(TestTransactionSheet)
#include "test_transaction_sheet.moc"
