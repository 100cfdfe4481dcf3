#pragma once

#include "app_export.h"
#include "features/transactions/summary_categories_model.h"
#include "features/transactions/summary_panel_texts.h"
#include "features/transactions/transaction_list_model.h"
#include "features/transactions/transactions_summary.h"
#include "ledger/finance_store.h"
#include "ui/day_watch.h"
#include "ui/pickers/period_selector.h"
#include "ui/theme/color_scheme.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <optional>

namespace tallyn {

// The transactions page's logic: the filters (search, type, categories,
// period), the flat rows they leave (`model`), the texts around them (totals
// line, chips, empty state, the summary panel's scope and figures) and the
// row actions: open in the form, delete with confirmation and Undo. The rows
// follow the store while the page is `active`; a page hidden meanwhile
// brings them up to date when it is shown again, as does one shown again on
// another day or one shown when the day changes. The store, the receipts
// and "now" (its clock) are those of the run context around `context`.
class TALLYN_APP_EXPORT TransactionsListController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The page: its run context, navigator and toasts.
    Q_PROPERTY(QQuickItem *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    // Read once, when the filters are first needed.
    Q_PROPERTY(QString initialCategoryId MEMBER m_initialCategoryId)
    Q_PROPERTY(tallyn::PeriodValue initialPeriod MEMBER m_initialPeriod)
    Q_PROPERTY(tallyn::TransactionListModel *model READ model CONSTANT)

    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY filterChanged)
    // "all", "expense", "income" or "refund".
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY filterChanged)
    Q_PROPERTY(tallyn::PeriodValue period READ period WRITE setPeriod NOTIFY filterChanged)
    Q_PROPERTY(QStringList categoryIds READ categoryIds NOTIFY filterChanged)
    Q_PROPERTY(bool filtersOn READ filtersOn NOTIFY filterChanged)
    Q_PROPERTY(QString periodTitle READ periodTitle NOTIFY filterChanged)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY filterChanged)
    // The chosen category's icon when exactly one is chosen, else a generic one.
    Q_PROPERTY(QString categoryIcon READ categoryIcon NOTIFY filterChanged)
    // The filters as the summary panel names them.
    Q_PROPERTY(QString scope READ scope NOTIFY filterChanged)

    // "2 transactions · Spent ₹300.00"; empty while no filter is on or
    // nothing is shown.
    Q_PROPERTY(QString totalsLine READ totalsLine NOTIFY shownChanged)
    Q_PROPERTY(bool nothingShown READ nothingShown NOTIFY shownChanged)
    // What stands in for the cards when nothing is shown, and whether
    // "Clear filters" goes with it.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY shownChanged)
    Q_PROPERTY(bool offerClearFilters READ offerClearFilters NOTIFY shownChanged)
    // Whether the wide layout's summary panel is on screen. While it is, the
    // summary is made again as soon as the rows change, told only when it
    // changed, and its categories are kept in `summaryCategories`.
    Q_PROPERTY(bool summaryShown READ isSummaryShown WRITE setSummaryShown NOTIFY summaryShownChanged)
    // The summary panel's figures, made when read.
    Q_PROPERTY(tallyn::SummaryPanelTexts summary READ summary NOTIFY summaryChanged)
    // The categories of `summary`, row by row, while the summary is shown.
    Q_PROPERTY(tallyn::SummaryCategoriesModel *summaryCategories READ summaryCategories CONSTANT)

public:
    static const QString noTransactionsText;
    static const QString noMatchText;

    explicit TransactionsListController(QObject *parent = nullptr);
    ~TransactionsListController() override;

    void classBegin() override;
    void componentComplete() override;

    // Follows the store and the receipts of the run context around the
    // page (or the controller, without a page) and lays the rows out; a
    // view's controller starts when complete. Without a context the list is
    // empty until a later call finds one.
    void start();
    QQuickItem *context() const { return m_context; }
    void setContext(QQuickItem *context);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    TransactionListModel *model() { return &m_model; }

    QString query() const { return m_model.filter().query; }
    void setQuery(const QString &query);
    QString type() const;
    void setType(const QString &type);
    PeriodValue period() const { return PeriodValue(m_model.filter().period); }
    void setPeriod(const PeriodValue &period);
    QStringList categoryIds() const;
    bool filtersOn() const { return m_model.filter().isOn(); }
    QString periodTitle() const;
    QString categoryLabel() const;
    QString categoryIcon() const;
    QString scope() const;

    QString totalsLine() const;
    bool nothingShown() const { return m_model.visible().empty(); }
    QString emptyText() const;
    bool offerClearFilters() const;
    bool isSummaryShown() const { return m_summaryShown; }
    void setSummaryShown(bool shown);
    SummaryPanelTexts summary() const;
    SummaryCategoriesModel *summaryCategories() { return &m_summaryCategories; }

    // The width of the summary panel beside a list page this wide: none
    // below 1000, 340 below 1500, else 420.
    Q_INVOKABLE static double summaryPanelWidth(double pageWidth);
    // Whether a row let go after a drag towards the start asks to be
    // deleted: dragged 40 % of its width, or flung at 700 pixels a second.
    Q_INVOKABLE static bool swipeDeletes(double draggedLeft, double rowWidth, double velocityLeft);

    // The icon colour of the category chip with these categories chosen: the
    // category's when there is exactly one, else the chip's own.
    Q_INVOKABLE static QColor categoryIconColor(const QStringList &categoryIds, const tallyn::ColorScheme &scheme);
    Q_INVOKABLE bool isCategoryChosen(const QString &categoryId) const;
    Q_INVOKABLE void toggleCategory(const QString &categoryId);
    Q_INVOKABLE void clearCategories();
    // Empties the query, clears the type and the categories, and goes back to
    // all time; the page empties its search field.
    Q_INVOKABLE void clearFilters();

    // Opens the shown transaction in the form.
    Q_INVOKABLE void open(const QString &transactionId);
    // Asks to delete the shown transaction and, once confirmed while the
    // page is still shown, deletes it with Undo; then `deleteSettled` tells
    // whether it went.
    Q_INVOKABLE void requestDelete(const QString &transactionId);
    QCoro::Task<bool> deleteWithConfirmation(QString transactionId);

signals:
    void contextChanged();
    void activeChanged();
    void filterChanged();
    void shownChanged();
    void summaryShownChanged();
    void summaryChanged();
    void deleteSettled(const QString &transactionId, bool deleted);

private:
    QDateTime now() const;
    // Reads the store again (when active; else only notes that it must).
    void storeUpdated();
    void refresh();
    void applyFilter(const TransactionFilter &filter);
    // After the shown rows changed: the figures are made again when read, or
    // at once while the summary panel shows them.
    void shownUpdated();
    void updateSummary();
    // The shown transactions summed in one pass over the list's records.
    const ShownFigures &shownFigures() const;

    QPointer<FinanceStore> m_store;
    QPointer<QQuickItem> m_context;
    bool m_active = true;
    bool m_complete = true;
    bool m_started = false;
    bool m_stale = true;
    QString m_initialCategoryId;
    PeriodValue m_initialPeriod {PeriodSelection(ReportPeriod::allTime)};
    TransactionListModel m_model;
    bool m_walletHasTransactions = false;
    mutable std::optional<ShownFigures> m_figures;
    mutable std::optional<SummaryPanelTexts> m_summary;
    bool m_summaryShown = false;
    SummaryCategoriesModel m_summaryCategories;
    // Shown again on another day: the day names and the period's range
    // follow the calendar, also when the store did not change meanwhile.
    DayWatch m_dayWatch;
};

} // namespace tallyn
