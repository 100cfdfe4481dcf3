#pragma once

#include "app_export.h"
#include "base/coalesced_call.h"
#include "features/budgets/budget_cards_model.h"
#include "features/budgets/budgets_month.h"
#include "ui/day_watch.h"
#include "ui/theme/finance_colors.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tallyn {

class FinanceStore;

// The logic of the budgets page: the month it shows (its only state), every
// figure of that month from the store of its run context, worked out again
// once per event-loop turn after the store notifies, when the page is shown
// again on another day and when the day changes while it is shown, and the
// edit flow of the budget dialog.
class TALLYN_APP_EXPORT BudgetsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page: where the run context and the navigator are found.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QQmlComponent *budgetDialog MEMBER m_budgetDialog NOTIFY budgetDialogChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY columnsChanged)
    Q_PROPERTY(int columns READ columns NOTIFY columnsChanged)
    Q_PROPERTY(tallyn::BudgetCardsModel *cards READ cards CONSTANT)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(QString monthName READ monthName NOTIFY changed)
    Q_PROPERTY(bool isThisMonth READ isThisMonth NOTIFY changed)
    Q_PROPERTY(double spent READ spent NOTIFY changed)
    Q_PROPERTY(bool hasTotal READ hasTotal NOTIFY changed)
    Q_PROPERTY(bool totalMonthOnly READ totalMonthOnly NOTIFY changed)
    Q_PROPERTY(QString totalStatusText READ totalStatusText NOTIFY changed)
    Q_PROPERTY(QString totalStatusTone READ totalStatusTone NOTIFY changed)
    Q_PROPERTY(double totalFraction READ totalFraction NOTIFY changed)
    Q_PROPERTY(QString totalOfText READ totalOfText NOTIFY changed)
    Q_PROPERTY(QString totalRemainderText READ totalRemainderText NOTIFY changed)
    Q_PROPERTY(QString allocationText READ allocationText NOTIFY changed)
    Q_PROPERTY(bool allocationOver READ allocationOver NOTIFY changed)
    Q_PROPERTY(bool showSoFar READ showSoFar NOTIFY changed)
    Q_PROPERTY(double budgeted READ budgeted NOTIFY changed)
    Q_PROPERTY(QString soFarOfText READ soFarOfText NOTIFY changed)
    Q_PROPERTY(double soFarFraction READ soFarFraction NOTIFY changed)

public:
    explicit BudgetsController(QObject *parent = nullptr);

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    int columns() const { return m_columns; }
    BudgetCardsModel *cards() { return &m_cards; }

    QDate month() const { return m_month; }
    const BudgetsMonth &figures() const { return m_figures; }
    QString currency() const { return m_figures.currency; }
    bool editable() const { return m_figures.editable; }
    QString monthName() const { return m_figures.monthName; }
    bool isThisMonth() const { return m_figures.isThisMonth; }
    double spent() const { return double(m_figures.spent); }
    bool hasTotal() const { return m_figures.total.has_value(); }
    bool totalMonthOnly() const { return m_figures.totalMonthOnly; }
    QString totalStatusText() const { return budgetStatusText(m_figures.totalStatus); }
    QString totalStatusTone() const { return budgetStatusTone(m_figures.totalStatus); }
    double totalFraction() const { return m_figures.totalFraction; }
    QString totalOfText() const { return m_figures.totalOfText; }
    QString totalRemainderText() const { return m_figures.totalRemainderText; }
    QString allocationText() const { return m_figures.allocationText; }
    bool allocationOver() const { return m_figures.allocationOver; }
    bool showSoFar() const { return m_figures.showSoFar; }
    double budgeted() const { return double(m_figures.budgeted); }
    QString soFarOfText() const { return m_figures.soFarOfText; }
    double soFarFraction() const { return m_figures.soFarFraction; }

    // Start of the page, once it is in place: shows the current month of the
    // run context's clock and follows its store. A second call does nothing.
    Q_INVOKABLE void start();

    // The month bar: months away from the shown one, with calendar carry.
    Q_INVOKABLE void shiftMonth(int months);
    Q_INVOKABLE void backToThisMonth();

    // The budget dialog for the total or a category, not awaited; nothing
    // while the wallet's currency cannot be edited.
    Q_INVOKABLE void editTotal();
    Q_INVOKABLE void editCategory(const QString &categoryId);

    // The open dialog's check of its amount field; empty when it may close.
    Q_INVOKABLE QString amountError(const QString &text) const;
    // The colour of a status tone: expense, warning or the muted text colour.
    Q_INVOKABLE static QColor statusColor(
        const QString &tone, const tallyn::FinanceColors &colors, const QColor &muted);
    // The dialog's answer: the choice and the text without surrounding blanks.
    Q_INVOKABLE static QVariantMap budgetAnswer(bool monthOnly, const QString &text);

    // The edit flow, to be awaited: opens the dialog for the key ("total" or
    // a category identifier) and saves what it answers for the month shown
    // when the flow started.
    QCoro::Task<> editFlow(QString key, QString title, QString helper);

signals:
    void pageChanged();
    void budgetDialogChanged();
    void columnsChanged();
    void changed();

private:
    QDate today() const;
    void rebuild();

    QPointer<QQuickItem> m_page;
    QQmlComponent *m_budgetDialog = nullptr;
    QPointer<FinanceStore> m_store;
    double m_availableWidth = 0;
    int m_columns = 1;
    QDate m_month;
    BudgetsMonth m_figures;
    BudgetCardsModel m_cards;
    // The key and month of the dialog that is open.
    QString m_editKey;
    QDate m_editMonth;
    bool m_started = false;
    CoalescedCall m_rebuild;
    // Shown again on another day: the shown month stays, but whether it is
    // the current one, and its texts, follow the calendar.
    DayWatch m_dayWatch;
};

} // namespace tallyn
