import QtQuick
import QtQuick.Layouts
import Tallyn

// The main shell of a signed-in user with a wallet: the four destinations
// (Home, Activity, Budgets, Reports) under a top bar, switched by a side
// rail from 840 pixels of width and by a bottom bar below that; the add
// button; the settings page behind the account's circle and the rail's
// settings tile. It finds the run context itself.
//
// The pages lie in one stack for both layouts, so a resize never makes a
// page anew; each is created when first shown and then kept with its state.
// Text shared into the application opens the message review sheet. Home
// asks for the other destinations, and for Reports on a period.
Item {
    id: appShell

    readonly property ShellController controller: shellController
    readonly property AppContext appContext: AppContext.context
    readonly property bool addEnabled: appContext !== null

    function openAddMenu() {
        AddMenu.open(appShell)
    }

    function openSettings() {
        Controls.push(appShell, settingsPage)
    }

    ShellController {
        id: shellController
        shell: appShell
        availableWidth: appShell.width
        onTextShared: (text) => SmsImports.openSheet(appShell, text)
    }

    Component.onCompleted: shellController.start()

    AppBackdrop {
        anchors.fill: parent
    }

    ShellRail {
        objectName: "rail"
        visible: shellController.wide
        height: parent.height
        destinations: shellController.destinations
        currentIndex: shellController.pageIndex
        onSelected: (index) => shellController.goTo(index)
        onSettingsRequested: appShell.openSettings()
    }

    Item {
        id: content
        objectName: "shellContent"
        x: shellController.contentX
        width: shellController.contentWidth
        height: parent.height - (bottomBar.visible ? bottomBar.height : 0)

        ShellTopBar {
            id: topBar
            objectName: "topBar"
            width: parent.width
            controller: appShell.controller
            compact: !shellController.wide
            onAccountRequested: appShell.openSettings()
        }

        Item {
            id: pageArea
            objectName: "pageArea"
            y: topBar.height
            width: parent.width
            height: parent.height - topBar.height

            FadeOnChange {
                anchors.fill: parent
                key: shellController.pageIndex

                StackLayout {
                    id: pages
                    objectName: "pages"
                    anchors.fill: parent
                    currentIndex: shellController.pageIndex

                    Item {
                        Loader {
                            objectName: "page-Home"
                            anchors.fill: parent
                            active: shellController.created[0]
                            sourceComponent: DashboardPage {
                                headerInset: shellController.pageInset
                                onSeeAllTransactions: shellController.goTo(1)
                                onOpenBudgets: shellController.goTo(2)
                                onOpenReports: (period) => shellController.openReports(period, ReportsRequests.Overview)
                            }
                        }
                    }
                    Item {
                        Loader {
                            objectName: "page-Activity"
                            anchors.fill: parent
                            anchors.rightMargin: shellController.pageInset
                            active: shellController.created[1]
                            sourceComponent: TransactionsPage {}
                        }
                    }
                    Item {
                        Loader {
                            objectName: "page-Budgets"
                            anchors.fill: parent
                            anchors.rightMargin: shellController.pageInset
                            active: shellController.created[2]
                            sourceComponent: BudgetsPage {}
                        }
                    }
                    Item {
                        Loader {
                            objectName: "page-Reports"
                            anchors.fill: parent
                            anchors.rightMargin: shellController.pageInset
                            active: shellController.created[3]
                            sourceComponent: ReportsPage {
                                requests: shellController.reportsRequests
                                visible: shellController.pageIndex === 3
                            }
                        }
                    }
                }
            }

            ShellAddButton {
                objectName: "addButton"
                visible: shellController.wide
                enabled: appShell.addEnabled
                anchors.top: parent.top
                anchors.topMargin: 6
                anchors.right: parent.right
                anchors.rightMargin: 24
                onTapped: appShell.openAddMenu()
            }
        }
    }

    ShellBottomBar {
        id: bottomBar
        objectName: "bottomBar"
        visible: !shellController.wide
        width: parent.width
        anchors.bottom: parent.bottom
        destinations: shellController.destinations
        currentIndex: shellController.pageIndex
        addEnabled: appShell.addEnabled
        onSelected: (index) => shellController.goTo(index)
        onAddTapped: appShell.openAddMenu()
    }

    Component {
        id: settingsPage
        SettingsPage {}
    }
}
