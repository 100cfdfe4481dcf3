import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "AppShell"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: rigComponent
        ContextRig {
            readonly property alias view: navigatorView
            readonly property alias shell: shell
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                AppShell {
                    id: shell
                    anchors.fill: parent
                }
            }
        }
    }

    SaveFailureLever {
        id: saves
    }

    function createShell(width, height) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem,
            { width: width, height: height })
        verify(TestSupport.waitForLayout(rig))
        // The receiver of shared text asks the host once; its answer comes
        // on a later turn, before the rig goes.
        wait(20)
        return rig
    }

    function find(rig, name) {
        return findChild(rig.shell, name)
    }

    function settle(rig) {
        TestSupport.advance(600)
        verify(TestSupport.waitForLayout(rig))
    }

    function test_railFrom840_bottomBarBelow_data() {
        return [
            { tag: "960, the smallest window", width: 960, rail: true, content: 856 },
            { tag: "840", width: 840, rail: true, content: 736 },
            { tag: "839", width: 839, rail: false, content: 839 },
            { tag: "1600", width: 1600, rail: true, content: 1496 }
        ]
    }

    function test_railFrom840_bottomBarBelow(data) {
        const rig = createShell(data.width, 640)
        compare(find(rig, "rail").visible, data.rail)
        compare(find(rig, "bottomBar").visible, !data.rail)
        compare(find(rig, "addButton").visible, data.rail)
        compare(find(rig, "shellContent").width, data.content)
        compare(find(rig, "brandMark").visible, !data.rail)
    }

    // Wide, only Home takes the content's full width; the others keep 80
    // pixels free for the floating add button.
    function test_pagesBesideTheAddButton() {
        const rig = createShell(960, 640)
        compare(find(rig, "page-Home").width, 856)
        for (const index of [1, 2, 3]) {
            rig.shell.controller.goTo(index)
            settle(rig)
        }
        compare(find(rig, "page-Activity").width, 776)
        compare(find(rig, "page-Budgets").width, 776)
        compare(find(rig, "page-Reports").width, 776)
        const add = find(rig, "addButton")
        const corner = add.mapToItem(find(rig, "pageArea"), add.width, 0)
        compare(corner.x, 856 - 24)
        compare(corner.y, 6)
    }

    // The add button and the bottom bar's add slot open the add menu.
    function test_addOpensTheAddMenu_data() {
        return [{ tag: "rail", width: 960 }, { tag: "bottom bar", width: 700 }]
    }
    function test_addOpensTheAddMenu(data) {
        const rig = createShell(data.width, 640)
        mouseClick(data.width >= 840 ? find(rig, "addButton") : findChild(find(rig, "bottomBar"), "bottomAddButton"))
        settle(rig)
        verify(findChild(rig.view, "add-expense"))
        verify(findChild(rig.view, "add-message").enabled)
    }

    function test_contentNeverWiderThan1600() {
        const rig = createShell(2000, 800)
        const content = find(rig, "shellContent")
        compare(content.width, 1600)
        compare(content.x, 104 + (2000 - 104 - 1600) / 2)
    }

    // Each destination is made when first shown and kept across switches
    // and resizes, in both layouts.
    function test_pagesAreKeptAcrossSwitchesAndResizes() {
        const rig = createShell(1200, 800)
        const home = find(rig, "page-Home").item
        verify(home !== null)
        compare(find(rig, "page-Reports").item, null)

        mouseClick(find(rig, "railButton-Reports"))
        settle(rig)
        compare(rig.shell.controller.pageIndex, 3)
        const reports = find(rig, "page-Reports").item
        verify(reports !== null)
        verify(reports.visible)
        verify(!home.visible)

        rig.width = 700
        settle(rig)
        verify(find(rig, "bottomBar").visible)
        compare(rig.shell.controller.pageIndex, 3)
        compare(find(rig, "page-Reports").item, reports)

        mouseClick(find(rig, "bottomSlot-Home"))
        settle(rig)
        compare(rig.shell.controller.pageIndex, 0)
        rig.width = 1200
        settle(rig)
        compare(find(rig, "page-Home").item, home)
        compare(find(rig, "page-Reports").item, reports)
        compare(find(rig, "page-Activity").item, null)
        verify(home.visible)
    }

    function test_railAndBottomBarShowTheSelection() {
        const rig = createShell(960, 640)
        verify(find(rig, "railButton-Home").selected)
        mouseClick(find(rig, "railButton-Budgets"))
        settle(rig)
        verify(!find(rig, "railButton-Home").selected)
        verify(find(rig, "railButton-Budgets").selected)
        compare(findChild(find(rig, "railButton-Budgets"), "railGoldBar").width, 14)
        compare(findChild(find(rig, "railButton-Home"), "railGoldBar").width, 0)

        rig.width = 800
        settle(rig)
        verify(find(rig, "bottomSlot-Budgets").selected)
        compare(findChild(find(rig, "bottomSlot-Budgets"), "slotGoldBar").width, 16)
        mouseClick(find(rig, "bottomSlot-Activity"))
        settle(rig)
        compare(rig.shell.controller.pageIndex, 1)
    }

    function test_openingReportsFromHome() {
        const rig = createShell(960, 640)
        rig.shell.controller.openReports(Periods.fixed(Periods.PreviousMonth), ReportsRequests.Overview)
        settle(rig)
        compare(rig.shell.controller.pageIndex, 3)
        verify(find(rig, "railButton-Reports").selected)
        const requests = rig.shell.controller.reportsRequests
        verify(requests.holding)
        compare(requests.period.period, Periods.PreviousMonth)
    }

    function test_settingsOpenFromTheAccountAndTheRail() {
        const rig = createShell(960, 640)
        mouseClick(find(rig, "accountButton"))
        settle(rig)
        compare(rig.view.navigator.depth, 1)
        compare(findChild(rig.view, "pageTitle").text, "Account & settings")
        rig.view.navigator.pop()
        settle(rig)

        mouseClick(find(rig, "railButton-Settings"))
        settle(rig)
        compare(rig.view.navigator.depth, 1)
        rig.view.navigator.pop()
    }

    function test_signedOutTheCircleShowsAQuestionMark() {
        const rig = createShell(960, 640)
        compare(findChild(find(rig, "accountButton"), "avatarPicture").initial, "?")
    }

    // Signed in, the badge shows the sync; a tap syncs at once and cannot
    // be repeated while that runs.
    function test_badgeTapSyncs() {
        const rig = createShell(960, 640)
        verify(rig.startServer())
        verify(rig.signIn("badge@example.org", true))
        const badge = find(rig, "syncBadge")
        const label = findChild(badge, "badgeLabel")
        compare(label.text, "Synced")
        compare(badge.Accessible.name, "All changes saved. Tap to sync now.")
        compare(findChild(find(rig, "accountButton"), "avatarPicture").initial, "R")
        verify(!findChild(badge, "badgeRing").visible)

        mouseClick(badge)
        compare(label.text, "Syncing")
        verify(findChild(badge, "badgeRing").visible)
        verify(!badge.tappable)
        tryCompare(label, "text", "Synced", 10000)
        verify(badge.tappable)
    }

    // While the ledger cannot be saved the interface's message bar says so,
    // with the reason, and stays until a save succeeds again; a failure
    // that came before the shell shows as the shell appears.
    function test_saveFailureStaysUntilASaveSucceeds() {
        const rig = createShell(960, 640)
        verify(saves.failSaves(rig.appContext, "No space left on device"))
        const bar = findChild(rig.view, "tallynMessageBar")
        verify(bar !== null)
        verify(bar.host.shown)
        compare(bar.host.message, "Tallyn can't save changes to this computer. No space left on device")
        TestSupport.advance(30000)
        verify(bar.host.shown)
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            TestSupport.advance(1000)
            verify(TestSupport.waitForLayout(rig))
            grabImage(rig).save(TestSupport.artifactDir + "/shell-save-failure-"
                + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        Theme.mode = Theme.Light

        verify(saves.failSaves(rig.appContext, "Permission denied"))
        compare(bar.host.message, "Tallyn can't save changes to this computer. Permission denied")
        verify(saves.failSaves(rig.appContext, ""))
        verify(!bar.host.shown)
        rig.destroy()

        const failing = createTemporaryObject(rigComponent, testCase.Window.window.contentItem,
            { width: 960, height: 640, visible: false })
        verify(saves.failSaves(failing.appContext, "Read-only file system"))
        failing.visible = true
        verify(TestSupport.waitForLayout(failing))
        tryVerify(() => {
            const bar = findChild(failing.view, "tallynMessageBar")
            return bar !== null && bar.host.shown
        }, 5000, "the message bar shows the earlier failure")
        const later = findChild(failing.view, "tallynMessageBar")
        compare(later.host.message, "Tallyn can't save changes to this computer. Read-only file system")
    }

    function test_screenshots() {
        verify(TestSupport.artifactDir.length > 0)
        const shots = [
            { name: "shell-960", width: 960, height: 640, page: 0 },
            { name: "shell-1600", width: 1600, height: 1000, page: 2 },
            { name: "shell-narrow", width: 700, height: 640, page: 1 }
        ]
        for (const shot of shots) {
            const rig = createShell(shot.width, shot.height)
            rig.shell.controller.goTo(shot.page)
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                TestSupport.advance(1000)
                verify(TestSupport.waitForLayout(rig))
                grabImage(rig).save(TestSupport.artifactDir + "/" + shot.name + "-"
                    + (mode === Theme.Dark ? "dark" : "light") + ".png")
            }
            rig.destroy()
        }
        Theme.mode = Theme.Light
    }
}
