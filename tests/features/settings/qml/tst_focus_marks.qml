import QtQuick
import QtTest
import Tallyn
import TallynTest
import TallynSettingsTest

// The settings page walked with Tab from its start: every control the focus
// reaches is scrolled into view and shows a mark that stands out 3:1 from
// what lies next to it and that nothing cuts, in both themes, in one column
// and in two.
TestCase {
    id: testCase
    name: "SettingsFocusMarks"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: rigComponent
        SettingsRig {
            readonly property alias view: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                Item {
                    objectName: "firstPage"
                    anchors.fill: parent
                }
            }
        }
    }

    Component {
        id: settingsComponent
        SettingsPage {}
    }

    function cleanup() {
        Theme.mode = Theme.Light
    }

    function settle(rig) {
        TestSupport.advance(1000)
        verify(TestSupport.waitForLayout(rig))
    }

    // Signed in with two wallets, biometrics at hand: every row and switch
    // of the page shows.
    function openSettings(width, height, mode) {
        Theme.mode = mode
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem,
                                          { width: width, height: height })
        verify(rig)
        verify(rig.signIn("focus@example.org"))
        rig.addExpense()
        rig.addForeignWallet()
        const page = Controls.push(findChild(rig.view, "firstPage"), settingsComponent).item
        settle(rig)
        tryVerify(() => findChild(page, "biometricTile").visible)
        settle(rig)
        return { rig: rig, page: page }
    }

    function test_settings_data() {
        const rows = []
        for (const size of [[960, 640], [1600, 1000]]) {
            for (const mode of [Theme.Light, Theme.Dark]) {
                rows.push({ tag: size[0] + "x" + size[1] + (mode === Theme.Dark ? " dark" : " light"),
                            width: size[0], height: size[1], mode: mode })
            }
        }
        return rows
    }

    function test_settings(data) {
        const opened = openSettings(data.width, data.height, data.mode)
        const page = opened.page
        page.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        const marks = FocusMarks.walk(page)
        const figures = marks.map(mark => mark.name + " " + mark.ratio.toFixed(2) + ":1"
            + (mark.clippedBy !== "" ? " cut by " + mark.clippedBy : ""))
        console.info(data.tag + ": " + figures.join(", "))
        compare(marks.map(mark => mark.name), ["pageBack", "profileAvatar", "editName", "syncHelp", "syncNow", "addWallet",
                                               "walletRow-0", "walletRow-1", "reminder-switch", "exportRow", "helpRow",
                                               "aboutRow", "biometricSwitch", "lockSwitch", "changePassword", "signOut",
                                               "deleteAccount"], data.tag)
        const faint = figures.filter((_, i) => marks[i].ratio < 3 || marks[i].clippedBy !== "")
        verify(faint.length === 0, data.tag + ": " + faint.join(", "))
    }

    // The marks on a row, a switch row, the outlined danger button and an
    // icon button, as the user sees them.
    function test_screenshots() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            for (const mode of [Theme.Light, Theme.Dark]) {
                const opened = openSettings(size[0], size[1], mode)
                for (const name of ["editName", "exportRow", "biometricSwitch", "deleteAccount"]) {
                    findChild(opened.page, name).forceActiveFocus(Qt.TabFocusReason)
                    verify(TestSupport.waitForLayout(opened.rig))
                    grabImage(opened.rig).save(TestSupport.artifactDir + "/focus-settings-" + name + "-" + size[0]
                        + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
                }
                opened.rig.visible = false
            }
        }
    }
}
