import QtQuick
import QtTest
import Tallyn

TestCase {
    id: test
    name: "Navigator"
    when: windowShown
    width: 600
    height: 400

    Component {
        id: navigatorComponent
        AppNavigator {
            width: 600
            height: 400
            Rectangle {
                objectName: "gate"
                anchors.fill: parent
            }
        }
    }

    Component {
        id: pageComponent
        Rectangle {
            property string title
            color: "white"
            function finish(value) { Navigator.close(value) }
            Item {
                id: deep
                objectName: "deep"
                function finishFromInside(value) { Navigator.close(value) }
            }
        }
    }

    Component {
        id: sheetComponent
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 120
        }
    }

    SignalSpy {
        id: closedSpy
        signalName: "closed"
    }

    function createNavigator() {
        // TestCase itself is never visible: the navigator goes into the window.
        const view = createTemporaryObject(navigatorComponent, test.Window.window.contentItem)
        verify(view)
        waitForRendering(view)
        return view
    }

    function test_pushShowsOnlyTheTopPageAndClosesWithItsResult() {
        const view = createNavigator()
        const nav = view.navigator
        const first = findChild(view, "firstRoute")

        const handle = nav.push(pageComponent, { title: "Settings" })
        verify(handle)
        compare(handle.item.title, "Settings")
        compare(handle.item.width, 600)
        compare(handle.item.height, 400)
        compare(nav.depth, 1)
        verify(!first.visible)

        const second = nav.push(pageComponent, { title: "About" })
        verify(!handle.item.parent.visible)
        verify(second.item.parent.visible)

        closedSpy.clear()
        closedSpy.target = second
        findChild(second.item, "deep").finishFromInside("done")
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], "done")
        compare(nav.depth, 1)
        verify(handle.item.parent.visible)

        closedSpy.clear()
        closedSpy.target = handle
        verify(nav.pop(42))
        compare(closedSpy.signalArguments[0][0], 42)
        verify(first.visible)
        verify(!nav.pop())
    }

    function test_aRouteClosesOnce() {
        const view = createNavigator()
        const handle = view.navigator.push(pageComponent)
        closedSpy.clear()
        closedSpy.target = handle
        handle.item.finish(1)
        handle.close(2)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], 1)
    }

    function test_popToFirstClosesEveryPushedPage() {
        const view = createNavigator()
        view.navigator.push(pageComponent)
        view.navigator.push(pageComponent)
        view.navigator.popToFirst()
        compare(view.navigator.depth, 0)
        verify(findChild(view, "firstRoute").visible)
    }

    function test_sheetAndDialogBlockWhatIsBelowAndTheirScrimDismisses() {
        const view = createNavigator()
        const nav = view.navigator
        const pages = findChild(view, "pageLayer")
        const sheets = findChild(view, "sheetLayer")

        const sheet = nav.openSheet(sheetComponent)
        compare(nav.sheetCount, 1)
        verify(!pages.enabled)
        compare(sheet.item.y, 400 - 120)

        const dialog = nav.openDialog(pageComponent)
        verify(!sheets.enabled)

        closedSpy.clear()
        closedSpy.target = dialog
        dialog.item.finish(true)
        compare(closedSpy.signalArguments[0][0], true)
        verify(sheets.enabled)

        // A tap on the scrim above the sheet dismisses it without a result.
        closedSpy.clear()
        closedSpy.target = sheet
        mouseClick(view, 300, 50)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], undefined)
        compare(nav.sheetCount, 0)
        verify(pages.enabled)
    }

    function test_lockLayerBlocksEverythingBelow() {
        const view = createNavigator()
        const pages = findChild(view, "pageLayer")
        verify(!view.locked)
        const cover = Qt.createQmlObject("import QtQuick; Rectangle { anchors.fill: parent }", view.lockLayer)
        verify(view.locked)
        verify(!pages.enabled)
        cover.destroy()
        tryVerify(() => !view.locked)
        verify(pages.enabled)
    }
}
