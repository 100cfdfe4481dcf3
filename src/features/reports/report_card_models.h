#pragma once

#include "app_export.h"
#include "features/reports/report_cards.h"
#include "features/reports/snapshot_model.h"
#include "features/reports/stacked_spend_bars.h"
#include "ui/pickers/period_selector.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

// The comparison card: the period against the one of equal length before
// it, in total and per category (the first 8 unless all are shown; the
// choice survives a new period). All time has nothing before it.
class TALLYN_APP_EXPORT CategoryCompareModel : public SnapshotModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tallyn::PeriodValue period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(bool allTime READ allTime NOTIFY periodChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString previousText READ previousText NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(int badgeTone READ badgeTone NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)

public:
    static constexpr qsizetype collapsedRows = 8;

    explicit CategoryCompareModel(QObject *parent = nullptr);

    PeriodValue period() const { return PeriodValue(m_period); }
    void setPeriod(const PeriodValue &period);
    bool allTime() const { return m_period.isAllTime(); }
    QString heading() const;
    // This period's total, and "was " with the total before.
    QString totalText() const;
    QString previousText() const;
    QString badgeText() const;
    // A BadgeTone.
    int badgeTone() const;
    // { icon, color, label, currentText, previousText ("/ ₹1.2K"),
    //   currentFraction, previousFraction, badgeText, badgeTone }.
    QVariantList rows() const;
    // "No spending in either period." when nothing was spent in either.
    QString emptyText() const;
    QString buttonText() const;

    Q_INVOKABLE void toggleShowAll();

signals:
    void periodChanged();

protected:
    void compute() override;

private:
    PeriodSelection m_period {ReportPeriod::thisMonth};
    bool m_showAll = false;
    std::optional<Comparison> m_comparison;
};

// The weekday card: on which weekday the money goes, as a sentence and seven
// bars (the top day in the expense colour, other weekdays in the primary
// colour, the weekend in gold, each before a full-height track).
class TALLYN_APP_EXPORT WeekdayModel : public SnapshotModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tallyn::PeriodValue period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor weekdayColor READ weekdayColor WRITE setWeekdayColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor weekendColor READ weekendColor WRITE setWeekendColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY colorsChanged)
    Q_PROPERTY(bool hasSpending READ hasSpending NOTIFY changed)
    Q_PROPERTY(QString topDay READ topDay NOTIFY changed)
    Q_PROPERTY(QString weekendText READ weekendText NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(double maxY READ maxY NOTIFY changed)

public:
    explicit WeekdayModel(QObject *parent = nullptr);

    PeriodValue period() const { return PeriodValue(m_period); }
    void setPeriod(const PeriodValue &period);
    QColor topColor() const { return m_topColor; }
    void setTopColor(const QColor &color);
    QColor weekdayColor() const { return m_weekdayColor; }
    void setWeekdayColor(const QColor &color);
    QColor weekendColor() const { return m_weekendColor; }
    void setWeekendColor(const QColor &color);
    QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor &color);

    bool hasSpending() const;
    // The sentence: "You spend most on ", the top day's full name (bold),
    // then " · weekends are 28% of spending".
    QString topDay() const;
    QString weekendText() const;
    // The bars (BarChart's groups: a rod with its track and tooltip, the
    // short name under it, the top day's in the strong style).
    QVariantList groups() const;
    double maxY() const;

signals:
    void periodChanged();
    void colorsChanged();

protected:
    void compute() override;

private:
    PeriodSelection m_period {ReportPeriod::thisMonth};
    QColor m_topColor;
    QColor m_weekdayColor;
    QColor m_weekendColor;
    QColor m_trackColor;
    WeekdayFigures m_figures;
};

// The twelve-month card: the stacked chart of the last `months` calendar
// months, one bar each.
class TALLYN_APP_EXPORT MonthlyStackedModel : public SnapshotModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int months READ months WRITE setMonths NOTIFY monthsChanged)
    Q_PROPERTY(tallyn::StackedSpendInput input READ input NOTIFY changed)

public:
    explicit MonthlyStackedModel(QObject *parent = nullptr);

    int months() const { return m_months; }
    void setMonths(int months);
    StackedSpendInput input() const;

    // A bar's name in the chart's readout: March 2025.
    Q_INVOKABLE QString barTitle(int index) const;

signals:
    void monthsChanged();

protected:
    void compute() override;

private:
    int m_months = 12;
    StackedSpendInput m_input;
};

} // namespace tallyn
