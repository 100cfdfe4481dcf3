/*
 * Holds the latest reports request and gives each section its tab text and icon. QML calls go
 * through request, which packs its arguments for set; listeners of requested then read the value
 * back through current.
 */
#include "features/reports/reports_request.h"

namespace tallyn {

QString reportsSectionLabel(ReportsSection section)
{
    switch (section) {
    case ReportsSection::overview:
        return QStringLiteral("Overview");
    case ReportsSection::categories:
        return QStringLiteral("Categories");
    case ReportsSection::trends:
        return QStringLiteral("Trends");
    case ReportsSection::investments:
        return QStringLiteral("Investments");
    }
    // Reached only by a number cast to the enum that names no section; the label is then empty.
    return {};
}

QString reportsSectionIcon(ReportsSection section)
{
    switch (section) {
    case ReportsSection::overview:
        return QStringLiteral("dashboard_rounded");
    case ReportsSection::categories:
        return QStringLiteral("pie_chart_rounded");
    case ReportsSection::trends:
        return QStringLiteral("insights_rounded");
    case ReportsSection::investments:
        return QStringLiteral("trending_up_rounded");
    }
    return {};
}

ReportsRequests::ReportsRequests(QObject *parent) : QObject(parent)
{
}

void ReportsRequests::set(const ReportsRequest &request)
{
    // Stored before the signal, because directly connected slots read current() while it is
    // emitted.
    m_current = request;
    emit requested();
}

PeriodValue ReportsRequests::period() const
{
    return PeriodValue(m_current ? m_current->period : PeriodSelection(ReportPeriod::thisMonth));
}

ReportsRequests::Section ReportsRequests::section() const
{
    // The cast keeps the number, which is valid because Section's enumerators are defined from
    // those of ReportsSection.
    return Section(m_current ? m_current->section : ReportsSection::overview);
}

void ReportsRequests::request(const PeriodValue &period, Section section)
{
    set({period.selection, ReportsSection(section)});
}

QString ReportsRequests::sectionLabel(Section section)
{
    return reportsSectionLabel(ReportsSection(section));
}

QString ReportsRequests::sectionIcon(Section section)
{
    return reportsSectionIcon(ReportsSection(section));
}

} // namespace tallyn
