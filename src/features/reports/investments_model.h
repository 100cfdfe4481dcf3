#pragma once

#include "analytics/breakdowns.h"
#include "app_export.h"
#include "features/reports/snapshot_model.h"
#include "services/receipts/receipts.h"

#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

// The figures of the investments overview, page and home card, from the
// investment summary of the snapshot's wallet: money put in this month, this
// year and in all, what was taken out, the twelve months, the places and the
// recent investment transactions, marked by the receipts of the run context
// that holds the model.
class TALLYN_APP_EXPORT InvestmentsModel : public SnapshotModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    Q_PROPERTY(double thisMonth READ thisMonth NOTIFY changed)
    Q_PROPERTY(double thisYear READ thisYear NOTIFY changed)
    Q_PROPERTY(double putIn READ putIn NOTIFY changed)
    Q_PROPERTY(QString putInCaption READ putInCaption NOTIFY changed)
    Q_PROPERTY(double monthlyAverage READ monthlyAverage NOTIFY changed)
    Q_PROPERTY(bool takenOut READ takenOut NOTIFY changed)
    Q_PROPERTY(double stillInvested READ stillInvested NOTIFY changed)
    Q_PROPERTY(QString stillInvestedText READ stillInvestedText NOTIFY changed)
    Q_PROPERTY(bool hasMonthly READ hasMonthly NOTIFY changed)
    Q_PROPERTY(QVariantList monthlyGroups READ monthlyGroups NOTIFY changed)
    Q_PROPERTY(double monthlyMaxY READ monthlyMaxY NOTIFY changed)
    Q_PROPERTY(QVariantList places READ places NOTIFY changed)
    Q_PROPERTY(QVariantList recent READ recent NOTIFY changed)
    Q_PROPERTY(QVariantList strip READ strip NOTIFY changed)

public:
    static constexpr qsizetype shownPlaces = 10;

    explicit InvestmentsModel(QObject *parent = nullptr);

    // Nothing put in, nothing taken out, no investment transaction.
    bool isEmpty() const;
    double thisMonth() const;
    double thisYear() const;
    // Net put in over all time (what was taken out not subtracted).
    double putIn() const;
    // "All time", or the compact amount taken out and " taken out".
    QString putInCaption() const;
    double monthlyAverage() const;
    bool takenOut() const;
    // Put in less taken out (the home card's "Total").
    double stillInvested() const;
    QString stillInvestedText() const;
    // Whether any of the twelve months is above 0.
    bool hasMonthly() const;
    // The twelve months' bars (BarChart's groups) and the top of their axis.
    QVariantList monthlyGroups() const;
    double monthlyMaxY() const;
    // The first ten places: { name, count ("3× · "), total, share }; the
    // share is of all places' totals.
    QVariantList places() const;
    // The recent investment transactions as the rows of TransactionTile,
    // with the receipt mark of those the receipts hold one for.
    QVariantList recent() const;
    // The home card's twelve bars: { height (a share of the strip), active }.
    QVariantList strip() const;

    void classBegin() override { }
    void componentComplete() override { start(); }
    // Follows the receipts of the run context that holds the model, once it
    // is in place; without a context no row has a receipt mark.
    void start();

protected:
    void compute() override;

private:
    const InvestmentSummary &summary() const;

    std::optional<InvestmentSummary> m_summary;
    QPointer<Receipts> m_receipts;
};

} // namespace tallyn
