#pragma once

#include "analytics/period_range.h"
#include "app_export.h"
#include "features/export/export_format.h"
#include "ui/pickers/period_selector.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

class QQuickItem;

namespace tallyn {

class ExportProgress;
class FinanceStore;
class NavigationHandle;

// The export of the active wallet's transactions of one period: the file
// is made off the UI thread, the save panel asks where it goes, and the
// file is written whole or not at all. Every outcome is a toast on the
// screen of `context`, but a cancelled panel, which ends in silence.
TALLYN_APP_EXPORT QCoro::Task<> exportTransactions(
    QQuickItem *context, ExportFormat format, PeriodSelection selection, FinanceStore *store);

// The export sheet (format and period); the export runs when a period is
// chosen and the calling screen is still there.
TALLYN_APP_EXPORT QCoro::Task<> showExportSheet(QQuickItem *context, FinanceStore *store);

// Exports for QML, as `Exports`: the settings row and the reports page's
// button start them, the sheet reads its texts here.
class TALLYN_APP_EXPORT ExportUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Exports)
    QML_SINGLETON

public:
    // The export sheet over the context's store.
    Q_INVOKABLE static void showSheet(QQuickItem *context);
    // The PDF report of the period, without the sheet; nothing while an
    // export of the window is still running.
    Q_INVOKABLE static void exportPdf(QQuickItem *context, const tallyn::PeriodValue &selection);

    // The sheet's sentence under its title for "pdf" or "csv".
    Q_INVOKABLE static QString description(QQuickItem *context, const QString &format);
    // The sheet's periods: maps of key, title, subtitle (the count) and period.
    Q_INVOKABLE static QVariantList periodRows(QQuickItem *context);
    // The exports running in the item's window; null outside a window.
    Q_INVOKABLE static tallyn::ExportProgress *progressOf(QQuickItem *context);
    // Opens the sheet; it closes with a map of format and period, or
    // nothing when dismissed. Null without a navigator.
    Q_INVOKABLE static tallyn::NavigationHandle *openSheet(QQuickItem *context);
};

} // namespace tallyn
