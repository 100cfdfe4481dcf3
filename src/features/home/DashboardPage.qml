import QtQuick
import Tallyn

// The Home destination: a dashboard of the active wallet for the period the
// user picks (This month at first). The greeting and the period, then either
// the invitation (no transaction yet) or the hero card, quick actions, tiles,
// insights, safe to spend, where the money went, the trend, budgets, goals,
// investments, subscriptions and recent activity: in one column, or in two
// (11 to 10) from 820 pixels of width. A resize moves the blocks and makes
// none anew. It finds the run context itself and asks the shell, through
// its signals, for the transactions list, Budgets, or Reports on a period.
Item {
    id: dashboardPage

    readonly property DashboardModel model: dashboard
    // Room the shell keeps free at the top right for its floating add
    // button: the greeting and the wallet's name are cut before it.
    property real headerInset: 0
    signal seeAllTransactions
    signal openBudgets
    signal openReports(periodSelection period)

    function add(type) {
        TransactionForms.showTransactionSheet(dashboardPage, { initialType: type })
    }
    function addFromMessage() {
        SmsImports.openSheet(dashboardPage)
    }
    function openGlanceSettings() {
        Controls.openSheet(dashboardPage, glanceSheet, { prefs: dashboard.glancePrefs })
    }

    DashboardModel {
        id: dashboard
        page: dashboardPage
        availableWidth: dashboardPage.width
    }

    Component.onCompleted: dashboard.start()

    Component {
        id: glanceSheet
        GlanceSettingsSheet {}
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    Flickable {
        id: flick
        objectName: "homeFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.y + body.height + 48
        clip: true

        Column {
            id: body
            x: 20
            y: 16
            width: flick.width - 40
            spacing: 16

            Appear {
                width: parent.width - dashboardPage.headerInset
                implicitHeight: greeting.implicitHeight
                Column {
                    id: greeting
                    width: parent.width
                    spacing: 2
                    AppText {
                        objectName: "homeGreeting"
                        width: parent.width
                        text: dashboard.greeting
                        textStyle: Theme.text.headlineSmall
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    AppText {
                        objectName: "homeSubtitle"
                        width: parent.width
                        text: dashboard.subtitle
                        color: Theme.scheme.onSurfaceVariant
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }

            Appear {
                delay: 60
                width: parent.width
                implicitHeight: period.implicitHeight
                PeriodSelector {
                    id: period
                    objectName: "homePeriod"
                    selection: dashboard.selection
                    now: dashboard.now
                    onChanged: (selection) => dashboard.selection = selection
                }
            }

            HomeEmptyState {
                visible: dashboard.empty
                width: parent.width
                onAddExpense: dashboardPage.add("expense")
                onAddFromMessage: dashboardPage.addFromMessage()
            }

            Item {
                id: blocks
                objectName: "homeBlocks"
                visible: !dashboard.empty
                readonly property real gap: 20
                readonly property real leftWidth: dashboard.twoColumns ? (width - gap) * 11 / 21 : width
                readonly property real rightWidth: dashboard.twoColumns ? width - leftWidth - gap : width
                width: parent.width
                height: dashboard.twoColumns ? Math.max(recentColumn.y + recentColumn.height, rightColumn.height)
                                             : recentColumn.y + recentColumn.height

                Column {
                    id: leftColumn
                    objectName: "homeLeftColumn"
                    width: blocks.leftWidth
                    spacing: 16

                    Repeater {
                        model: [dashboard.heroKey]
                        Appear {
                            delay: 100
                            offset: Qt.point(0, 24)
                            startScale: 0.96
                            width: leftColumn.width
                            implicitHeight: hero.implicitHeight
                            HomeHeroCard {
                                id: hero
                                objectName: "homeHero"
                                width: parent.width
                                // Inside the delegate a bare name finds the
                                // card's own property before the page's ids.
                                dashboard: dashboardPage.model
                            }
                        }
                    }
                    Appear {
                        delay: 240
                        width: parent.width
                        implicitHeight: quickActions.implicitHeight
                        HomeQuickActions {
                            id: quickActions
                            width: parent.width
                            onAdd: (type) => dashboardPage.add(type)
                            onAddFromMessage: dashboardPage.addFromMessage()
                        }
                    }
                    Appear {
                        delay: 140
                        width: parent.width
                        implicitHeight: glance.implicitHeight
                        Column {
                            id: glance
                            width: parent.width
                            spacing: 8
                            SectionHeader {
                                width: parent.width
                                title: "Spending at a glance"
                                trailing: Row {
                                    spacing: 4
                                    AppButton {
                                        objectName: "glance-reports"
                                        anchors.verticalCenter: parent.verticalCenter
                                        style: "text"
                                        text: "Reports"
                                        onClicked: dashboardPage.openReports(dashboard.selection)
                                    }
                                    IconButton {
                                        objectName: "glance-settings"
                                        anchors.verticalCenter: parent.verticalCenter
                                        icon: "tune_rounded"
                                        iconSize: 20
                                        tooltip: "Choose tiles"
                                        onClicked: dashboardPage.openGlanceSettings()
                                    }
                                }
                            }
                            QuickTotalsStrip {
                                width: parent.width
                                dashboard: dashboard
                                onOpen: (period) => dashboardPage.openReports(period)
                            }
                        }
                    }
                    // A card that can be empty shows by its model: its own
                    // `visible` reads false while this box is hidden, so a
                    // box that followed it would never show again.
                    Appear {
                        delay: 160
                        visible: insights.model.insights.length > 0
                        width: parent.width
                        implicitHeight: insights.implicitHeight
                        InsightsCard {
                            id: insights
                            objectName: "homeInsights"
                            width: parent.width
                            snapshot: dashboard.snapshot
                            maxItems: 4
                        }
                    }
                    Appear {
                        delay: 160
                        width: parent.width
                        implicitHeight: safeToSpend.implicitHeight
                        SafeToSpendCard {
                            id: safeToSpend
                            objectName: "safeToSpendCard"
                            width: parent.width
                            dashboard: dashboard
                            onSetBudget: dashboardPage.openBudgets()
                        }
                    }
                }

                Column {
                    id: rightColumn
                    objectName: "homeRightColumn"
                    x: dashboard.twoColumns ? blocks.leftWidth + blocks.gap : 0
                    y: dashboard.twoColumns ? 0 : leftColumn.height + 16
                    width: blocks.rightWidth
                    spacing: 16

                    Appear {
                        delay: 120
                        width: parent.width
                        implicitHeight: whereItWent.implicitHeight
                        Column {
                            id: whereItWent
                            width: parent.width
                            spacing: 8
                            SectionHeader {
                                width: parent.width
                                title: "Where it went"
                            }
                            SurfaceCard {
                                objectName: "homeNoSpending"
                                visible: !dashboard.hasSpending
                                width: parent.width
                                implicitHeight: noSpending.implicitHeight + topPadding + bottomPadding
                                AppText {
                                    id: noSpending
                                    width: parent.width
                                    text: "No spending in this period yet."
                                    color: Theme.scheme.onSurfaceVariant
                                    wrapMode: Text.Wrap
                                }
                            }
                            SpendingExplorer {
                                objectName: "homeExplorer"
                                visible: dashboard.hasSpending
                                width: parent.width
                                snapshot: dashboard.snapshot
                                totals: dashboard.explorerTotals
                                title: dashboard.periodTitle
                            }
                        }
                    }
                    Appear {
                        delay: 80
                        width: parent.width
                        implicitHeight: trend.implicitHeight
                        HomeTrendCard {
                            id: trend
                            width: parent.width
                            dashboard: dashboard
                        }
                    }
                    Appear {
                        visible: dashboard.hasBudgets
                        width: parent.width
                        implicitHeight: budgets.implicitHeight
                        HomeBudgetCard {
                            id: budgets
                            objectName: "homeBudgets"
                            width: parent.width
                            dashboard: dashboard
                        }
                    }
                    Appear {
                        delay: 120
                        width: parent.width
                        implicitHeight: goals.implicitHeight
                        GoalsCard {
                            id: goals
                            objectName: "homeGoals"
                            width: parent.width
                            maxGoals: 3
                        }
                    }
                    Appear {
                        delay: 120
                        visible: !investments.model.empty
                        width: parent.width
                        implicitHeight: investments.implicitHeight
                        InvestmentsSnapshotCard {
                            id: investments
                            objectName: "homeInvestments"
                            width: parent.width
                            snapshot: dashboard.snapshot
                        }
                    }
                    Appear {
                        delay: 100
                        visible: !subscriptions.controller.empty
                        width: parent.width
                        implicitHeight: subscriptions.implicitHeight
                        SubscriptionsCard {
                            id: subscriptions
                            objectName: "homeSubscriptions"
                            width: parent.width
                            now: dashboard.now
                        }
                    }
                }

                HomeRecentCard {
                    id: recentColumn
                    objectName: "homeRecent"
                    y: dashboard.twoColumns ? leftColumn.height + 16 : rightColumn.y + rightColumn.height + 16
                    width: blocks.leftWidth
                    dashboard: dashboard
                    onSeeAll: dashboardPage.seeAllTransactions()
                    onOpenTransaction: (transactionId) => TransactionForms.showTransactionSheet(
                        dashboardPage, { existing: transactionId })
                }
            }
        }
    }
}
