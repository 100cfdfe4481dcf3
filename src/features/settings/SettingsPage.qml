import QtQuick
import Tallyn

// "Account & settings": the account, sync, wallets and theme on the left;
// reminders, data, help, security and the danger zone on the right. Two
// columns from 1100 pixels of width, else one below the other; the maker's
// footer under both. It finds the run context itself.
AppPage {
    id: settingsPage

    readonly property SettingsController controller: settingsController

    function openHelp() {
        Help.openPage(settingsPage)
    }
    function openAbout() {
        Controls.push(settingsPage, aboutPage)
    }

    title: "Account & settings"
    maxContentWidth: settingsController.maxContentWidth

    SettingsController {
        id: settingsController
        page: settingsPage
        availableWidth: settingsPage.width
        nameDialog: Component { AccountNameDialog {} }
        passwordDialog: Component { AccountPasswordDialog {} }
        biometricDialog: Component { AccountBiometricDialog {} }
        deleteDialog: Component { AccountDeleteDialog {} }
        unsyncedDialog: Component { UnsyncedChangesDialog {} }
    }

    Component.onCompleted: settingsController.start()

    Item {
        id: groups
        objectName: "settingsGroups"
        readonly property real columnWidth: settingsController.twoColumns ? (width - 24) / 2 : width
        width: parent.width
        height: settingsController.twoColumns ? Math.max(leftGroup.height, rightGroup.height)
            : leftGroup.height + 16 + rightGroup.height

        Column {
            id: leftGroup
            objectName: "leftGroup"
            width: groups.columnWidth
            spacing: 16

            SettingsProfileCard {
                width: parent.width
                controller: settingsPage.controller
            }
            SettingsSyncCard {
                width: parent.width
                controller: settingsPage.controller
            }
            Column {
                width: parent.width
                SectionHeader {
                    width: parent.width
                    title: "Wallets"
                    trailing: AppButton {
                        objectName: "addWallet"
                        style: "text"
                        icon: "add_rounded"
                        text: "Add"
                        onClicked: Wallets.openWalletSheet(settingsPage, "")
                    }
                }
                SettingsWalletsCard {
                    width: parent.width
                    onWalletTapped: walletId => Wallets.openWalletSheet(settingsPage, walletId)
                }
            }
            Column {
                width: parent.width
                SectionHeader {
                    width: parent.width
                    title: "Appearance"
                }
                SurfaceCard {
                    width: parent.width
                    SegmentedButtons {
                        id: themeSegments
                        objectName: "themeMode"
                        width: parent.width
                        segments: [
                            { value: "system", label: "System" },
                            { value: "light", label: "Light" },
                            { value: "dark", label: "Dark" }
                        ]
                        value: settingsController.themeMode
                        onActivated: (value) => settingsController.setThemeMode(value)
                    }
                }
            }
        }

        Column {
            id: rightGroup
            objectName: "rightGroup"
            x: settingsController.twoColumns ? groups.columnWidth + 24 : 0
            y: settingsController.twoColumns ? 0 : leftGroup.height + 16
            width: groups.columnWidth
            spacing: 16

            Column {
                width: parent.width
                SectionHeader {
                    width: parent.width
                    title: "Reminders"
                }
                ReminderSettingsCard {
                    objectName: "reminderCard"
                    width: parent.width
                }
            }
            Column {
                width: parent.width
                SectionHeader {
                    width: parent.width
                    title: "Your data"
                }
                SurfaceCard {
                    width: parent.width
                    padding: 0
                    ListRow {
                        id: exportRow
                        objectName: "exportRow"
                        width: parent.width
                        icon: "download_rounded"
                        title: "Export"
                        subtitle: "A PDF report or a CSV spreadsheet of your transactions"
                        trailing: AppIcon { name: "chevron_right_rounded"; color: Theme.scheme.onSurfaceVariant }
                        onClicked: Exports.showSheet(exportRow)
                    }
                }
            }
            Column {
                width: parent.width
                SectionHeader {
                    width: parent.width
                    title: "Help & about"
                }
                SurfaceCard {
                    width: parent.width
                    padding: 0
                    Column {
                        id: helpRows
                        width: parent.width
                        ListRow {
                            objectName: "helpRow"
                            width: parent.width
                            icon: "help_outline_rounded"
                            title: "Help & support"
                            subtitle: "Answers, and how to reach us"
                            trailing: AppIcon { name: "chevron_right_rounded"; color: Theme.scheme.onSurfaceVariant }
                            onClicked: settingsPage.openHelp()
                        }
                        AppDivider { width: parent.width }
                        ListRow {
                            objectName: "aboutRow"
                            width: parent.width
                            icon: "info_outline_rounded"
                            title: "About Tallyn"
                            subtitle: "Version, Quendo Labs, privacy and terms"
                            trailing: AppIcon { name: "chevron_right_rounded"; color: Theme.scheme.onSurfaceVariant }
                            onClicked: settingsPage.openAbout()
                        }
                    }
                }
            }
            Column {
                width: parent.width
                SectionHeader {
                    width: parent.width
                    title: "Security"
                }
                SettingsSecurityCard {
                    width: parent.width
                    controller: settingsPage.controller
                }
            }
            Column {
                width: parent.width
                SectionHeader {
                    width: parent.width
                    title: "Danger zone"
                }
                SurfaceCard {
                    width: parent.width
                    Column {
                        id: danger
                        width: parent.width
                        spacing: 14
                        AppText {
                            width: parent.width
                            text: "Deleting your account permanently removes your profile, every wallet and all transactions from our servers and this device. This cannot be undone."
                            color: Theme.scheme.onSurfaceVariant
                            wrapMode: Text.Wrap
                        }
                        AppButton {
                            objectName: "deleteAccount"
                            style: "outlined"
                            icon: "delete_forever_rounded"
                            text: "Delete my account"
                            tint: Theme.finance.expense
                            onClicked: settingsController.deleteAccount()
                        }
                    }
                }
            }
        }
    }

    QuendoFooter {
        objectName: "settingsFooter"
        y: groups.height + 32
        anchors.horizontalCenter: parent.horizontalCenter
    }

    // The page's plain message bar (the lock switch tells its failures here).
    MessageBar {
        objectName: "settingsMessageBar"
        parent: settingsPage
        anchors.fill: parent
        z: 10
    }

    Component {
        id: aboutPage
        AboutPage {}
    }
}
