#pragma once

#include "app_export.h"
#include "features/transactions/transactions_summary.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// What the summary panel shows, written out: the four tiles' amounts in the
// base currency, the count line, the top categories and the biggest expense.
struct TALLYN_APP_EXPORT SummaryPanelTexts {
    Q_GADGET
    QML_VALUE_TYPE(summaryPanelTexts)
    // No transaction shown: only the heading, the scope and "Nothing to add up.".
    Q_PROPERTY(bool empty MEMBER empty)
    Q_PROPERTY(QString spent MEMBER spent)
    Q_PROPERTY(QString income MEMBER income)
    Q_PROPERTY(QString invested MEMBER invested)
    Q_PROPERTY(QString leftOver MEMBER leftOver)
    // "Left over" below 0: shown in the expense colour, else the primary one.
    Q_PROPERTY(bool leftOverNegative MEMBER leftOverNegative)
    Q_PROPERTY(QString countLine MEMBER countLine)
    // Maps of categoryId, label, icon, color, amount (text) and fraction
    // (of the largest shown, 0..1), largest first.
    Q_PROPERTY(QVariantList categories MEMBER categories)
    Q_PROPERTY(QString moreLine MEMBER moreLine)
    // Empty without a biggest expense.
    Q_PROPERTY(QString biggestLine MEMBER biggestLine)

public:
    bool empty = true;
    QString spent;
    QString income;
    QString invested;
    QString leftOver;
    bool leftOverNegative = false;
    QString countLine;
    QVariantList categories;
    QString moreLine;
    QString biggestLine;

    friend bool operator==(const SummaryPanelTexts &, const SummaryPanelTexts &) = default;
};

TALLYN_APP_EXPORT SummaryPanelTexts summaryPanelTexts(const TransactionsSummary &summary, const QString &currency);

} // namespace tallyn
