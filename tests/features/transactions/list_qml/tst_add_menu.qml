import QtQuick
import QtTest
import Tallyn
import TallynTest
import TallynTransactionsTest

TestCase {
    id: testCase
    name: "AddMenu"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: rigComponent
        ContextRig {
            width: 960
            height: 640
            readonly property alias navigatorView: navigatorView
            readonly property alias screen: screen
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                Rectangle {
                    id: screen
                    anchors.fill: parent
                    color: Theme.pageBackground
                }
            }
        }
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

    function createRig(width, height) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem,
                                          { width: width || 960, height: height || 640 })
        LedgerRig.addWallet(rig.appContext.store, "Cash", "INR")
        settle(rig)
        return rig
    }

    function settle(rig) {
        TestSupport.advance(600)
        verify(TestSupport.waitForLayout(rig))
    }

    function openMenu(rig) {
        const handle = AddMenu.open(rig.screen)
        verify(handle)
        closedSpy.clear()
        closedSpy.target = handle
        settle(rig)
        return handle
    }

    // The title of the sheet opened last.
    function topSheetTitle(rig) {
        const layer = findChild(rig.navigatorView, "sheetLayer")
        return findChild(layer.children[layer.children.length - 1], "sheetTitle").text
    }

    function test_menuOffersFourTilesAndTheBanner() {
        const rig = createRig()
        const menu = openMenu(rig).item
        compare(findChild(menu, "sheetTitle").text, "Add")
        for (const key of ["add-expense", "add-income", "add-refund", "add-investment"])
            verify(findChild(menu, key).enabled, key)
        const banner = findChild(menu, "add-message")
        verify(banner.visible)
        verify(banner.enabled)
        mouseClick(banner)
        tryCompare(closedSpy, "count", 1)
        compare(closedSpy.signalArguments[0][0], "message")
    }

    function test_choicesOpenTheForm_data() {
        return [
            { tag: "expense", key: "add-expense" },
            { tag: "income", key: "add-income" },
            { tag: "refund", key: "add-refund" },
            { tag: "investment", key: "add-investment" }
        ]
    }

    function test_choicesOpenTheForm(data) {
        const rig = createRig()
        const menu = openMenu(rig).item
        mouseClick(findChild(menu, data.key))
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], data.tag)
        settle(rig)
        compare(rig.navigatorView.navigator.sheetCount, 1)
        compare(topSheetTitle(rig), "New transaction")
    }

    function test_dismissingOpensNothing_data() {
        return [ { tag: "scrim" }, { tag: "escape" } ]
    }

    function test_dismissingOpensNothing(data) {
        const rig = createRig()
        openMenu(rig)
        if (data.tag === "scrim")
            mouseClick(rig, rig.width / 2, 20)
        else
            keyClick(Qt.Key_Escape)
        settle(rig)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], undefined)
        compare(rig.navigatorView.navigator.sheetCount, 0)
    }

    function test_keyboardChoosesTheFocusedTile() {
        const rig = createRig()
        const menu = openMenu(rig).item
        findChild(menu, "add-refund").forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(closedSpy.signalArguments[0][0], "refund")
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const rig = createRig(size[0], size[1])
            openMenu(rig)
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(rig)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(rig).save(TestSupport.artifactDir + "/add-menu-" + name + ".png")
            }
            rig.visible = false
        }
        Theme.mode = Theme.Light
    }
}
