import QtQuick
import QtTest
import Tallyn
import TallynTest

// The spending explorer as the screen shows it, frame after frame, in the
// reports page of a run context at Saturday 15 March 2025, noon, whose store
// holds fourteen months of a sample ledger. Run under the software renderer,
// which repaints only what changed, and under OpenGL.
TestCase {
    id: testCase
    name: "ExplorerOnScreen"
    when: windowShown
    width: 960
    height: 640

    Component {
        id: rigComponent
        ContextRig {
            width: testCase.Window.window.width
            height: testCase.Window.window.height
            now: new Date(2025, 2, 15, 12, 0)
            readonly property alias page: reportsPage
            Component.onCompleted: ReportLedger.fill(appContext)

            ReportsRequests {
                id: holder
            }
            property real shift: 0
            AppNavigator {
                x: parent.shift
                width: parent.width - parent.shift
                height: parent.height
                ReportsPage {
                    id: reportsPage
                    anchors.fill: parent
                    requests: holder
                }
            }
        }
    }

    // Lets animations end, layout settle and the next frame reach the screen.
    function settle(rig) {
        wait(0)
        TestSupport.advance(1200)
        verify(TestSupport.waitForLayout(rig))
        waitForRendering(rig)
    }

    function explorerOf(rig) {
        mouseClick(findChild(rig.page, "sectionTab-" + ReportsRequests.Categories))
        settle(rig)
        return findChild(rig.page, "spendingExplorer")
    }

    function shot(item, name) {
        const image = ScreenGrab.shown(item)
        verify(image)
        image.save(TestSupport.artifactDir + "/" + name + "-" + ScreenGrab.renderer + ".png")
        return image
    }

    // Whether each divider of the selector shows in the picture: its column
    // in the outline's colour, unlike the segment beside it.
    function verifyDividers(kinds, image) {
        const dividers = []
        for (let i = 0; i < kinds.children.length; ++i) {
            if (kinds.children[i].objectName === "segmentDivider")
                dividers.push(kinds.children[i])
        }
        compare(dividers.length, 2)
        const origin = Math.floor(kinds.mapToItem(null, 0, 0).x)
        const row = Math.round(kinds.height / 2)
        for (const divider of dividers) {
            const column = Math.floor(divider.mapToItem(null, 0, 0).x) - origin
            const beside = image.pixel(column - 4, row)
            const shown = [column - 1, column, column + 1].some(x => !Qt.colorEqual(image.pixel(x, row), beside))
            verify(shown, "no divider near column " + column)
        }
    }

    function test_kindSelectorKeepsItsDividersAcross3d_data() {
        return [
            { tag: "960x640", width: 960, height: 640, shift: 0 },
            { tag: "1600x1000", width: 1600, height: 1000, shift: 0 },
            // Between whole pixels, as a centred page or a scaled screen
            // puts it.
            { tag: "960x640, half a pixel right", width: 960, height: 640, shift: 0.5 }
        ]
    }

    // Turning the 3D view on and off repaints the card around the kind
    // selector: the selector shows as before, its dividers included.
    function test_kindSelectorKeepsItsDividersAcross3d(data) {
        testCase.Window.window.width = data.width
        testCase.Window.window.height = data.height
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem, { shift: data.shift })
        settle(rig)
        const card = explorerOf(rig)
        const kinds = findChild(card, "explorerKind")
        mouseMove(rig, 2, 2)
        settle(rig)
        const name = "explorer-kinds-" + data.width + "x" + data.height + (data.shift ? "-shifted" : "")
        const before = shot(kinds, name)
        verifyDividers(kinds, before)
        const chip = findChild(card, "explorer3d")
        for (const step of ["on", "off"]) {
            mouseClick(chip)
            mouseMove(rig, 2, 2)
            settle(rig)
            const after = shot(kinds, name + "-3d-" + step)
            verifyDividers(kinds, after)
            verify(after.equals(before), "the kind selector changed with the 3D view " + step)
        }
    }
}
