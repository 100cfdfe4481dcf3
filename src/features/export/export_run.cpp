/*
 * Takes an export from a press to a saved file and a toast. The sheet's result or a direct PDF
 * request leads to exportTransactions, a coroutine that picks the transactions, hands copies to a
 * worker through makeFile, waits for the bytes, asks for a path and writes them there. A failure
 * while making the bytes travels as an empty Made instead of an exception, so one check after the
 * wait covers it. Objects that may go away during a wait are held in QPointers and tested again
 * afterwards.
 */
#include "features/export/export_run.h"

#include "analytics/period_selection_texts.h"
#include "base/detached_task.h"
#include "base/isolated_text.h"
#include "context/app_context.h"
#include "features/export/csv_export.h"
#include "features/export/export_progress.h"
#include "features/export/pdf_report.h"
#include "ledger/finance_store.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"
#include "ui/widgets/control_rules.h"
#include "ui/widgets/toast.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

#include <qcorofuture.h>

namespace tallyn {

namespace {

const char sheetUrl[] = "qrc:/qt/qml/Tallyn/ExportSheet.qml";

void showOutcome(ToastController *toasts, const QString &message, ToastKind kind)
{
    ToastOptions options;
    options.kind = kind;
    showToast(toasts, message, options);
}

void showFailure(ToastController *toasts)
{
    showOutcome(toasts, QStringLiteral("Could not export the file."), ToastKind::error);
}

FinanceStore *storeOf(QQuickItem *context)
{
    AppContext *app = AppContext::of(context);
    return app ? app->store() : nullptr;
}

QString activeWalletName(const FinanceStore &store, const QString &fallback)
{
    const std::optional<Wallet> wallet = store.activeWallet();
    return wallet ? wallet->name() : fallback;
}

// The file's bytes, made in a worker; nothing when making them failed.
using Made = std::optional<QByteArray>;

// Reports progress as thousandths of the whole.
using Progress = std::function<void(double)>;

// Runs `make` on a pool thread with a callback for its progress. The future holds integers only,
// so a fraction is sent as thousandths: 0.25 becomes 250, and exportTransactions divides by 1000
// again.
template <typename Make> QFuture<Made> makeInWorker(Make make)
{
    return QtConcurrent::run([make = std::move(make)](QPromise<Made> &promise) {
        promise.setProgressRange(0, 1000);
        try {
            // The callback refers to the promise, so it must not be kept or called after `make`
            // returns.
            promise.addResult(make([&promise](double done) { promise.setProgressValue(int(done * 1000)); }));
        } catch (...) {
            // An empty result stands for the exception, so waiting for the future does not throw
            // in the coroutine.
            promise.addResult(Made());
        }
    });
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    // A failed write leaves the file that was there as it was.
    QSaveFile file(path);
    // commit is reached only after a complete write. Leaving earlier destroys the QSaveFile
    // uncommitted, which drops its temporary file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The spreadsheet as its file holds it: UTF-8 after a byte order mark.
QByteArray csvFile(const QList<Transaction> &transactions, const QHash<QString, QString> &walletNames)
{
    return QByteArray("\xEF\xBB\xBF") + buildTransactionsCsv(transactions, walletNames).toUtf8();
}

struct Sheet {
    ExportFormat format;
    PeriodSelection selection;
};

// Reads what the sheet closed with. A dismissed sheet gives no map, so "period" is missing and
// there is no choice; a format other than "csv" counts as PDF.
std::optional<Sheet> sheetChoice(const QVariant &result)
{
    const QVariantMap map = result.toMap();
    if (!map.contains(QStringLiteral("period")))
        return std::nullopt;
    const ExportFormat format
        = map.value(QStringLiteral("format")).toString() == u"csv" ? ExportFormat::csv : ExportFormat::pdf;
    // The number is the one periodRows put in the row's "period", turned back into the enum.
    return Sheet {format, PeriodSelection(ReportPeriod(map.value(QStringLiteral("period")).toInt()))};
}

// Starts making the file's bytes in a worker. The PDF's fonts are
// registered here, on the UI thread, before the worker draws with them.
QFuture<Made> makeFile(ExportFormat format, const FinanceStore &store, const QDateTime &now,
    const PeriodSelection &selection, const PeriodRange &range, const QList<Transaction> &transactions)
{
    if (format == ExportFormat::csv) {
        // Only the active wallet's name goes in; without an active wallet the map stays empty.
        QHash<QString, QString> names;
        if (const std::optional<Wallet> wallet = store.activeWallet())
            names.insert(wallet->id(), wallet->name());
        // The lambda owns copies, so the worker does not touch the store. It reports no progress:
        // a spreadsheet's bar stays at 0 until exportTransactions sets it to 1.
        return makeInWorker([transactions, names](const Progress &) { return csvFile(transactions, names); });
    }
    try {
        const PdfReportAssets assets = loadPdfReportAssets();
        registerPdfReportFonts(assets);
        // Whatever comes from the store or the selection is worked out in the capture list, before
        // the worker starts; the worker sees values only.
        return makeInWorker(
            [assets, currency = store.baseCurrency(), now, title = periodTitle(selection), range, transactions,
                wallet = activeWalletName(store, QStringLiteral("Wallet"))](const Progress &progress) {
                return buildPdfReport(assets, currency, now, title, range, transactions, wallet, progress);
            });
    } catch (...) {
        // Assets that fail to load give a finished future without bytes, so the caller handles
        // this like a failure in the worker.
        return QtFuture::makeReadyFuture(Made());
    }
}

} // namespace

// No co_await stands inside a try block or takes a temporary: g++ 12
// destroys such a coroutine's locals wrongly when it resumes.
QCoro::Task<> exportTransactions(
    QQuickItem *context, ExportFormat format, PeriodSelection selection, FinanceStore *store)
{
    // The screen or the window may be gone when a co_await below resumes; these pointers then read
    // as null instead of dangling.
    const QPointer<ToastController> toasts = ToastUtil::hostOf(context);
    const QPointer<AppContext> app = AppContext::of(context);
    if (!store || !app)
        co_return;
    // The time is read once, so the range, the file name and the report agree even when midnight
    // passes during the export.
    const QDateTime now = PeriodSelectorUtil::now(context);
    const PeriodRange range = selection.range(now);
    QList<Transaction> transactions;
    for (const Transaction &transaction : store->transactions()) {
        if (range.contains(transaction.occurredAt()))
            transactions.append(transaction);
    }
    // This returns before the run begins, so an empty period shows neither a busy ring nor a save
    // panel.
    if (transactions.isEmpty()) {
        showOutcome(toasts, QStringLiteral("No transactions in %1 to export.").arg(periodTitle(selection).toLower()),
            ToastKind::info);
        co_return;
    }
    const QString extension = exportFormatExtension(format);
    const QString fileName
        = exportFileName(activeWalletName(*store, QStringLiteral("wallet")), selection, now, extension);

    // The run shows in the window until it ends, however it ends.
    const QPointer<ExportProgress> progress = ExportProgress::forWindow(context->window());
    // The guard ends the run at every way out below, after the save panel has closed too. Until
    // then isRunning stays true and exportPdf ignores further presses.
    const auto ended = qScopeGuard([progress] {
        if (progress)
            progress->end();
    });
    if (progress)
        progress->begin();
    QFuture<Made> making = makeFile(format, *store, now, selection, range, transactions);
    QFutureWatcher<Made> watcher;
    // With `progress` as the context object the lambda is no longer called once the window's
    // progress is destroyed. The connection comes before setFuture, so no early value is missed.
    QObject::connect(&watcher, &QFutureWatcher<Made>::progressValueChanged, progress,
        [progress](int value) { progress->setProgress(value / 1000.0); });
    watcher.setFuture(making);
    const Made bytes = co_await making;
    if (progress)
        progress->setProgress(1);
    // No bytes means that making the file failed. The application context is tested again because
    // it may have gone during the wait.
    if (!bytes || !app || !app->filePanels()) {
        showFailure(toasts);
        co_return;
    }
    FileSelector::FileType type;
    type.label = extension.toUpper();
    type.extensions.append(extension);
    QCoro::Task<FileSelector::Answer> asking = app->filePanels()->saveFile(fileName, type);
    const FileSelector::Answer answer = co_await std::move(asking);
    if (answer.kind == FileSelector::Answer::Kind::cancelled)
        co_return;
    // Only a chosen path gets as far as writeWhole; an answer that is neither cancelled nor chosen
    // is a failure and gets the same toast as a failed write.
    if (answer.kind != FileSelector::Answer::Kind::chosen || !writeWhole(answer.path, *bytes)) {
        showFailure(toasts);
        co_return;
    }
    showOutcome(toasts,
        format == ExportFormat::pdf ? QStringLiteral("Report saved")
                                    : QStringLiteral("Saved %1 transactions").arg(transactions.size()),
        ToastKind::success);
}

QCoro::Task<> showExportSheet(QQuickItem *context, FinanceStore *store)
{
    // Guards the item while the sheet is open; `context` itself must not be used after the wait.
    const QPointer<QQuickItem> caller(context);
    const QPointer<NavigationHandle> handle = ExportUtil::openSheet(context);
    const QVariant result = co_await resultOf(handle);
    const std::optional<Sheet> choice = sheetChoice(result);
    // The export starts only while the screen that asked is still there.
    if (!choice || !caller)
        co_return;
    co_await exportTransactions(caller, choice->format, choice->selection, store);
}

void ExportUtil::showSheet(QQuickItem *context)
{
    startDetached(showExportSheet(context, storeOf(context)));
}

void ExportUtil::exportPdf(QQuickItem *context, const PeriodValue &selection)
{
    // The button shows its busy ring only after a while; a press before then
    // (a double click) must not start a second report and a second panel.
    if (const ExportProgress *progress = progressOf(context); progress && progress->isRunning())
        return;
    startDetached(exportTransactions(context, ExportFormat::pdf, selection.selection, storeOf(context)));
}

// Every format but "csv" gets the report's sentence. Without a store or a wallet name the text
// says "this wallet" in place of the name.
QString ExportUtil::description(QQuickItem *context, const QString &format)
{
    const FinanceStore *store = storeOf(context);
    const QString name = store ? isolated(activeWalletName(*store, {})) : QString();
    const QString wallet = QStringLiteral("\"%1\"").arg(name.isEmpty() ? QStringLiteral("this wallet") : name);
    if (format == u"csv")
        return QStringLiteral("Transactions in ") + wallet
            + QStringLiteral(", ready for Excel, Google Sheets or your accountant.");
    return QStringLiteral("A report of ") + wallet
        + QStringLiteral(" to print or share: totals, spending by category and every transaction.");
}

// Builds the rows in the order of the array below. All counts use one reading of the time, and
// without a store they are 0.
QVariantList ExportUtil::periodRows(QQuickItem *context)
{
    const FinanceStore *store = storeOf(context);
    const QDateTime now = PeriodSelectorUtil::now(context);
    QVariantList rows;
    // The names serve only for the row keys, such as "export-thisMonth"; the period itself travels
    // as the enum's number, which sheetChoice converts back.
    const std::pair<ReportPeriod, const char *> periods[]
        = {{ReportPeriod::thisMonth, "thisMonth"}, {ReportPeriod::previousMonth, "previousMonth"},
            {ReportPeriod::thisYear, "thisYear"}, {ReportPeriod::allTime, "allTime"}};
    for (const auto &[period, name] : periods) {
        const PeriodSelection selection(period);
        const qsizetype count = store ? _count(*store, selection, now) : 0;
        rows.append(QVariantMap {
            {QStringLiteral("key"), QStringLiteral("export-") + QLatin1String(name)},
            {QStringLiteral("title"), periodTitle(selection)},
            {QStringLiteral("subtitle"), QStringLiteral("%1 transactions").arg(count)},
            {QStringLiteral("period"), int(period)},
        });
    }
    return rows;
}

ExportProgress *ExportUtil::progressOf(QQuickItem *context)
{
    return context ? ExportProgress::forWindow(context->window()) : nullptr;
}

NavigationHandle *ExportUtil::openSheet(QQuickItem *context)
{
    // The sheet's component is created in the engine of the calling item, so an item without one
    // cannot open it.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return nullptr;
    return ControlRules::openSheet(context, sharedComponent(*engine, sheetUrl), {});
}

} // namespace tallyn
