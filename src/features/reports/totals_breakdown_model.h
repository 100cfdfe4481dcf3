#pragma once

#include "app_export.h"
#include "features/reports/snapshot_model.h"
#include "features/reports/stacked_spend_bars.h"
#include "features/reports/totals_breakdown.h"
#include "ui/pickers/period_selector.h"

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <variant>

namespace tallyn {

// The rows of one view of the totals card: a time bucket or a category each,
// newest or largest first, the first 10 unless all are shown. Texts are
// written when a row is shown, not when the figures change. A change of the
// figures updates the rows in place (rows added or removed at the end), so
// a view of the list keeps its delegates.
class TALLYN_APP_EXPORT TotalsRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        SubtitleRole,
        AmountRole,
        // The strip under the row: its blocks as { color, share } (none: one
        // muted block), and the share of the width it fills.
        StackRole,
        FractionRole,
        // The round badge of a category row: its icon and colour; none for time rows.
        IconRole,
        IconColorRole,
        // What a tap opens: the transactions of this selection, under the
        // title, narrowed to the category when there is one.
        SelectionRole,
        CategoryRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // The rows of a time view: the non-empty buckets, newest first.
    void showTime(const TimeTotals &totals, BreakdownBucket bucket, const QString &currency, qsizetype shown);
    // The rows of the category view, opening the card's period.
    void showCategories(
        const CategoryTotalsView &totals, const PeriodSelection &period, const QString &currency, qsizetype shown);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Time {
        TimeTotals totals;
        BreakdownBucket bucket;
    };
    struct Category {
        CategoryTotalsView totals;
        PeriodSelection period;
    };

    void resize(qsizetype shown);
    QVariant timeData(const Time &time, qsizetype row, int role) const;
    QVariant categoryData(const Category &category, qsizetype row, int role) const;

    std::variant<std::monostate, Time, Category> m_source;
    QString m_currency;
    qsizetype m_count = 0;
};

// What one view of the totals card shows: its three figures, its chart (time
// views), its rows, the text in place of rows when there are none, the
// button under a long list and, in the category view, the invested row. The
// card keeps the content of the view it left while that fades out.
class TALLYN_APP_EXPORT TotalsContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The totals card's model makes the content of each view")
    Q_PROPERTY(int view READ view CONSTANT)
    Q_PROPERTY(bool categoryView READ isCategoryView CONSTANT)
    Q_PROPERTY(QVariantList figures READ figures NOTIFY changed)
    Q_PROPERTY(tallyn::StackedSpendInput stackedInput READ stackedInput NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool investedShown READ investedShown NOTIFY changed)
    Q_PROPERTY(QString investedAmount READ investedAmount NOTIFY changed)
    Q_PROPERTY(tallyn::PeriodValue period READ period NOTIFY changed)

public:
    TotalsContent(TotalsView view, QObject *parent);

    int view() const { return int(m_view); }
    bool isCategoryView() const { return m_view == TotalsView::category; }
    QVariantList figures() const { return m_figures; }
    StackedSpendInput stackedInput() const { return m_stackedInput; }
    TotalsRows *rows() const { return m_rows; }
    QString emptyText() const { return m_emptyText; }
    QString buttonText() const { return m_buttonText; }
    bool investedShown() const { return m_invested != 0; }
    QString investedAmount() const;
    PeriodValue period() const { return PeriodValue(m_period); }

    // A bar's name in the chart's readout: its bucket's label.
    Q_INVOKABLE QString barTitle(int index) const;

    void showTime(const TimeTotals &totals, const QString &currency, bool showAll);
    void showCategories(
        const CategoryTotalsView &totals, const PeriodSelection &period, const QString &currency, bool showAll);

signals:
    void changed();

private:
    void setFigures(const std::array<TotalsFigure, 3> &figures);
    void setButton(qsizetype count, bool showAll);

    TotalsView m_view;
    TotalsRows *m_rows;
    QVariantList m_figures;
    StackedSpendInput m_stackedInput;
    // Whether the time buckets are named with their year.
    bool m_withYear = false;
    QString m_emptyText;
    QString m_buttonText;
    qint64 m_invested = 0;
    QString m_currency;
    PeriodSelection m_period {ReportPeriod::thisMonth};
};

// The totals card: which view is shown (the one the user tapped, else the
// card's initial view, else the one that suits the visible range), whether
// every row is shown, and the content of the shown view. A tab tap shows its
// view and collapses the list, also on the view already shown; a new period
// collapses it and keeps the view.
class TALLYN_APP_EXPORT TotalsBreakdownModel : public SnapshotModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tallyn::PeriodValue period READ period WRITE setPeriod NOTIFY periodChanged)
    // -1 for none.
    Q_PROPERTY(int initialView READ initialView WRITE setInitialView NOTIFY initialViewChanged)
    Q_PROPERTY(int shownView READ shownView NOTIFY changed)
    Q_PROPERTY(bool showAll READ showAll NOTIFY changed)
    Q_PROPERTY(tallyn::TotalsContent *content READ content NOTIFY changed)
    Q_PROPERTY(QString footnote READ footnote NOTIFY periodChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)

public:
    enum View {
        Day = int(TotalsView::day),
        Month = int(TotalsView::month),
        Year = int(TotalsView::year),
        Category = int(TotalsView::category),
    };
    Q_ENUM(View)

    static constexpr qsizetype collapsedRows = 10;

    explicit TotalsBreakdownModel(QObject *parent = nullptr);

    PeriodValue period() const { return PeriodValue(m_period); }
    void setPeriod(const PeriodValue &period);
    int initialView() const { return m_initialView ? int(*m_initialView) : -1; }
    void setInitialView(int view);
    int shownView() const;
    bool showAll() const { return m_showAll; }
    TotalsContent *content() const;
    QString footnote() const { return totalsFootnote(m_period); }
    // The tabs: { value, label }.
    static QVariantList tabs();

    Q_INVOKABLE void selectView(int view);
    Q_INVOKABLE void toggleShowAll();

signals:
    void periodChanged();
    void initialViewChanged();

protected:
    void compute() override;

private:
    PeriodSelection m_period {ReportPeriod::thisMonth};
    std::optional<TotalsView> m_initialView;
    std::optional<TotalsView> m_view;
    bool m_showAll = false;
    TotalsView m_shown = TotalsView::month;
    // The shown view's content, the one shown before it, which may still be
    // fading out, and the one before that, whose view instance is going.
    QPointer<TotalsContent> m_current;
    QPointer<TotalsContent> m_previous;
    QPointer<TotalsContent> m_older;
};

} // namespace tallyn
