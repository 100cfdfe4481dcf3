import QtQuick
import QtQuick.Layouts
import Tallyn

// The Reports destination: the active wallet's figures for one period in four
// sections (overview, categories, trends, investments) picked by tabs, the
// period above them, and the PDF button. The shell makes it once, keeps it
// while other destinations show, and hands it its holder of reports
// requests, each of which the page applies (period and section).
// Cards stand in pairs from 1000 pixels of width, else one under the other.
Item {
    id: page

    property ReportsRequests requests
    readonly property ReportsController controller: controller
    readonly property bool wide: controller.isWide(width)

    ReportsController {
        id: controller
        requests: page.requests
        active: page.visible
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    Flickable {
        id: flick
        objectName: "reportsBody"
        anchors.fill: parent
        contentWidth: width
        // Free space below the last card.
        contentHeight: column.y + column.height + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 20
            y: 16
            width: flick.width - 40
            spacing: 16

            RowLayout {
                width: parent.width
                AppText {
                    objectName: "reportsTitle"
                    Layout.fillWidth: true
                    text: "Reports"
                    textStyle: Theme.text.headlineSmall
                    Accessible.role: Accessible.Heading
                }
                // The spending report of the shown period (all time in the
                // investments section); the export reports its own outcome.
                AppButton {
                    id: pdfButton
                    objectName: "reports-pdf"
                    readonly property ExportProgress exports: Window.window ? Exports.progressOf(pdfButton) : null
                    style: "text"
                    busy: exports !== null && exports.busy
                    icon: "picture_as_pdf"
                    text: "PDF"
                    onClicked: Exports.exportPdf(page, controller.exportPeriod)
                }
            }

            ReportsSectionTabs {
                objectName: "sectionTabs"
                width: parent.width
                sections: controller.sections
                section: controller.section
                onTapped: (section) => controller.section = section
            }

            PeriodSelector {
                objectName: "reportsPeriod"
                visible: controller.showsPeriodSelector
                selection: controller.period
                now: controller.snapshot.now
                onChanged: (selection) => controller.period = selection
            }

            AppText {
                objectName: "trendsNote"
                visible: controller.showsTrendsNote
                width: parent.width
                text: "The monthly charts always show the last 12 months; the weekday chart follows this period."
                textStyle: Theme.text.labelSmall
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }

            CrossFade {
                id: body
                objectName: "sectionBody"
                width: parent.width
                key: controller.section
                delegate: sectionComponent
            }
        }
    }

    Component {
        id: sectionComponent
        Loader {
            required property var key
            sourceComponent: [overview, categories, trends, investments][key]
        }
    }

    Component {
        id: overview
        Column {
            objectName: "overviewSection"
            spacing: 16

            PeriodKpis {
                width: parent.width
                currency: controller.currency
                spent: controller.spent
                income: controller.income
                invested: controller.invested
                leftOver: controller.leftOver
                spentCaption: controller.spentCaption
            }
            AppText {
                objectName: "otherCurrencyNote"
                visible: controller.otherCurrencyNote !== ""
                width: parent.width
                text: controller.otherCurrencyNote
                color: Theme.finance.warning
                wrapMode: Text.Wrap
            }
            ReportsPair {
                width: parent.width
                wide: page.wide
                leftCards: [
                    SectionHeader { title: "Spending totals" },
                    TotalsBreakdownCard {
                        objectName: "overviewTotals"
                        snapshot: controller.snapshot
                        period: controller.period
                    }
                ]
                rightCards: [
                    SectionHeader { title: "Spending calendar" },
                    SpendingCalendarCard {
                        objectName: "spendingCalendar"
                        snapshot: controller.snapshot
                        anchor: controller.calendarAnchor
                    }
                ]
            }
        }
    }

    Component {
        id: categories
        Column {
            objectName: "categoriesSection"
            spacing: 16

            ReportsPair {
                width: parent.width
                wide: page.wide
                leftCards: [
                    SectionHeader { title: "Where the money went" },
                    SpendingExplorer {
                        objectName: "spendingExplorer"
                        snapshot: controller.snapshot
                        totals: controller.explorerTotals
                        title: controller.periodTitle
                    }
                ]
                rightCards: [
                    SectionHeader { title: "Compared with the period before" },
                    CategoryCompareCard {
                        objectName: "categoryCompare"
                        snapshot: controller.snapshot
                        period: controller.period
                    }
                ]
            }
            SectionHeader {
                width: parent.width
                title: "Category totals"
            }
            TotalsBreakdownCard {
                objectName: "category-totals"
                width: parent.width
                snapshot: controller.snapshot
                period: controller.period
                initialView: TotalsBreakdownModel.Category
            }
        }
    }

    Component {
        id: trends
        Column {
            objectName: "trendsSection"
            spacing: 16

            SectionHeader {
                width: parent.width
                title: "Monthly spending by category"
            }
            MonthlyStackedCard {
                objectName: "monthlyStacked"
                width: parent.width
                snapshot: controller.snapshot
                months: 12
            }
            ReportsPair {
                width: parent.width
                wide: page.wide
                leftCards: [
                    SectionHeader { title: "Income vs spending, 12 months" },
                    SurfaceCard {
                        objectName: "yearLineCard"
                        implicitHeight: yearColumn.implicitHeight + topPadding + bottomPadding
                        Column {
                            id: yearColumn
                            width: parent.width
                            spacing: 12
                            ChartLegend {
                                width: parent.width
                                entries: [{ label: "Income", color: Theme.finance.income },
                                          { label: "Net spend", color: Theme.finance.expense }]
                            }
                            YearLineChart {
                                width: parent.width
                                controller: page.controller
                            }
                        }
                    }
                ]
                rightCards: [
                    SectionHeader { title: controller.weekdayTitle },
                    WeekdayCard {
                        objectName: "weekdayCard"
                        snapshot: controller.snapshot
                        period: controller.period
                    }
                ]
            }
        }
    }

    Component {
        id: investments
        InvestmentsOverview {
            objectName: "investmentsSection"
            snapshot: controller.snapshot
        }
    }
}
