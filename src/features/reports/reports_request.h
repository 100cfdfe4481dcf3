#pragma once

#include "analytics/period_range.h"
#include "app_export.h"
#include "ui/pickers/period_selector.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

// The sections of the reports page, in the order of its tabs.
enum class ReportsSection { overview, categories, trends, investments };

// "Overview", "Categories", "Trends", "Investments".
QString reportsSectionLabel(ReportsSection section);
// The icon above the label on the section's tab.
QString reportsSectionIcon(ReportsSection section);

// A request to show the Reports destination on a period and a section. It
// has no equality: every request set on the holder is applied, also one equal
// to the last.
struct ReportsRequest {
    PeriodSelection period;
    ReportsSection section;
};

// The shell's holder of the current reports request, `ReportsRequests` in
// QML. It holds none until the first request, notifies on every request set
// (also one equal to the last) and is never cleared: a reports page created
// later still applies the last request.
class TALLYN_APP_EXPORT ReportsRequests : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool holding READ holding NOTIFY requested)
    Q_PROPERTY(tallyn::PeriodValue period READ period NOTIFY requested)
    Q_PROPERTY(Section section READ section NOTIFY requested)

public:
    enum Section {
        Overview = int(ReportsSection::overview),
        Categories = int(ReportsSection::categories),
        Trends = int(ReportsSection::trends),
        Investments = int(ReportsSection::investments),
    };
    Q_ENUM(Section)

    explicit ReportsRequests(QObject *parent = nullptr);

    const std::optional<ReportsRequest> &current() const { return m_current; }
    void set(const ReportsRequest &request);

    bool holding() const { return m_current.has_value(); }
    // This month and the overview while the holder is empty.
    PeriodValue period() const;
    Section section() const;

    Q_INVOKABLE void request(const tallyn::PeriodValue &period, tallyn::ReportsRequests::Section section);

    Q_INVOKABLE static QString sectionLabel(tallyn::ReportsRequests::Section section);
    Q_INVOKABLE static QString sectionIcon(tallyn::ReportsRequests::Section section);

signals:
    void requested();

private:
    std::optional<ReportsRequest> m_current;
};

} // namespace tallyn
