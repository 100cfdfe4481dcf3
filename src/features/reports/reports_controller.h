#pragma once

#include "app_export.h"
#include "features/reports/ledger_feed.h"
#include "features/reports/report_cards.h"
#include "features/reports/reports_request.h"
#include "ledger/finance_store.h"
#include "ui/pickers/period_selector.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

// The reports page's logic: the chosen period and section, the requests the
// shell's holder carries (each applied, also one equal to the last), and the
// figures the page computes itself from one read per rebuild of the store of
// its run context: the period's summary and visible range, the headline
// tiles, the note of transactions in other currencies, the explorer's
// totals, the calendar's anchor and the twelve-month line. The cards compute the rest from
// `snapshot`. The store's notifications within one turn make one rebuild;
// while the page is not `active` it makes none and catches up when shown.
class TALLYN_APP_EXPORT ReportsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(tallyn::ReportsRequests *requests READ requests WRITE setRequests NOTIFY requestsChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(tallyn::PeriodValue period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(tallyn::ReportsRequests::Section section READ section WRITE setSection NOTIFY sectionChanged)
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    Q_PROPERTY(tallyn::LedgerSnapshot snapshot READ snapshot NOTIFY snapshotChanged)
    Q_PROPERTY(QString currency READ currency NOTIFY snapshotChanged)
    Q_PROPERTY(bool showsPeriodSelector READ showsPeriodSelector NOTIFY sectionChanged)
    Q_PROPERTY(bool showsTrendsNote READ showsTrendsNote NOTIFY sectionChanged)
    Q_PROPERTY(tallyn::PeriodValue exportPeriod READ exportPeriod NOTIFY exportPeriodChanged)
    Q_PROPERTY(QString periodTitle READ periodTitle NOTIFY periodChanged)
    Q_PROPERTY(QString weekdayTitle READ weekdayTitle NOTIFY periodChanged)
    Q_PROPERTY(double spent READ spent NOTIFY figuresChanged)
    Q_PROPERTY(double income READ income NOTIFY figuresChanged)
    Q_PROPERTY(double invested READ invested NOTIFY figuresChanged)
    Q_PROPERTY(double leftOver READ leftOver NOTIFY figuresChanged)
    Q_PROPERTY(QString spentCaption READ spentCaption NOTIFY figuresChanged)
    Q_PROPERTY(QString otherCurrencyNote READ otherCurrencyNote NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList explorerTotals READ explorerTotals NOTIFY figuresChanged)
    Q_PROPERTY(QDateTime calendarAnchor READ calendarAnchor NOTIFY figuresChanged)
    Q_PROPERTY(QList<double> yearIncomes READ yearIncomes NOTIFY figuresChanged)
    Q_PROPERTY(QList<double> yearSpends READ yearSpends NOTIFY figuresChanged)
    Q_PROPERTY(double yearMaxY READ yearMaxY NOTIFY figuresChanged)
    Q_PROPERTY(QStringList yearLabels READ yearLabels NOTIFY figuresChanged)

public:
    // From this width the paired cards stand side by side.
    static constexpr double wideFrom = 1000;

    explicit ReportsController(QObject *parent = nullptr);

    // Follows the store of the run context that holds the page (its view
    // starts it when complete) and works the figures out.
    void start() { m_feed->start(); }
    ReportsRequests *requests() const { return m_requests; }
    void setRequests(ReportsRequests *requests);
    bool isActive() const { return m_feed->isActive(); }
    void setActive(bool active);

    PeriodValue period() const { return PeriodValue(m_period); }
    void setPeriod(const PeriodValue &period);
    ReportsRequests::Section section() const { return ReportsRequests::Section(m_section); }
    void setSection(ReportsRequests::Section section);

    // The section tabs in their order: { value, label, icon }.
    static QVariantList sections();

    const LedgerSnapshot &snapshot() const { return m_feed->snapshot(); }
    QString currency() const { return snapshot().currency; }
    // How many times the page read the store.
    int reads() const { return m_feed->reads(); }

    bool showsPeriodSelector() const { return m_section != ReportsSection::investments; }
    bool showsTrendsNote() const { return m_section == ReportsSection::trends; }
    // All time in the investments section (it shows no period), else the period.
    PeriodValue exportPeriod() const;
    QString periodTitle() const;
    // "Spending by weekday · " and the period's title.
    QString weekdayTitle() const;

    // The headline tiles: net spending, income, net invested, left over, and
    // the caption under the spending.
    double spent() const { return double(figures().kpis.spent); }
    double income() const { return double(figures().kpis.income); }
    double invested() const { return double(figures().kpis.invested); }
    double leftOver() const { return double(figures().kpis.leftOver); }
    QString spentCaption() const { return figures().kpis.spentCaption; }
    // Empty when every transaction of the period is in the wallet's currency.
    QString otherCurrencyNote() const { return figures().otherCurrencyNote; }
    // The period's spending by category, largest first, as { category, amount }.
    QVariantList explorerTotals() const { return figures().explorerTotals; }
    // The last day of the visible range: the calendar opens on its month.
    QDateTime calendarAnchor() const { return figures().calendarAnchor; }
    // The twelve-month line (see YearLineFigures).
    QList<double> yearIncomes() const { return yearLine().incomes; }
    QList<double> yearSpends() const { return yearLine().spends; }
    double yearMaxY() const { return yearLine().maxY; }
    QStringList yearLabels() const { return yearLine().labels; }
    // The tooltip at a month of the line: its income and its drawn net
    // spending, compact, one per line.
    Q_INVOKABLE QString yearTooltip(int month) const;

    Q_INVOKABLE static bool isWide(double width) { return width >= wideFrom; }

    void classBegin() override;
    void componentComplete() override;

signals:
    void requestsChanged();
    void activeChanged();
    void periodChanged();
    void sectionChanged();
    void exportPeriodChanged();
    void snapshotChanged();
    void figuresChanged();

private:
    struct Figures {
        PeriodKpiFigures kpis;
        QString otherCurrencyNote;
        QVariantList explorerTotals;
        QDateTime calendarAnchor;
    };

    void applyRequest();
    void snapshotArrived();
    const Figures &figures() const;
    const YearLineFigures &yearLine() const;

    LedgerFeed *m_feed;
    QPointer<ReportsRequests> m_requests;
    PeriodSelection m_period {ReportPeriod::thisMonth};
    ReportsSection m_section = ReportsSection::overview;
    mutable std::optional<Figures> m_figures;
    mutable std::optional<YearLineFigures> m_yearLine;
};

} // namespace tallyn
