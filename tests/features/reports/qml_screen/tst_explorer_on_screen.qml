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

    function cleanup() {
        Theme.mode = Theme.Light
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

    // The card's colour just left of the chart box, in the card's padding.
    function cardColour(image, box, card) {
        const at = box.mapToItem(card, 0, box.height / 2)
        return image.pixel(Math.floor(at.x) - 6, Math.floor(at.y))
    }

    // Where the three-dimensional scene paints in the chart box on the
    // card's picture, by the pixels that differ from the card's colour: every
    // one of the box's rim that does, and whether any does inside (read
    // every sixth pixel, enough to see that the scene is there).
    function paintedInBox(image, box, card) {
        const origin = box.mapToItem(card, 0, 0)
        const left = Math.round(origin.x)
        const top = Math.round(origin.y)
        const background = cardColour(image, box, card)
        const painted = (x, y) => !Qt.colorEqual(image.pixel(left + x, top + y), background)
        const rim = []
        for (let x = 0; x < box.width; ++x) {
            for (const y of [0, box.height - 1]) {
                if (painted(x, y))
                    rim.push(x + ", " + y)
            }
        }
        for (let y = 0; y < box.height; ++y) {
            for (const x of [0, box.width - 1]) {
                if (painted(x, y))
                    rim.push(x + ", " + y)
            }
        }
        let inside = false
        for (let y = 3; y < box.height - 1 && !inside; y += 6) {
            for (let x = 3; x < box.width - 1 && !inside; x += 6)
                inside = painted(x, y)
        }
        return { rim: rim, inside: inside }
    }

    // Puts the explorer's card at the top of the page's view.
    function bringIntoView(rig, card) {
        const body = findChild(rig.page, "reportsBody")
        const y = card.mapToItem(body.contentItem, 0, 0).y - 12
        body.contentY = Math.max(0, Math.min(y, body.contentHeight - body.height))
        settle(rig)
    }

    function test_the3dScenesStayWholeInTheirBox_data() {
        const rows = []
        // The chart box's width at each size, as the scene's own tests take it.
        const sizes = [[960, 640, 780], [1240, 820, 504], [1600, 1000, 684]]
        for (const size of sizes) {
            for (const kind of [SpendingExplorerModel.Bar, SpendingExplorerModel.Pie]) {
                for (const dark of [false, true]) {
                    rows.push({
                        tag: (kind === SpendingExplorerModel.Bar ? "bar " : "pie ") + size[0] + "x" + size[1]
                             + (dark ? " dark" : " light"),
                        width: size[0], height: size[1], chartWidth: size[2], kind: kind, dark: dark
                    })
                }
            }
        }
        return rows
    }

    // Reports → Categories with 3D on, in a window whose page stands beside
    // the shell's rail: the bars with their floor and names, and the slabs,
    // are painted inside the chart box without touching its rim, at the
    // first angle, turned by a drag and turned right round; the controls
    // under the chart stay as they are whatever the turn.
    function test_the3dScenesStayWholeInTheirBox(data) {
        Theme.mode = data.dark ? Theme.Dark : Theme.Light
        testCase.Window.window.width = data.width
        testCase.Window.window.height = data.height
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem, { shift: 104 })
        wait(0)
        verify(TestSupport.waitForLayout(rig))
        const card = explorerOf(rig)
        mouseClick(findChild(card, "explorerKind-" + data.kind))
        mouseClick(findChild(card, "explorer3d"))
        verify(card.model.show3d)
        mouseMove(rig, 2, 2)
        bringIntoView(rig, card)
        const box = findChild(card, "explorerChart")
        compare(box.width, data.chartWidth)
        compare(box.height, 290)
        // The row of the readout and the "3D" chip, right under the chart.
        const below = findChild(card, "explorerHint").parent
        const name = "explorer-3d-" + (data.kind === SpendingExplorerModel.Bar ? "bar" : "pie") + "-"
                     + data.width + "x" + data.height + "-" + (data.dark ? "dark" : "light")
        shot(rig, name + "-window")
        let controls = null
        let previous = null
        const turns = [
            { tag: "first", turn: () => {} },
            { tag: "dragged", turn: () => mouseDrag(box, box.width / 2, 40, 150, 0) },
            { tag: "back", turn: () => { card.model.yaw = Math.PI - 0.45 } },
            { tag: "side", turn: () => { card.model.yaw = 1.25 } }
        ]
        for (const step of turns) {
            step.turn()
            // A turn shows in the next frame.
            if (previous)
                tryVerify(() => !ScreenGrab.shown(card).equals(previous), 5000, step.tag + ": the turn never showed")
            const image = shot(card, name + "-" + step.tag)
            previous = image
            const painted = paintedInBox(image, box, card)
            verify(painted.inside, step.tag + ": nothing painted")
            verify(painted.rim.length === 0, step.tag + ": the scene reaches the rim of its "
                   + box.width + " × " + box.height + " box at " + painted.rim.slice(0, 8).join("; "))
            const under = ScreenGrab.shown(below)
            verify(under)
            if (controls)
                verify(under.equals(controls), step.tag + ": the controls under the chart changed")
            controls = under
        }
    }
}
