#pragma once

#include "analytics/period_range.h"
#include "app_export.h"
#include "features/export/pdf_report_assets.h"
#include "ledger/transaction.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace tallyn {

// The A4 spending report of one wallet's transactions in one period, in the
// report currency, as the bytes of a PDF file: brand block, facts, summary
// tiles, narrative, spending by category, totals by day, month or year and
// every transaction, with a header from the second page and a footer with
// page numbers on every page. Safe to call off the UI thread once the
// assets' fonts are registered there (registerPdfReportFonts). Throws for
// fonts or images that cannot be read, a currency outside the table, or a
// piece taller than a page. `progress` hears how far it has come, 0 to 1.
TALLYN_APP_EXPORT QByteArray buildPdfReport(const PdfReportAssets &assets, const QString &currency,
    const QDateTime &preparedAt, const QString &periodTitle, const PeriodRange &range,
    const QList<Transaction> &transactions, const QString &walletName,
    const std::function<void(double)> &progress = {});

} // namespace tallyn
